/*
 * Builds meshes from outlines, paths and radii, and offers the transforms and polygon tests that
 * go with them. The builders append through Vertex, which keeps positions, normals and texture
 * coordinates in step, and then through Tri or Quad, which choose the winding from a direction the
 * caller gives, so no builder has to work out corner order by hand. Each finishes in Done. Solids
 * are centred on the origin: Extrude works in x and y with its depth along z, while Frustum, Wall
 * and Ring stand along y.
 */
#include "content/look/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace {
constexpr float kTau = Mathf::PI * 2.0f;

// Adds one entry to all three arrays, so an index means the same vertex in each; pushing to only
// one of them would shift the rest. Colours are not touched, which matters in Ring.
uint32_t Vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv = Vector2(0.0f)) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A triangle turned so that it faces along `facing` (the engine's fronts: cross(b-a, c-a) out).
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 facing) {
    const Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // Drops triangles with almost no area, which have no usable direction. That is also what lets
    // a Frustum have a radius of zero: the collapsed triangles at the tip disappear here.
    if (glm::dot(n, n) < 1e-16f) return;
    // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is +z. Asked to face -z, the
    // triangle is stored as a, c, b.
    if (glm::dot(n, facing) >= 0.0f)
        m.triangles.insert(m.triangles.end(), {a, b, c});
    else
        m.triangles.insert(m.triangles.end(), {a, c, b});
}

// A quad a-b-c-d (around its edge) facing along `facing`.
void Quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 facing) {
    // Splits along the diagonal a-c. The corners must follow the edge in either direction; given
    // crosswise, the two halves would overlap.
    Tri(m, a, b, c, facing);
    Tri(m, a, c, d, facing);
}

// The shoelace formula: positive for a counter-clockwise outline, negative for a clockwise one.
// The unit square (0,0), (1,0), (1,1), (0,1) gives +1. An empty list gives 0, as the loop never
// runs.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

// Positive when b points to the left of a, that is, for a counter-clockwise turn.
float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear that another
// corner merely touches is turned down.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f &&
           Cross2(a - c, p - c) >= 0.0f;
}

// Takes the mesh by value so that builders can move theirs in. Call it only once all arrays are
// complete, as MarkChanged comes last.
Mesh Done(Mesh m, const char* name) {
    m.name = name;
    m.MarkChanged();
    return m;
}
}  // namespace

