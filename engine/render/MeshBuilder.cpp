/*
 * Generates triangle meshes for basic shapes and merges transformed copies of meshes into one
 * vertex and index list. Most shapes lay their vertices out column by column and hand the block to
 * AddGridTriangles, which derives the indices purely from that layout, so push order and the row
 * count passed in must agree. Caps and cone sides build their triangles directly. Add appends to
 * the mesh held by the builder, offsetting indices by the vertices already there, and Build hands
 * out a copy. Fronts are wound clockwise throughout, so cross(b - a, c - a) points along the
 * outward normal.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kTau = Mathf::PI * 2.0f;

// Keeps positions, normals and texture coordinates the same length by pushing to all three
// together. The returned index is what the triangle code refers to later.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // Triangles collapsed at a pole carry no surface and would only confuse normal checks.
    const Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The squared length of the cross product is compared, so a triangle is dropped when its area
    // is below about 5e-8 square units. Its vertices stay in the mesh, which keeps the index
    // arithmetic of the grid valid.
    if (glm::dot(n, n) < 1e-14f) return;
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A grid of rows x cols vertices where (i, j) runs "right" with i and "up" with j as seen from the
// front; fills the quads with clockwise triangles.
void AddGridTriangles(Mesh& m, uint32_t first, int cols, int rows) {
    for (int i = 0; i + 1 < cols; ++i)
        for (int j = 0; j + 1 < rows; ++j) {
            // Vertices are stored column after column. With first = 0 and rows = 3, cell (1, 0)
            // uses p0 = 3, p1 = 4, p3 = 6 and p2 = 7, giving triangles 3-4-7 and 3-7-6.
            const uint32_t p0 = first + i * rows + j, p1 = p0 + 1;
            const uint32_t p3 = first + (i + 1) * rows + j, p2 = p3 + 1;
            AddTriangle(m, p0, p1, p2);
            AddTriangle(m, p0, p2, p3);
        }
}

struct Face {
    Vector3 n, a, b;  // outward normal, "right" and "up" seen from outside: cross(a, b) == -n
};
// The order matters: Plane takes entry 4 for its upward side and Quad takes entry 0 for the side
// facing -z.
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// Picks the half extent that belongs to a unit axis, whatever the axis's sign: axis (0, 0, -1)
// with half (1, 2, 3) gives 3. The outer fabs also turns a negative extent, as from a negative
// Plane width, into a positive one, so the winding does not flip.
float Along(const Vector3& axis, const Vector3& half) {
    return std::fabs(glm::dot(glm::abs(axis), half));
}

// One side of a box as a grid; `place` turns a point on the flat side into a surface point and
// normal (identity for a plain box, the rounding for a rounded one).
void AddBoxFace(Mesh& m, const Face& f, const Vector3& half, const std::vector<float>& us,
                const std::vector<float>& vs,
                const std::function<void(Vector3, Vector3&, Vector3&)>& place) {
    const float ha = Along(f.a, half), hb = Along(f.b, half), hn = Along(f.n, half);
    // Taken before any vertex is pushed, so the grid indices start at this face even when other
    // faces are already in the mesh.
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (float s : us)
        for (float t : vs) {
            // The values s and t are fractions from -1 to 1 of the half extents. Texture
            // coordinates come from them too, not from the placed point, so rounding a face leaves
            // its 0 to 1 mapping on the flat side unchanged.
            const Vector3 q = f.n * hn + f.a * (s * ha) + f.b * (t * hb);
            Vector3 p, n;
            place(q, p, n);
            AddVertex(m, p, n, Vector2(s * 0.5f + 0.5f, t * 0.5f + 0.5f));
        }
    AddGridTriangles(m, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
}

// Takes the mesh by value so that callers can move their local one in without copying its arrays.
// MarkChanged comes after the geometry is complete.
Mesh Finish(Mesh m, const char* name) {
    m.name = name;
    m.MarkChanged();
    return m;
}
}  // namespace

// Faces share no vertices, since a corner needs a different normal on each of its three sides: 6
// faces of 4 vertices make 24 vertices and 12 triangles.
Mesh MeshBuilder::Box(Vector3 size) {
    Mesh m;
    const Vector3 half = glm::abs(size) * 0.5f;
    for (const Face& f : kFaces)
        AddBoxFace(m, f, half, {-1.0f, 1.0f}, {-1.0f, 1.0f},
                   [&](Vector3 q, Vector3& p, Vector3& n) {
                       p = q;
                       n = f.n;
                   });
    return Finish(std::move(m), "Box");
}

Mesh MeshBuilder::RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 half = glm::abs(size) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // Without a usable radius the offset from the inner box would shrink to zero and could not be
    // normalised, so a plain box is returned. Past this point the half extents are at least r,
    // which also makes the divisions by h valid.
    if (r <= 1e-6f) return Box(size);
    segments = std::max(1, segments);
    // The surface is the set of points at distance r from this smaller box.
    const Vector3 inner = half - Vector3(r);
    Mesh m;
    for (const Face& f : kFaces) {
        // Grid lines spaced by equal angles over each rounded edge, one span across the flat
        // middle.
        auto coords = [&](float h, float innerH) {
            // A grid point at r * tan(angle) beyond the inner box is pushed to exactly that angle
            // on the rounding, up to 45 degrees, where the neighbouring face takes over. With h =
            // 1, r = 0.2 and 2 segments the positive lines are 0.8, about 0.883 and 1. Dividing by
            // h yields the fractions AddBoxFace expects.
            std::vector<float> c;
            for (int k = segments; k >= 1; --k)
                c.push_back(-(innerH + r * std::tan(Mathf::PI * 0.25f * k / segments)) / h);
            c.push_back(-innerH / h);
            // When the radius uses up the whole half extent there is no flat middle, and both
            // inner lines would fall on 0; only one is kept.
            if (innerH > 1e-6f) c.push_back(innerH / h);
            for (int k = 1; k <= segments; ++k)
                c.push_back((innerH + r * std::tan(Mathf::PI * 0.25f * k / segments)) / h);
            return c;
        };
        const float ha = Along(f.a, half), hb = Along(f.b, half);
        const auto us = coords(ha, Along(f.a, inner));
        const auto vs = coords(hb, Along(f.b, inner));
        AddBoxFace(m, f, half, us, vs, [&](Vector3 q, Vector3& p, Vector3& n) {
            // The nearest point of the inner box. Since q lies on the outer side, it is at least r
            // away from it along the face normal, so the direction is well defined.
            const Vector3 core = glm::clamp(q, -inner, inner);
            n = glm::normalize(q - core);
            p = core + n * r;
        });
    }
    return Finish(std::move(m), "RoundedBox");
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Mesh m;
    // Longitude runs "right" (x towards z), latitude "up", so the grid faces outwards.
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        for (int i = 0; i <= rings; ++i) {
            const float theta = -Mathf::PI * 0.5f + Mathf::PI * i / rings;
            const Vector3 n(std::cos(theta) * std::cos(phi), std::sin(theta),
                            std::cos(theta) * std::sin(phi));
            AddVertex(m, n * radius, n,
                      Vector2(static_cast<float>(j) / segments, static_cast<float>(i) / rings));
        }
    }
    AddGridTriangles(m, 0, segments + 1, rings + 1);
    return Finish(std::move(m), "Sphere");
}

namespace {
// A fan around a centre vertex. It has its own rim vertices because the side's normals point
// outwards while these point straight up or down, which keeps the rim sharp.
void AddCap(Mesh& m, float radius, float y, bool top, int segments) {
    const Vector3 n(0, top ? 1.0f : -1.0f, 0);
    const uint32_t centre = AddVertex(m, Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        const float c = std::cos(phi), s = std::sin(phi);
        AddVertex(m, Vector3(c * radius, y, s * radius), n,
                  Vector2(c * 0.5f + 0.5f, s * 0.5f + 0.5f));
    }
    for (int j = 0; j < segments; ++j) {
        // Increasing angle runs from x towards z, which is clockwise only when seen from below, so
        // the top cap reverses the order.
        if (top)
            AddTriangle(m, centre, first + j + 1, first + j);
        else
            AddTriangle(m, centre, first + j, first + j + 1);
    }
}
}  // namespace

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Mesh m;
    const float h = height * 0.5f;
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        const float u = static_cast<float>(j) / segments;
        AddVertex(m, n * radius + Vector3(0, -h, 0), n, Vector2(u, 0));
        AddVertex(m, n * radius + Vector3(0, h, 0), n, Vector2(u, 1));
    }
    // Starting at index 0 requires the side to be pushed before the caps, with bottom and top of a
    // column adjacent.
    AddGridTriangles(m, 0, segments + 1, 2);
    AddCap(m, radius, h, true, segments);
    AddCap(m, radius, -h, false, segments);
    return Finish(std::move(m), "Cylinder");
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    Mesh m;
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        const Vector3 d(std::cos(phi), 0, std::sin(phi));
        for (int i = 0; i <= sides; ++i) {
            const float psi = kTau * i / sides;
            // At psi = 0 the normal points away from the axis and at a quarter turn it points up.
            // With radii 2 and 0.5 the surface runs from 1.5 to 2.5 from the axis. Both directions
            // repeat their first line to close the texture seam.
            const Vector3 n = d * std::cos(psi) + Vector3(0, std::sin(psi), 0);
            AddVertex(m, d * majorRadius + n * minorRadius, n,
                      Vector2(static_cast<float>(j) / segments, static_cast<float>(i) / sides));
        }
    }
    AddGridTriangles(m, 0, segments + 1, sides + 1);
    return Finish(std::move(m), "Torus");
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below two
    // radii gives 0, so the result is a plain sphere taller than asked for.
    const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    const float total = straight * 2.0f + radius * 2.0f;
    Mesh m;
    // A sphere split at its equator, the halves pushed apart; two equator rings make the side.
    const int rows = 2 * (rings + 1);
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTau * j / segments;
        for (int k = 0; k < rows; ++k) {
            const bool upper = k > rings;
            // With rings = 8, rows 8 and 9 both map to i = 8, the equator, but shift down and up
            // respectively. If the straight part is 0 they coincide and AddTriangle drops the band
            // between them.
            const int i = upper ? k - 1 : k;  // 0..2*rings, the equator repeated
            const float theta = -Mathf::PI * 0.5f + Mathf::PI * i / (2 * rings);
            const Vector3 n(std::cos(theta) * std::cos(phi), std::sin(theta),
                            std::cos(theta) * std::sin(phi));
            const Vector3 p = n * radius + Vector3(0, upper ? straight : -straight, 0);
            // The v coordinate follows the height rather than the row number, so a texture is not
            // squeezed into the caps.
            AddVertex(
                m, p, n,
                Vector2(static_cast<float>(j) / segments, total > 0 ? p.y / total + 0.5f : 0.5f));
        }
    }
    AddGridTriangles(m, 0, segments + 1, rows);
    return Finish(std::move(m), "Capsule");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Mesh m;
    const float h = height * 0.5f;
    // Sides do not share a tip vertex, because one tip could hold only one normal; it takes the
    // direction of the side's middle. Base vertices at a shared angle get equal normals, so the
    // shading stays smooth across sides.
    for (int j = 0; j < segments; ++j) {
        const float phi0 = kTau * j / segments, phi1 = kTau * (j + 1) / segments,
                    mid = (phi0 + phi1) * 0.5f;
        // The slant normal leans up by the ratio of radius to height.
        auto slant = [&](float phi) {
            // Perpendicular to the slope: radius 3 and height 4 give 0.8 outwards and 0.6 up.
            return glm::normalize(Vector3(std::cos(phi) * height, radius, std::sin(phi) * height));
        };
        const uint32_t b0 =
            AddVertex(m, Vector3(std::cos(phi0) * radius, -h, std::sin(phi0) * radius), slant(phi0),
                      Vector2(static_cast<float>(j) / segments, 0));
        const uint32_t tip =
            AddVertex(m, Vector3(0, h, 0), slant(mid), Vector2((j + 0.5f) / segments, 1));
        const uint32_t b1 =
            AddVertex(m, Vector3(std::cos(phi1) * radius, -h, std::sin(phi1) * radius), slant(phi1),
                      Vector2(static_cast<float>(j + 1) / segments, 0));
        AddTriangle(m, b0, tip, b1);
    }
    AddCap(m, radius, -h, false, segments);
    return Finish(std::move(m), "Cone");
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    std::vector<float> c;
    // Two subdivisions give the lines -1, 0 and 1, hence 9 vertices and 8 triangles.
    for (int i = 0; i <= subdivisions; ++i) c.push_back(-1.0f + 2.0f * i / subdivisions);
    Mesh m;
    const Face up = kFaces[4];
    // A box face of zero thickness at y = 0.
    AddBoxFace(m, up, Vector3(width * 0.5f, 0.0f, depth * 0.5f), c, c,
               [&](Vector3 q, Vector3& p, Vector3& n) {
                   p = q;
                   n = up.n;
               });
    return Finish(std::move(m), "Plane");
}

Mesh MeshBuilder::Quad(float width, float height) {
    Mesh m;
    const Face front = kFaces[0];
    AddBoxFace(m, front, Vector3(width * 0.5f, height * 0.5f, 0.0f), {-1.0f, 1.0f}, {-1.0f, 1.0f},
               [&](Vector3 q, Vector3& p, Vector3& n) {
                   p = q;
                   n = front.n;
               });
    return Finish(std::move(m), "Quad");
}

Matrix4 MeshBuilder::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
    // rotated, then moved. The position is written afterwards and stays unscaled.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Matrix4 MeshBuilder::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return TRS(position, Transform::FromEuler(eulerDegrees), scale);
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Matrix4& transform, Color tint) {
    const uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns a normal along (1, 1, 0) into one along (0.5, 1, 0); the length is restored below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const size_t n = part.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        m_mesh.vertices.push_back(Vector3(transform * Vector4(part.vertices[i], 1.0f)));
        // Missing normals, texture coordinates or colours get defaults, so the merged arrays stay
        // parallel to the vertices even when parts differ in what they supply.
        const Vector3 nrm =
            i < part.normals.size() ? normalMatrix * part.normals[i] : Vector3(0, 1, 0);
        const float len = glm::length(nrm);
        m_mesh.normals.push_back(len > 1e-12f ? nrm / len : Vector3(0, 1, 0));
        m_mesh.uv.push_back(i < part.uv.size() ? part.uv[i] : Vector2(0.0f));
        const Color c = i < part.colors.size() ? part.colors[i] : Color::White();
        m_mesh.colors.push_back(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    }
    // A mirroring transform turns the winding inside out: swap two corners to keep fronts outside.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // A trailing incomplete triple is ignored.
    for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        const uint32_t a = part.triangles[t] + base, b = part.triangles[t + 1] + base,
                       c = part.triangles[t + 2] + base;
        if (mirrored)
            m_mesh.triangles.insert(m_mesh.triangles.end(), {a, c, b});
        else
            m_mesh.triangles.insert(m_mesh.triangles.end(), {a, b, c});
    }
    return *this;
}

// Copies the merged mesh, so later calls to Add do not alter one already handed out.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto m = std::make_shared<Mesh>(m_mesh);
    m->name = std::move(name);
    m->MarkChanged();
    return m;
}