std::vector<uint32_t> MeshShapes::Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3) return out;
    // Ear clipping on a counter-clockwise copy of the index list.
    std::vector<uint32_t> idx(n);
    // Only the index list is turned round, so the result still refers to the caller's own
    // numbering, whichever way the polygon runs. A simple polygon of n corners gives n - 2
    // triangles: the square 0, 1, 2, 3 yields (3, 0, 1) and then (1, 2, 3).
    for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
    if (SignedArea(polygon) < 0.0f) std::reverse(idx.begin(), idx.end());
    // Every pass removes one corner, either an ear or the one at idx[0], so the loop ends by
    // itself after n - 3 passes; the guard is a second limit on top of that.
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                           ic = idx[(i + 1) % idx.size()];
            const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (uint32_t k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(polygon[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // The erase has shifted the positions, so the search starts again from the front with
            // the new neighbours.
            break;
        }
        // A polygon that touches itself leaves no clean ear: cut the flattest corner anyway.
        if (!clipped) {
            out.insert(out.end(), {idx[idx.size() - 1], idx[0], idx[1]});
            idx.erase(idx.begin());
        }
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

Mesh MeshShapes::Extrude(const std::vector<Vector2>& outlineIn, float depth, float bevel,
                         int bevelSteps) {
    Mesh m;
    if (outlineIn.size() < 3) return Done(std::move(m), "Extrude");
    std::vector<Vector2> outline = outlineIn;
    // The edge normals below point outward only for a counter-clockwise outline.
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    const float h = depth * 0.5f;
    // Keeps the two bevels from meeting: with depth 0.2 and bevel 0.5, h is 0.1 and the bevel
    // becomes 0.095, leaving a wall 0.01 high. Depth must not be negative, since clamp needs its
    // bounds in order. The outline's width is not considered, so the caller has to keep the bevel
    // small beside narrow parts.
    bevel = std::clamp(bevel, 0.0f, h * 0.95f);
    const int steps = bevel > 0.0f ? std::max(1, bevelSteps) : 0;

    // Outward edge normals (counter-clockwise outline: the right-hand side of each edge).
    std::vector<Vector2> edgeN(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 d = outline[(i + 1) % n] - outline[i];
        const float len = glm::length(d);
        // An edge along +x, at the bottom of the outline, gets (0, -1). Repeated points give a
        // zero normal instead of a division by zero.
        edgeN[i] = len > 1e-9f ? Vector2(d.y, -d.x) / len : Vector2(0.0f);
    }
    // At each corner: the mitred offset direction and whether the corner is smooth enough to
    // share one normal between its two edges.
    std::vector<Vector2> miter(n), smoothN(n);
    std::vector<bool> smooth(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = edgeN[(i + n - 1) % n], b = edgeN[i];
        Vector2 s = a + b;
        const float len = glm::length(s);
        // If the outline doubles straight back, the two normals cancel and there is no middle
        // direction, so the second edge's normal is used.
        s = len > 1e-6f ? s / len : b;
        smoothN[i] = s;
        // Turns of less than 50 degrees are shaded as a curve. An octagon's 45 degree corners come
        // out smooth, a square's 90 degree corners stay sharp.
        smooth[i] = glm::dot(a, b) > std::cos(50.0f * Mathf::Deg2Rad);
        // Dividing by this cosine moves both neighbouring edges inward by the full inset. At a
        // square corner it is 0.707, so the offset is 1.414 long, one unit along each axis. The
        // floor of 0.5 limits the offset to twice the inset at very sharp corners.
        const float c = std::max(glm::dot(s, b), 0.5f);
        miter[i] = s / c;
    }
    // The rim profile, from the front face's edge round to the back face's edge: an inset and a
    // z per ring, and how much the normal leans towards -z / +z.
    struct Ring {
        float inset, z, nxy, nz;
    };
    std::vector<Ring> profile;
    for (int k = 0; k <= steps; ++k) {
        // Phi walks a quarter circle. At 0 the ring lies on the front face, inset by the whole
        // bevel, with its normal along -z; at 90 degrees it has reached the full outline and the
        // normal points sideways.
        const float phi = steps ? 0.5f * Mathf::PI * k / steps : 0.5f * Mathf::PI;
        profile.push_back({bevel * (1.0f - std::sin(phi)), -h + bevel * (1.0f - std::cos(phi)),
                           std::sin(phi), -std::cos(phi)});
    }
    // Mirrors the front half in reverse order, so the rings keep running from front to back. Two
    // steps give 3 + 3 = 6 rings, and the straight wall lies between the middle two.
    for (int k = steps; k >= 0; --k) {
        const Ring r = profile[static_cast<size_t>(k)];
        profile.push_back({r.inset, -r.z, r.nxy, -r.nz});
    }
    if (steps == 0) {  // square rim: the side wall alone
        profile = {{0.0f, -h, 1.0f, 0.0f}, {0.0f, h, 1.0f, 0.0f}};
    }
    auto at = [&](size_t i, const Ring& r) {
        const Vector2 p = outline[i] - miter[i] * r.inset;
        return Vector3(p.x, p.y, r.z);
    };
    // Each edge gets its own column of rim vertices, so sharp corners stay crisp.
    for (size_t e = 0; e < n; ++e) {
        const size_t i0 = e, i1 = (e + 1) % n;
        const Vector2 n0 = smooth[i0] ? smoothN[i0] : edgeN[e];
        const Vector2 n1 = smooth[i1] ? smoothN[i1] : edgeN[e];
        std::vector<uint32_t> c0, c1;
        for (const Ring& r : profile) {
            c0.push_back(Vertex(m, at(i0, r), glm::normalize(Vector3(n0 * r.nxy, r.nz))));
            c1.push_back(Vertex(m, at(i1, r), glm::normalize(Vector3(n1 * r.nxy, r.nz))));
        }
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            const Ring& r = profile[k];
            const Ring& q = profile[k + 1];
            // Used only to choose the winding: the edge's outward normal blended with the lean of
            // the two rings. The shading comes from the vertex normals.
            const Vector3 facing(edgeN[e] * ((r.nxy + q.nxy) * 0.5f), (r.nz + q.nz) * 0.5f);
            Quad(m, c0[k], c1[k], c1[k + 1], c0[k + 1], facing);
        }
    }
    // The two faces, cut from the inset outline with the outline's own triangulation.
    const std::vector<uint32_t> tris = Triangulate(outline);
    for (int side = 0; side < 2; ++side) {
        const Ring& r = side == 0 ? profile.front() : profile.back();
        const Vector3 nrm(0, 0, side == 0 ? -1.0f : 1.0f);
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (size_t i = 0; i < n; ++i) {
            const Vector3 p = at(i, r);
            // Texture coordinates on the faces are the plain x and y position, so they follow the
            // outline's units and are not scaled to 0..1. The rim keeps zeros.
            Vertex(m, p, nrm, Vector2(p.x, p.y));
        }
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            Tri(m, first + tris[t], first + tris[t + 1], first + tris[t + 2], nrm);
    }
    return Done(std::move(m), "Extrude");
}

Mesh MeshShapes::Tube(const std::vector<Vector3>& path, float radius, int sides, bool closed) {
    Mesh m;
    const size_t n = path.size();
    if (n < 2) return Done(std::move(m), "Tube");
    sides = std::max(3, sides);
    // Direction from the previous point to the next, which averages the bend at a corner. The ends
    // of an open path use their single neighbour; a closed path wraps round. If those points
    // coincide, +y is used.
    auto tangent = [&](size_t i) {
        Vector3 a = i > 0 ? path[i - 1] : (closed ? path[n - 1] : path[i]);
        Vector3 b = i + 1 < n ? path[i + 1] : (closed ? path[0] : path[i]);
        const Vector3 t = b - a;
        return glm::length(t) > 1e-9f ? glm::normalize(t) : Vector3(0, 1, 0);
    };
    // A frame carried along the path so the rings don't twist.
    Vector3 t0 = tangent(0);
    // The helper axis must not be parallel to the path, or the cross product below would vanish. A
    // path that starts nearly along z uses x instead.
    Vector3 ref = std::fabs(t0.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    Vector3 u = glm::normalize(glm::cross(ref, t0));
    // A closed path gets an extra ring at its first point to join up with, so the caller should
    // not repeat that point at the end.
    const size_t rings = closed ? n + 1 : n;
    std::vector<uint32_t> start;
    for (size_t k = 0; k < rings; ++k) {
        const size_t i = k % n;
        const Vector3 t = tangent(i);
        // Removes the part of the previous u that lies along the new tangent. Starting from the
        // previous ring, not from a fixed axis, is what keeps neighbouring rings lined up.
        u = glm::cross(t, glm::cross(u, t));
        u = glm::length(u) > 1e-9f ? glm::normalize(u) : u;
        const Vector3 v = glm::cross(t, u);
        start.push_back(static_cast<uint32_t>(m.vertices.size()));
        // The last vertex repeats the first one's position, so the loops below can use s + 1
        // without wrapping.
        for (int s = 0; s <= sides; ++s) {
            const float a = kTau * s / sides;
            const Vector3 nrm = u * std::cos(a) + v * std::sin(a);
            Vertex(m, path[i] + nrm * radius, nrm);
        }
    }
    for (size_t k = 0; k + 1 < rings; ++k)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = start[k] + s, b = start[k] + s + 1, c = start[k + 1] + s + 1,
                           d = start[k + 1] + s;
            const Vector3 out = m.normals[a] + m.normals[b];
            Quad(m, a, b, c, d, out);
        }
    if (!closed) {
        // Round-ish ends: flat caps.
        for (int end = 0; end < 2; ++end) {
            const size_t i = end == 0 ? 0 : n - 1;
            const Vector3 nrm = tangent(i) * (end == 0 ? -1.0f : 1.0f);
            const uint32_t centre = Vertex(m, path[i], nrm);
            const uint32_t ring = start[end == 0 ? 0 : rings - 1];
            for (int s = 0; s < sides; ++s) {
                // The cap copies the ring's positions with a flat normal, giving a crisp edge.
                // Vertex takes the point by value, so the array may grow while it is being added.
                const uint32_t a = Vertex(m, m.vertices[ring + s], nrm);
                const uint32_t b = Vertex(m, m.vertices[ring + s + 1], nrm);
                Tri(m, centre, a, b, nrm);
            }
        }
    }
    return Done(std::move(m), "Tube");
}

Mesh MeshShapes::Frustum(float bottomRadius, float topRadius, float height, int segments) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // How far the side normal tilts up. Radii 1 and 0.5 with height 1 give 0.5 and a normal of
    // about (0.89, 0.45), at right angles to the side. Equal radii give 0, a plain cylinder.
    const float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    for (int j = 0; j <= segments; ++j) {
        const float a = kTau * j / segments;
        const Vector3 d(std::cos(a), 0, std::sin(a));
        const Vector3 nrm = glm::normalize(d + Vector3(0, slope, 0));
        Vertex(m, d * bottomRadius + Vector3(0, -h, 0), nrm);
        Vertex(m, d * topRadius + Vector3(0, h, 0), nrm);
    }
    for (int j = 0; j < segments; ++j) {
        // Vertices alternate bottom and top, so column j starts at 2j; a, b, c, d go round the
        // quad as bottom, top, next top, next bottom.
        const uint32_t a = j * 2, b = a + 1, c = a + 3, d = a + 2;
        Quad(m, a, b, c, d, m.normals[a]);
    }
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? -h : h, r = side == 0 ? bottomRadius : topRadius;
        const Vector3 nrm(0, side == 0 ? -1.0f : 1.0f, 0);
        const uint32_t centre = Vertex(m, Vector3(0, y, 0), nrm);
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            const float a = kTau * j / segments;
            Vertex(m, Vector3(std::cos(a) * r, y, std::sin(a) * r), nrm);
        }
        for (int j = 0; j < segments; ++j) Tri(m, centre, first + j, first + j + 1, nrm);
    }
    return Done(std::move(m), "Frustum");
}

Mesh MeshShapes::Wall(float radius, float height, int segments, bool inward) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int j = 0; j <= segments; ++j) {
        const float a = kTau * j / segments;
        const Vector3 d(std::cos(a), 0, std::sin(a));
        // Turning the normal is enough to turn the surface too, since Quad below takes its winding
        // from it.
        const Vector3 nrm = inward ? -d : d;
        Vertex(m, d * radius + Vector3(0, -h, 0), nrm);
        Vertex(m, d * radius + Vector3(0, h, 0), nrm);
    }
    for (int j = 0; j < segments; ++j) {
        const uint32_t a = j * 2;
        Quad(m, a, a + 1, a + 3, a + 2, m.normals[a]);
    }
    return Done(std::move(m), "Wall");
}

Mesh MeshShapes::Ring(float outerRadius, float innerRadius, float height, int segments) {
    MeshBuilder b;
    b.Add(Wall(outerRadius, height, segments, false));
    b.Add(Wall(innerRadius, height, segments, true));
    // Copies the joined walls into a local mesh, so the two flat rims can be appended to it.
    Mesh m = *b.Build();
    const float h = height * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? -h : h;
        const Vector3 nrm(0, side == 0 ? -1.0f : 1.0f, 0);
        const uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            const float a = kTau * j / segments;
            const Vector3 d(std::cos(a), 0, std::sin(a));
            Vertex(m, d * outerRadius + Vector3(0, y, 0), nrm);
            Vertex(m, d * innerRadius + Vector3(0, y, 0), nrm);
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = first + j * 2;
            Quad(m, a, a + 1, a + 3, a + 2, nrm);
        }
    }
    // The rim vertices were added without colours, so the list is filled up with white to one
    // colour per vertex.
    m.colors.resize(m.vertices.size(), Color::White());
    return Done(std::move(m), "Ring");
}

// Neither vector may be zero, as both are normalised first. Directions less than about a quarter
// of a degree apart return no rotation.
Quaternion MeshShapes::FromTo(Vector3 from, Vector3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    if (d > 0.99999f) return Quaternion(1, 0, 0, 0);
    // For opposite vectors both 1 + d and the cross product approach zero, so the formula below
    // has nothing to normalise. Any axis at right angles will do for a half turn; the second
    // choice covers a vector lying along x.
    if (d < -0.99999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vector3(0, 0, 1), from);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(from, to);
    // Normalising (1 + dot, cross) gives the half angle without any trigonometry. From x to y it
    // is (1, 0, 0, 1) before scaling, a 90 degree turn about z.
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

// Meant for a mesh one unit high, centred on the origin and standing along y: it is stretched to
// reach from a to b. If the points coincide, the length is zero and the mesh is flattened, but the
// rotation stays valid.
Matrix4 MeshShapes::Between(Vector3 a, Vector3 b, float thickness) {
    const Vector3 d = b - a;
    const float len = glm::length(d);
    return MeshBuilder::TRS((a + b) * 0.5f,
                            FromTo(Vector3(0, 1, 0), len > 1e-9f ? d : Vector3(0, 1, 0)),
                            Vector3(thickness, len, thickness));
}

Matrix4 MeshShapes::Aimed(Vector3 position, Vector3 axis, Vector3 scale) {
    return MeshBuilder::TRS(position, FromTo(Vector3(0, 1, 0), axis), scale);
}

// Runs counter-clockwise from +x and does not repeat the first point, as the polygon functions
// here close the outline themselves.
std::vector<Vector2> MeshShapes::CircleOutline(float radius, int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = kTau * i / points;
        out.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    return out;
}

std::vector<Vector2> MeshShapes::RoundedRectOutline(float width, float height, float radius,
                                                    int pointsPerCorner) {
    std::vector<Vector2> out;
    // A radius too large is cut to half the shorter side: 2 by 1 with radius 0.8 uses 0.5 and
    // becomes a shape with round ends.
    radius = std::min({radius, width * 0.5f, height * 0.5f});
    const Vector2 half(width * 0.5f - radius, height * 0.5f - radius);
    const Vector2 corners[4] = {
        {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= pointsPerCorner; ++k) {
            // Corner c covers the quarter turn starting at c times 90 degrees. The cast avoids
            // integer division, which would leave every point but the last at the start angle. At
            // least one point per corner is needed, as the count is the divisor.
            const float a = Mathf::PI * 0.5f * (c + static_cast<float>(k) / pointsPerCorner);
            out.push_back(corners[c] + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    return out;
}

// Counts the edges crossed by a ray going towards +x; an odd number means inside. Either winding
// works, and an empty outline contains nothing.
bool MeshShapes::Inside(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        // The strict comparison on one side only counts a corner shared by two edges once. It also
        // skips level edges, so the division never meets a zero height.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside;
}

// The distance has no sign; use Inside to tell the two sides apart. An empty outline returns 1e9.
float MeshShapes::EdgeDistance(const std::vector<Vector2>& pts, Vector2 p) {
    float best = 1e9f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 ab = pts[i] - pts[j];
        const float len2 = glm::dot(ab, ab);
        // The clamp keeps the nearest point on the segment. For the edge (0,0) to (2,0) and the
        // point (3,1), t is 1.5, becomes 1, and the distance is measured from the end (2,0), about
        // 1.41.
        const float t = len2 > 0.0f ? Mathf::Clamp01(glm::dot(p - pts[j], ab) / len2) : 0.0f;
        best = std::min(best, glm::length(p - (pts[j] + ab * t)));
    }
    return best;
}

std::vector<Vector2> MeshShapes::Fit(const std::vector<Vector2>& outline, float size) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector2 ext = hi - lo;
    // One factor for both axes keeps the proportions: a 4 by 2 outline fitted to size 1 becomes 1
    // by 0.5. The tiny floor covers an outline without extent, which ends up at the origin.
    const float k = size / std::max({ext.x, ext.y, 1e-6f});
    const Vector2 mid = (lo + hi) * 0.5f;
    std::vector<Vector2> out;
    out.reserve(outline.size());
    for (const Vector2& p : outline) out.push_back((p - mid) * k);
    return out;
}
