/*
 * Turns a catalogue look (kind, form, named colours and counts) into toy meshes and hangs them in
 * a scene. BuildMeshes derives a Palette from the look and runs the function in the kind's
 * ToyKinds row, which collects coloured parts in a body list and, for slime, a glass list too. The
 * two lists become meshes, which are centred and scaled together before highlights are baked into
 * their vertex colours. The kind functions can therefore work in rough units around the origin, as
 * long as the front faces negative z. Build and AttachTo get their meshes through SharedMeshes,
 * which caches them by look.
 */
#include "content/look/ToyModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/look/MeshShapes.h"
#include "content/look/PixelPainter.h"
#include "content/look/ToyKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

using Shape = CatalogueBuilder::Shape;

namespace {
constexpr float kTau = Mathf::PI * 2.0f;
const Vector3 kFront(0.0f, 0.0f, -1.0f);  // towards the camera
const Color kInk(0.08f, 0.07f, 0.09f);    // eyes, seams
const Color kBlush(1.0f, 0.55f, 0.6f);

// t is the share of white mixed in: 0.25 takes a channel of 0.4 to 0.55, and 0 gives the colour
// back as it came.
Color Lighter(Color c, float t) {
    return Color::Lerp(c, Color::White(), t);
}
Color Darker(Color c, float t) {
    return Color::Lerp(c, Color::Black(), t);
}
float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A fixed little generator, so a toy looks the same every run and on every machine.
struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float Next() {
        // The generator depends on unsigned arithmetic wrapping round. The shift keeps the top 24
        // bits because a float holds 24 bits exactly, so the result runs from 0 to just under 1
        // and can't round up to 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Hashes the kind, form, colours and counts into the start value for the sprinkled details. The
// values are mixed in stored order, so reordering the colours or changing a count moves the
// speckles and glitter. Part names and alpha aren't mixed in, so renaming a colour alone leaves
// the seed as it was.
uint32_t SeedOf(const Shape& shape) {
    uint32_t h = 2166136261u;
    auto mix = [&](uint32_t v) { h = (h ^ v) * 16777619u; };
    for (char ch : ToyKinds::Of(shape.kind).name + shape.form) mix(static_cast<uint8_t>(ch));
    for (const auto& [name, c] : shape.colours)
        mix(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
            static_cast<uint32_t>(c.b * 255));
    for (const auto& [name, n] : shape.counts) mix(static_cast<uint32_t>(n));
    return h;
}

// Unit primitives, scaled into place by each part's transform.
struct Kit {
    Mesh sphere = MeshBuilder::Sphere(1.0f, 20, 12);
    // Small repeated parts use coarser shapes to keep the vertex count down: a puffer ball alone
    // can place 300 beads. The coarsest sphere is coarse on purpose, as its flat facets make it
    // read as a cut gem.
    Mesh smallSphere = MeshBuilder::Sphere(1.0f, 10, 6);
    Mesh gem = MeshBuilder::Sphere(1.0f, 4, 2);
    Mesh cylinder = MeshBuilder::Cylinder(1.0f, 1.0f, 28);
    Mesh smallCylinder = MeshBuilder::Cylinder(1.0f, 1.0f, 10);
    Mesh cone = MeshBuilder::Cone(1.0f, 1.0f, 14);
    Mesh box = MeshBuilder::Box(Vector3(1.0f));
};

// The opaque or glass parts of one model. Each part carries a gloss, baked into its vertex
// colours as a highlight seen from the front: the renderer lights diffusely only, and the
// shine is what tells chrome from rubber.
class Parts {
public:
    // The vertex count has to be noted before the mesh is added, because it marks where this
    // part's vertices begin. BakeGloss takes the next part's start as the end of this one, so
    // parts must stay in the order they were added.
    void Add(const Mesh& m, const Matrix4& t, Color c, float gloss = 0.3f) {
        m_gloss.emplace_back(m_builder.vertexCount(), gloss);
        m_builder.Add(m, t, c);
    }
    // A y-axis primitive turned to lie along z (discs, buttons facing the camera).
    void AddFacing(const Mesh& m, Vector3 pos, Vector3 scale, Color c, float gloss = 0.3f) {
        // The primitive's y axis ends up along z, so the y component of the scale is the part's
        // thickness and x and z are its radii. A scale of (0.12, 0.15, 0.12) is a disc of radius
        // 0.12 that is 0.15 thick.
        Add(m, MeshShapes::Aimed(pos, kFront, scale), c, gloss);
    }
    void AddAt(const Mesh& m, Vector3 pos, Vector3 scale, Color c, float gloss = 0.3f) {
        Add(m, MeshBuilder::TRS(pos, Quaternion(1, 0, 0, 0), scale), c, gloss);
    }
    bool empty() const { return m_builder.vertexCount() == 0; }
    std::shared_ptr<Mesh> Build(const std::string& name) const { return m_builder.Build(name); }
    // The start vertex and gloss of the parts, in rising order of vertex. The indices fit the mesh
    // from Build as long as nothing adds, removes or reorders its vertices in between.
    const std::vector<std::pair<int, float>>& gloss() const { return m_gloss; }

private:
    MeshBuilder m_builder;
    std::vector<std::pair<int, float>> m_gloss;
};

// Paints a fixed highlight by lerping vertex colours towards white where the normal lies near the
// halfway direction between a light at the upper left and the viewer in front. Since it's stored
// in the colours, the shine turns with the toy. It needs a normal and a colour for each vertex,
// which is why it runs on the finished mesh.
void BakeGloss(Mesh& mesh, const std::vector<std::pair<int, float>>& ranges, bool keepAlpha) {
    const Vector3 toLight = glm::normalize(Vector3(-0.45f, 0.65f, -0.6f));
    const Vector3 half = glm::normalize(toLight + kFront);
    for (size_t r = 0; r < ranges.size(); ++r) {
        const int from = ranges[r].first;
        const int to = r + 1 < ranges.size() ? ranges[r + 1].first : mesh.vertexCount();
        const float gloss = ranges[r].second;
        // A higher gloss gives a tighter highlight as well as a stronger one. Rubber at 0.3 gets a
        // power of 11.4 and at most 0.225 of white; steel at 0.95 gets about 60 and at most 0.71.
        // A gloss of 0 leaves the colour alone.
        const float power = 6.0f + 60.0f * gloss * gloss;
        for (int i = from; i < to; ++i) {
            Color& c = mesh.colors[static_cast<size_t>(i)];
            const float s =
                std::pow(std::max(glm::dot(mesh.normals[static_cast<size_t>(i)], half), 0.0f),
                         power) *
                gloss * 0.75f;
            // Glass keeps its alpha and gains some where it shines, so a highlight shows on a
            // nearly clear wall: alpha 0.22 with gloss 0.9 rises to about 0.56 at the brightest
            // point. The body is forced to full alpha whatever the look's colours carry.
            c = Color(c.r + (1 - c.r) * s, c.g + (1 - c.g) * s, c.b + (1 - c.b) * s,
                      keepAlpha ? std::min(1.0f, c.a + s * 0.5f) : 1.0f);
        }
    }
}

// Part colours of a look, with sensible stand-ins for parts the file leaves out.
struct Palette {
    Color body, accent, bearing, lid, glitter;
    std::vector<Color> bands;
    bool hasAccent;
    explicit Palette(const Shape& s) {
        // The first colour listed serves as the body when the look names neither a body nor bands,
        // whatever that colour is called. A look without colours falls back to light grey.
        const Color first = s.colours.empty() ? Color(0.8f, 0.8f, 0.8f) : s.colours.front().second;
        for (int i = 1; i <= 9; ++i) {
            const std::string key = "band" + std::to_string(i);
            bool found = false;
            for (const auto& [name, c] : s.colours)
                if (name == key) {
                    bands.push_back(c);
                    found = true;
                }
            // Bands must be numbered from 1 without a gap: with band1, band2 and band4 in the
            // look, the search stops at band3 and two bands are kept.
            if (!found) break;
        }
        Color mix(0, 0, 0);
        for (const Color& c : bands) mix = Color(mix.r + c.r, mix.g + c.g, mix.b + c.b);
        if (!bands.empty()) {
            const float k = 1.0f / bands.size();
            // The average of the bands is washed out with 55% white, so the body around them stays
            // paler than the bands themselves: an average channel of 0.4 becomes 0.73.
            mix = Lighter(Color(mix.r * k, mix.g * k, mix.b * k), 0.55f);
        }
        body = s.ColourOf("body", bands.empty() ? first : mix);
        // Records whether the look itself names an accent. The accent colour below is filled in
        // either way, so code that adds optional trim must test this flag and not the colour.
        hasAccent = false;
        for (const auto& [name, c] : s.colours) hasAccent |= name == "accent";
        accent =
            s.ColourOf("accent", Luma(body) > 0.5f ? Darker(body, 0.45f) : Lighter(body, 0.5f));
        // The bearing falls back to the look's own accent and then to a pale steel. It asks the
        // look rather than the accent field, since that field may hold a shade derived from the
        // body.
        bearing = s.ColourOf("bearing", s.ColourOf("accent", Color(0.85f, 0.86f, 0.9f)));
        lid = s.ColourOf("lid", Darker(body, 0.4f));
        glitter = s.ColourOf("glitter", Color::White());
    }
};

// ---------------------------------------------------------------------------------------------
// Small shared details.

// A cute face: two shiny eyes, a smile and blushes, placed on a surface whose front depth at
// (x, y) is zAt(x, y).
void Face(Parts& p, const Kit& k, Vector2 centre, float s,
          const std::function<float(float, float)>& zAt, Color blush = kBlush, bool smile = true) {
    // Depth is asked for at each feature's own x and y, so the face wraps round a curved surface.
    // Smaller z is nearer the viewer: the glint is moved 0.026 forward to break through an eye
    // 0.03 deep, and the blush 0.004 back so that it lies flatter.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = centre.x + side * 0.12f * s, ey = centre.y + 0.03f * s;
        const float ez = zAt(ex, ey);
        p.AddAt(k.sphere, Vector3(ex, ey, ez), Vector3(0.042f * s, 0.05f * s, 0.03f * s), kInk,
                0.9f);
        p.AddAt(k.smallSphere, Vector3(ex - 0.014f * s, ey + 0.018f * s, ez - 0.026f * s),
                Vector3(0.014f * s), Color::White(), 0.0f);
        const float bx = centre.x + side * 0.22f * s, by = centre.y - 0.05f * s;
        p.AddAt(k.smallSphere, Vector3(bx, by, zAt(bx, by) + 0.004f),
                Vector3(0.055f * s, 0.03f * s, 0.012f * s), blush, 0.0f);
    }
    if (!smile) return;
    std::vector<Vector3> arc;
    for (int i = 0; i <= 8; ++i) {
        // The angle runs from 207 to 333 degrees, the lower part of an ellipse, so the corners of
        // the mouth turn up.
        const float a = Mathf::PI * (1.15f + 0.7f * i / 8.0f);
        const float x = centre.x + std::cos(a) * 0.055f * s,
                    y = centre.y - 0.03f * s + std::sin(a) * 0.045f * s;
        arc.emplace_back(x, y, zAt(x, y) - 0.006f);
    }
    p.Add(MeshShapes::Tube(arc, 0.011f * s, 6), Matrix4(1.0f), kInk, 0.2f);
}

// Points spread evenly over a sphere (a golden-angle spiral).
std::vector<Vector3> SpherePoints(int n) {
    std::vector<Vector3> out;
    const float golden = Mathf::PI * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < n; ++i) {
        // Equal steps in height cut a sphere into bands of equal area, which keeps the spread
        // even. The half step keeps points off the poles: four points get heights 0.75, 0.25,
        // -0.25 and -0.75. The results have length 1, so callers use them both as positions and as
        // outward directions.
        const float y = 1.0f - 2.0f * (i + 0.5f) / n;
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        out.emplace_back(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
    }
    return out;
}

// Depth of the front of an ellipsoid with radii (a, b, c) centred at `o`.
std::function<float(float, float)> EllipsoidFront(Vector3 o, Vector3 r) {
    // The centre and radii are captured by value, so the returned function can outlive the call.
    // Outside the ellipsoid's outline the root is clamped to 0 and the answer is the centre's
    // depth, not a NaN: the blushes on the avocado's pit, at x 0.154 against a radius of 0.15,
    // rely on this.
    return [o, r](float x, float y) {
        const float dx = (x - o.x) / r.x, dy = (y - o.y) / r.y;
        return o.z - r.z * std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
    };
}

// ---------------------------------------------------------------------------------------------
// Spinners.

void Spinner(Parts& p, const Kit& k, const Shape& shape, const Palette& pal) {
    const std::string& form = shape.form;
    const int arms = std::clamp(shape.CountOf("arms", 3), 1, 8);
    const float t = 0.13f, front = -t * 0.5f;
    const float hub = 0.2f, reach = form == "wing" ? 0.32f : 0.33f;
    // Neighbouring tip centres lie 2 * reach * sin(pi / arms) apart, so this limit stops the
    // circles from overlapping: three arms keep the full 0.17, eight arms shrink to about 0.124.
    // One arm has to skip the formula, as sin(pi) would shrink its tip to nothing.
    float tip = arms > 2 ? std::min(0.17f, reach * std::sin(Mathf::PI / arms) * 0.98f) : 0.17f;
    const float swirl = form == "wing" ? 40.0f * Mathf::Deg2Rad : 0.0f;
    // The first arm points straight up and the rest follow counter-clockwise in equal steps.
    auto armAngle = [&](int i) { return Mathf::PI * 0.5f + kTau * i / arms; };
    // Weights sit at the arm tips; a clover arm is a pair of leaves.
    std::vector<std::pair<Vector2, float>> lobes;
    for (int i = 0; i < arms; ++i) {
        const float a = armAngle(i);
        if (form == "clover") {
            for (int side = -1; side <= 1; side += 2) {
                const float b = a + side * 0.32f;
                lobes.push_back({Vector2(std::cos(b), std::sin(b)) * (reach * 0.98f), tip * 0.86f});
            }
        } else {
            lobes.push_back({Vector2(std::cos(a), std::sin(a)) * reach, tip});
        }
    }
    // Bends a point round the centre by an angle that grows with the square of its distance: a
    // wing turns 10 degrees at radius 0.25 and the full 40 at 0.5. Other forms have no swirl and
    // pass through unchanged. Bearings go through it as well, or they would miss the bent tips.
    auto warp = [&](Vector2 q) {
        const float r = glm::length(q);
        const float a = std::atan2(q.y, q.x) + swirl * (r / 0.5f) * (r / 0.5f);
        return Vector2(std::cos(a), std::sin(a)) * r;
    };

    std::vector<Vector2> outline;
    if (form == "star") {
        outline = PixelPainter::StarOutline(Vector2(0.0f), 0.52f, 0.17f, std::max(arms, 3));
    } else {
        // The body is the soft union of the hub and the tip circles, traced ray by ray from the
        // centre: filleted waists between the arms, like a moulded spinner.
        const int samples = 220;
        for (int s = 0; s < samples; ++s) {
            const float a = kTau * s / samples;
            const Vector2 dir(std::cos(a), std::sin(a));
            // Starting with the hub's term means the radius can't drop below 0.2, even on a ray
            // that misses the tip circles, and the logarithm below has a positive sum to work on.
            float sum = std::exp(40.0f * hub);
            for (const auto& [c, r] : lobes) {
                const float along = glm::dot(c, dir);
                const float off2 = glm::dot(c, c) - along * along;
                // Adds the distance at which the ray leaves this circle. The test skips rays that
                // pass the circle by, for which the root would be of a negative number. A circle
                // behind the centre gives a negative distance, whose term is tiny beside the
                // hub's.
                if (off2 < r * r) sum += std::exp(40.0f * (along + std::sqrt(r * r - off2)));
            }
            // A smooth maximum: the largest distance wins, and where two are close the sum rounds
            // off the join. Straight along an arm, 0.5 beats the hub's 0.2 and the radius is 0.5;
            // two equal distances add ln(2) / 40, about 0.017. A larger factor than 40 would give
            // sharper waists.
            const float radius = std::log(sum) / 40.0f;
            outline.push_back(warp(dir * radius));
        }
    }
    p.Add(MeshShapes::Extrude(outline, t, 0.03f, 3), Matrix4(1.0f), pal.body, 0.55f);
    if (form == "star") {
        // A raised inner blade catches the light like a ground edge.
        const auto inner =
            PixelPainter::StarOutline(Vector2(0.0f), 0.38f, 0.12f, std::max(arms, 3));
        p.Add(MeshShapes::Extrude(inner, 0.02f, 0.006f, 1),
              MeshBuilder::TRS(Vector3(0, 0, front - 0.006f)), Lighter(pal.body, 0.25f), 0.8f);
    }

    // Bearings: a steel ring, its darker race and a bright core, standing proud of both faces.
    auto bearing = [&](Vector2 c, float r, Color ring, bool capped) {
        // The three discs share a centre and get thicker as they get narrower (1.16, 1.22 and 1.28
        // times the body), so each inner one sticks out past the one around it. At equal thickness
        // their faces would lie in one plane and fight for the same pixels. The cap goes on the
        // front side alone.
        p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(r, t * 1.16f, r), ring, 0.95f);
        p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(r * 0.68f, t * 1.22f, r * 0.68f),
                    Darker(ring, 0.35f), 0.7f);
        p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(r * 0.3f, t * 1.28f, r * 0.3f),
                    Lighter(ring, 0.3f), 0.9f);
        if (capped) {
            const Color cap = pal.hasAccent ? pal.accent : pal.body;
            p.AddFacing(k.cylinder, Vector3(c, front - 0.025f),
                        Vector3(r * 0.78f, 0.035f, r * 0.78f), cap, 0.6f);
            p.AddFacing(k.cylinder, Vector3(c, front - 0.04f), Vector3(r * 0.5f, 0.012f, r * 0.5f),
                        Lighter(cap, 0.3f), 0.6f);
        }
    };
    bearing(Vector2(0.0f), 0.12f, pal.bearing, true);
    if (form == "star") {
        for (int i = 0; i < std::max(arms, 3); ++i) {
            const float a = armAngle(i);
            const Vector2 c = Vector2(std::cos(a), std::sin(a)) * 0.27f;
            p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(0.035f, t * 1.2f, 0.035f), pal.bearing,
                        0.9f);
        }
        // The star has its own studs, so it leaves before the loop that dresses the tip circles,
        // which its outline doesn't use.
        return;
    }
    for (size_t i = 0; i < lobes.size(); ++i) {
        // The lobes hold unbent centres, since the ray tracing works before the warp; they are
        // bent here to land on the finished outline.
        const Vector2 c = warp(lobes[i].first);
        const float r = lobes[i].second * 0.62f;
        if (form == "crown") {
            // Jewels in a gold setting.
            p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(r, t * 1.15f, r), pal.bearing, 0.9f);
            p.AddAt(k.gem, Vector3(c, front - 0.03f), Vector3(r * 0.75f, r * 0.75f, r * 0.55f),
                    pal.accent, 1.0f);
            const float a = std::atan2(c.y, c.x);
            for (int s = -1; s <= 1; ++s) {
                const float b = a + s * 0.42f;
                // Three points fan out round each jewel, 0.42 radians apart and measured from the
                // toy's centre, at a distance just inside the tip's outer edge so that their bases
                // stay sunk in the body.
                const Vector2 q = Vector2(std::cos(b), std::sin(b)) * (reach + tip * 0.92f);
                p.Add(k.cone,
                      MeshShapes::Aimed(Vector3(q, 0), Vector3(std::cos(b), std::sin(b), 0),
                                        Vector3(0.035f, 0.09f, t * 0.45f)),
                      pal.body, 0.7f);
            }
        } else if (form == "clover") {
            p.AddFacing(k.cylinder, Vector3(c, 0), Vector3(r * 0.7f, t * 1.15f, r * 0.7f),
                        pal.accent, 0.8f);
        } else {
            bearing(c, r, pal.bearing, false);
            if (pal.hasAccent) {
                p.Add(MeshBuilder::Torus(1.0f, 0.12f, 28, 8),
                      MeshShapes::Aimed(Vector3(c, front), kFront,
                                        Vector3(r * 1.32f, r * 1.3f, r * 1.32f)),
                      pal.accent, 0.8f);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Cubes.

void Cube(Parts& p, const Kit& k, const Shape& shape, const Palette& pal) {
    if (shape.form == "infinity") {
        // Eight blocks folded into one cube, in a checker of the two colours.
        const float s = 0.37f, gap = 0.03f, off = (s + gap) * 0.5f;
        const Mesh block = MeshBuilder::RoundedBox(Vector3(s), 0.06f, 3);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z) {
                    const Vector3 c((x ? 1 : -1) * off, (y ? 1 : -1) * off, (z ? 1 : -1) * off);
                    // Neighbours along an axis differ by one in this sum, so blocks that touch
                    // take different colours. An index of 0 puts the block on the negative side,
                    // which is why z == 0 means the front layer below.
                    const bool alt = (x + y + z) % 2 == 1;
                    p.Add(block, MeshBuilder::TRS(c), alt ? pal.accent : pal.body, 0.5f);
                    // A printed square on each front face.
                    if (z == 0)
                        p.Add(MeshBuilder::RoundedBox(Vector3(s * 0.6f, s * 0.6f, 0.01f), 0.03f, 2),
                              MeshBuilder::TRS(c + Vector3(0, 0, -s * 0.5f - 0.004f)),
                              alt ? Lighter(pal.accent, 0.35f) : Darker(pal.body, 0.12f), 0.5f);
                }
        // Hinges where the blocks fold.
        for (int y = -1; y <= 1; y += 2)
            p.AddAt(k.box, Vector3(0, y * off, -(s + gap) - 0.005f),
                    Vector3(0.07f, s * 0.5f, 0.02f), Darker(pal.accent, 0.4f), 0.3f);
        return;
    }
    const float S = 0.8f, h = S * 0.5f;
    p.Add(MeshBuilder::RoundedBox(Vector3(S), 0.11f, 4), Matrix4(1.0f), pal.body, 0.4f);
    const int buttons = std::clamp(shape.CountOf("buttons"), 0, 9);
    const int switches = std::clamp(shape.CountOf("switches"), 0, 4);
    const int dials = std::clamp(shape.CountOf("dials"), 0, 4);
    // A row of switches or dials takes the lower part of the face, so the buttons move up to make
    // room: two rows go from heights 0.16 and -0.16 to 0.24 and 0.02.
    const bool row = switches + dials > 0;
    const float fz = -h;
    // Buttons: domed caps on dark collars.
    std::vector<Vector2> spots;
    // Five buttons with the face to themselves are laid out like the five on a die; with a bottom
    // row they use the ordinary rows.
    if (buttons == 5 && !row) {
        spots = {{-0.2f, 0.2f}, {0.2f, 0.2f}, {0, 0}, {-0.2f, -0.2f}, {0.2f, -0.2f}};
    } else if (buttons > 0) {
        const int rows = buttons <= 3 ? 1 : 2;
        // Rounds up, so the upper row gets the odd button. Seven make a row of four at x -0.3,
        // -0.1, 0.1 and 0.3, and a row of the three left over at -0.2, 0 and 0.2.
        const int perRow = (buttons + rows - 1) / rows;
        const float top = row ? 0.24f : 0.16f, bottom = row ? 0.02f : -0.16f;
        int placed = 0;
        for (int r = 0; r < rows; ++r) {
            const int n = std::min(perRow, buttons - placed);
            const float y = rows == 1 ? (top + bottom) * 0.5f : (r == 0 ? top : bottom);
            for (int i = 0; i < n; ++i) spots.emplace_back((i - (n - 1) * 0.5f) * 0.2f, y);
            placed += n;
        }
    }
    const float br = buttons > 6 ? 0.065f : 0.078f;
    for (const Vector2& s : spots) {
        // Collar, cap and dome are stacked towards the viewer: the cap's front lies 0.044 before
        // the face, and the dome is centred on that plane so that half of it bulges out. Moving
        // one depth means moving the others with it.
        p.AddFacing(k.cylinder, Vector3(s, fz - 0.006f), Vector3(br * 1.22f, 0.02f, br * 1.22f),
                    Darker(pal.body, 0.45f), 0.2f);
        p.AddFacing(k.cylinder, Vector3(s, fz - 0.024f), Vector3(br, 0.04f, br), pal.accent, 0.6f);
        p.AddAt(k.sphere, Vector3(s, fz - 0.044f), Vector3(br * 0.95f, br * 0.95f, 0.018f),
                Lighter(pal.accent, 0.12f), 0.8f);
    }
    // The bottom row: sliding switches, then clicky dials.
    const int items = switches + dials;
    for (int i = 0; i < items; ++i) {
        // Spreads the items evenly from -0.25 to 0.25, so three sit at -0.25, 0 and 0.25. A single
        // item is centred separately, because the formula would divide by zero.
        const float x = items == 1 ? 0.0f : -0.25f + 0.5f * i / (items - 1);
        const float y = -0.23f;
        const float w = items > 3 ? 0.1f : 0.14f;
        if (i < switches) {
            p.Add(MeshBuilder::RoundedBox(Vector3(w, 0.06f, 0.02f), 0.02f, 2),
                  MeshBuilder::TRS(Vector3(x, y, fz - 0.004f)), Darker(pal.body, 0.6f), 0.2f);
            p.Add(MeshBuilder::RoundedBox(Vector3(0.055f, 0.075f, 0.06f), 0.018f, 2),
                  MeshBuilder::TRS(Vector3(x + w * 0.27f, y, fz - 0.03f)), pal.accent, 0.6f);
        } else {
            const float r = items > 3 ? 0.05f : 0.07f;
            // A very light accent would hide the grip marks and the pointer, so the dial takes a
            // darker body shade instead. The pointer dot then goes dark or white according to the
            // dial's own brightness.
            const Color dial = Luma(pal.accent) > 0.8f ? Darker(pal.body, 0.25f) : pal.accent;
            p.AddFacing(k.cylinder, Vector3(x, y, fz - 0.025f), Vector3(r, 0.05f, r), dial, 0.6f);
            for (int g = 0; g < 12; ++g) {
                const float a = kTau * g / 12.0f;
                // Each grip block is turned by the same angle it is placed at, so its flat side
                // follows the rim.
                p.Add(k.box,
                      MeshBuilder::TRS(
                          Vector3(x + std::cos(a) * r, y + std::sin(a) * r, fz - 0.025f),
                          glm::angleAxis(a, Vector3(0, 0, 1)), Vector3(0.018f, 0.018f, 0.046f)),
                      Darker(dial, 0.25f), 0.3f);
            }
            p.AddAt(k.smallSphere, Vector3(x, y + r * 0.55f, fz - 0.05f), Vector3(0.014f),
                    Luma(dial) > 0.5f ? kInk : Color::White(), 0.5f);
        }
    }
    // A little joystick on top, so the cube reads as a fidget cube from any side.
    p.AddAt(k.cylinder, Vector3(0.12f, h + 0.03f, 0.0f), Vector3(0.022f, 0.08f, 0.022f),
            Darker(pal.body, 0.5f), 0.3f);
    p.AddAt(k.sphere, Vector3(0.12f, h + 0.08f, 0.0f), Vector3(0.05f), pal.accent, 0.7f);
}

// ---------------------------------------------------------------------------------------------
// Pop-it plates.

std::vector<Vector2> PopitOutline(const std::string& form) {
    // The outline is returned centred for use as the plate's edge and as the test for where domes
    // fit. The plotted shapes are in units of their own and go through Fit to reach the size of
    // the others. A form not listed here gets the rounded square.
    if (form == "circle") return MeshShapes::CircleOutline(0.5f, 72);
    if (form == "heart")
        return MeshShapes::Fit(PixelPainter::HeartOutline(Vector2(0.0f), 1.0f, 72), 1.0f);
    if (form == "star")
        return MeshShapes::Fit(PixelPainter::StarOutline(Vector2(0.0f), 0.5f, 0.27f, 5), 1.0f);
    if (form == "dino")
        return MeshShapes::Fit(
            {{-5.0f, 0.9f}, {-4.0f, 1.5f}, {-2.8f, 2.3f},  {-1.5f, 2.9f},  {0.0f, 3.1f},
             {1.3f, 2.9f},  {2.1f, 3.4f},  {2.4f, 4.4f},   {3.1f, 5.0f},   {4.2f, 5.1f},
             {5.0f, 4.7f},  {5.3f, 4.0f},  {4.9f, 3.55f},  {3.9f, 3.4f},   {3.5f, 2.9f},
             {3.4f, 1.9f},  {3.2f, 0.9f},  {3.1f, -0.3f},  {2.0f, -0.3f},  {1.9f, 0.6f},
             {0.2f, 0.6f},  {-0.4f, 0.6f}, {-0.5f, -0.3f}, {-1.7f, -0.3f}, {-1.8f, 0.7f},
             {-3.0f, 0.8f}, {-4.1f, 0.6f}},
            1.0f);
    if (form == "crown")
        return MeshShapes::Fit({{-2.5f, 0.0f},
                                {2.5f, 0.0f},
                                {2.6f, 3.1f},
                                {1.8f, 1.9f},
                                {1.25f, 3.3f},
                                {0.6f, 2.0f},
                                {0.0f, 3.6f},
                                {-0.6f, 2.0f},
                                {-1.25f, 3.3f},
                                {-1.8f, 1.9f},
                                {-2.6f, 3.1f}},
                               1.0f);
    if (form == "unicorn")
        return MeshShapes::Fit({{-2.0f, -3.0f},
                                {-2.2f, -1.0f},
                                {-1.9f, 0.9f},
                                {-1.1f, 2.3f},
                                {-0.7f, 2.8f},
                                {-0.45f, 3.8f},
                                {0.2f, 2.9f},
                                {1.0f, 2.5f},
                                {2.1f, 1.5f},
                                {2.9f, 0.3f},
                                {3.2f, -0.5f},
                                {2.9f, -1.15f},
                                {1.9f, -1.15f},
                                {0.9f, -0.7f},
                                {0.7f, -1.8f},
                                {1.0f, -3.0f}},
                               1.0f);
    return MeshShapes::RoundedRectOutline(1.0f, 1.0f, 0.15f, 6);  // square
}

void Popit(Parts& p, const Kit& k, const Shape& shape, const Palette& pal) {
    const std::string& form = shape.form;
    const std::vector<Vector2> outline = PopitOutline(form);
    const float t = 0.09f, front = -t * 0.5f;
    p.Add(MeshShapes::Extrude(outline, t, 0.035f, 3), Matrix4(1.0f), pal.body, 0.35f);
    // A raised lip just inside the edge.
    std::vector<Vector3> lip;
    {
        std::vector<Vector2> ccw = outline;
        float area = 0.0f;
        // The sum is twice the signed area and is positive for a counter-clockwise outline. The
        // plotted shapes run both ways round (the crown counter-clockwise, the dinosaur
        // clockwise), so the direction has to be settled before an inward side can be named.
        for (size_t i = 0, j = ccw.size() - 1; i < ccw.size(); j = i++)
            area += ccw[j].x * ccw[i].y - ccw[i].x * ccw[j].y;
        if (area < 0.0f) std::reverse(ccw.begin(), ccw.end());
        const size_t n = ccw.size();
        for (size_t i = 0; i < n; ++i) {
            const Vector2 a = ccw[(i + n - 1) % n], b = ccw[i], c = ccw[(i + 1) % n];
            Vector2 d = glm::normalize(c - a);
            // A quarter turn to the left of the direction of travel, which points inwards on a
            // counter-clockwise outline: along the bottom edge the direction (1, 0) gives (0, 1).
            // Without the reversal above, the lip of a clockwise shape would lie outside the
            // plate.
            const Vector2 in(-d.y, d.x);
            lip.emplace_back(b + in * 0.035f, front - 0.004f);
        }
    }
    p.Add(MeshShapes::Tube(lip, 0.016f, 6, true), Matrix4(1.0f), Darker(pal.body, 0.12f), 0.4f);

    // Domes on a grid over the plate, wherever a whole dome fits inside the outline.
    const int rows = std::clamp(shape.CountOf("rows", 5), 1, 12);
    const int cols = std::clamp(shape.CountOf("columns", 5), 1, 12);
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& q : outline) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    const Vector2 ext = (hi - lo) * 0.9f;
    // The tighter direction sets the spacing, so the domes stay round and evenly spaced on a plate
    // that isn't square. For five by five on a plate 1 wide this is 0.9 / 5 = 0.18, with a dome
    // radius of about 0.074.
    const float pitch = std::min(ext.x / cols, ext.y / rows);
    const float r = pitch * 0.41f;
    const Vector2 mid = (lo + hi) * 0.5f;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const Vector2 c =
                mid + Vector2((col - (cols - 1) * 0.5f) * pitch, ((rows - 1) * 0.5f - row) * pitch);
            // The centre must be inside and at least 1.2 radii from the edge, so a dome that would
            // hang over is left out and the rest keep their places. The look's rows and columns
            // are thus an upper limit on shaped plates.
            if (!MeshShapes::Inside(outline, c) || MeshShapes::EdgeDistance(outline, c) < r * 1.2f)
                continue;
            Color dome = Lighter(pal.body, 0.1f);
            if (!pal.bands.empty())
                dome = pal.bands[static_cast<size_t>(row * pal.bands.size() / rows)];
            // Shares the rows out among the bands from the top down, in whole numbers: five rows
            // with three bands take bands 0, 0, 1, 1 and 2. As row is below rows, the index stays
            // within the list.
            p.AddAt(k.sphere, Vector3(c, front + 0.005f), Vector3(r, r, r * 0.75f), dome, 0.5f);
        }

    auto eye = [&](Vector2 c, float s) {
        // The pupil is set further forward than the white so that it shows, and a little to the
        // right, the way both animals' heads face.
        p.AddAt(k.sphere, Vector3(c, front - 0.005f), Vector3(s, s, s * 0.5f), Color::White(),
                0.2f);
        p.AddAt(k.sphere, Vector3(c + Vector2(s * 0.2f, 0), front - 0.02f),
                Vector3(s * 0.55f, s * 0.6f, s * 0.3f), kInk, 0.9f);
    };
    if (form == "dino") {
        // Spikes along the back and an eye on the head.
        for (int i = 0; i < 6; ++i) {
            const float x = -0.36f + i * 0.1f;
            float top = -1.0f;
            // Walks down from the top of the plate to find the height of the back at this x, so
            // the spikes follow the outline even when its points are changed. The step of 0.005 is
            // the accuracy of the result.
            for (float y = 0.5f; y > -0.5f; y -= 0.005f)
                if (MeshShapes::Inside(outline, Vector2(x, y))) {
                    top = y;
                    break;
                }
            p.Add(k.cone,
                  MeshBuilder::TRS(Vector3(x, top + 0.02f, 0), Quaternion(1, 0, 0, 0),
                                   Vector3(0.04f, 0.08f, t * 0.4f)),
                  pal.accent, 0.4f);
        }
        eye(Vector2(0.34f, 0.33f), 0.035f);
    } else if (form == "crown") {
        const float xs[5] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
        const float ys[5] = {0.12f, 0.15f, 0.2f, 0.15f, 0.12f};
        for (int i = 0; i < 5; ++i)
            p.AddAt(k.gem, Vector3(xs[i] * 0.96f, ys[i] + 0.17f, front - 0.01f),
                    Vector3(0.05f, 0.05f, 0.035f), pal.accent, 1.0f);
        p.Add(MeshBuilder::RoundedBox(Vector3(0.96f, 0.06f, 0.03f), 0.015f, 2),
              MeshBuilder::TRS(Vector3(0, -0.3f, front - 0.01f)), pal.accent, 0.8f);
    } else if (form == "unicorn") {
        const Color horn = shape.ColourOf("horn", Color(1.0f, 0.85f, 0.4f));
        const Vector3 base(0.12f, 0.33f, 0.0f);
        const Vector3 dir = glm::normalize(Vector3(0.35f, 1.0f, 0.0f));
        p.Add(k.cone, MeshShapes::Aimed(base + dir * 0.12f, dir, Vector3(0.055f, 0.26f, 0.055f)),
              horn, 0.7f);
        for (int i = 0; i < 5; ++i) {
            const float y = 0.3f - i * 0.14f, x = -0.27f - 0.04f * std::sin(i * 1.3f);
            p.AddAt(k.sphere, Vector3(x, y, front - 0.01f), Vector3(0.07f, 0.08f, 0.04f),
                    pal.accent, 0.4f);
        }
        eye(Vector2(0.2f, 0.12f), 0.035f);
    }
}

// ---------------------------------------------------------------------------------------------
// Slime in its container.

void Slime(Parts& p, Parts& glass, const Kit& k, const Shape& shape, const Palette& pal) {
    // The slime and lid go into the body list and the clear walls into the glass list, because the
    // two need different materials. The containers below must set r, y0 and y1 to match the slime
    // they draw, since the sprinkles are placed from those values; the orb needs r alone.
    const std::string& form = shape.form;
    const int glitter = std::clamp(shape.CountOf("glitter"), 0, 160);
    const Color glassTint(0.85f, 0.93f, 1.0f, 0.22f);
    const Color shine(1.0f, 1.0f, 1.0f, 0.55f);
    Lcg rng(SeedOf(shape));
    const bool orb = form == "orb";

    // The slime's front surface for sprinkling: a cylinder (or sphere) of radius r.
    float r = 0.3f, y0 = -0.3f, y1 = 0.1f;  // slime radius and height range
    auto slimeLayers = [&](float radius, float bottom, float top, const Mesh& unit, float taper) {
        if (pal.bands.size() > 1) {
            const float step = (top - bottom) / pal.bands.size();
            for (size_t i = 0; i < pal.bands.size(); ++i) {
                // Bands stack from the bottom up in equal heights. Taper widens them with height,
                // measured at each band's middle: with radius 0.29, taper 0.2 and two bands, the
                // radii are 0.2755 and 0.3045.
                const float yb = bottom + step * i,
                            rr = radius *
                                 (1.0f +
                                  taper * ((yb + step * 0.5f - bottom) / (top - bottom) - 0.5f));
                p.AddAt(unit, Vector3(0, yb + step * 0.5f, 0), Vector3(rr, step, rr), pal.bands[i],
                        0.7f);
            }
        } else {
            p.AddAt(unit, Vector3(0, (bottom + top) * 0.5f, 0),
                    Vector3(radius, top - bottom, radius), pal.body, 0.7f);
        }
        // The slime's soft dome at the top.
        const Color topC = pal.bands.empty() ? pal.body : pal.bands.back();
        // The dome takes the radius of the very top, half the taper wider than the middle, so it
        // meets the rim of a slime that widens upwards.
        p.AddAt(k.sphere, Vector3(0, top, 0),
                Vector3(radius * (1.0f + taper * 0.5f), 0.07f, radius * (1.0f + taper * 0.5f)),
                Lighter(topC, 0.08f), 0.8f);
    };

    if (orb) {
        r = 0.36f;
        const Color c = pal.bands.empty() ? pal.body : pal.bands.front();
        // The slime's radius of 0.36 leaves a clear layer inside the 0.42 glass. Both share a
        // centre at height 0.05, which the sprinkle function repeats, so all three have to move
        // together.
        p.AddAt(k.sphere, Vector3(0, 0.05f, 0), Vector3(r), c, 0.8f);
        glass.AddAt(MeshBuilder::Sphere(1.0f, 28, 18), Vector3(0, 0.05f, 0), Vector3(0.42f),
                    glassTint, 0.9f);
        glass.AddAt(k.sphere, Vector3(-0.17f, 0.24f, -0.34f), Vector3(0.06f, 0.09f, 0.02f), shine,
                    0.0f);
        // The stand.
        p.Add(MeshShapes::Frustum(0.26f, 0.2f, 0.12f, 28), MeshBuilder::TRS(Vector3(0, -0.39f, 0)),
              pal.hasAccent ? Darker(pal.accent, 0.2f) : pal.lid, 0.6f);
        p.Add(MeshBuilder::Torus(0.21f, 0.025f, 28, 8), MeshBuilder::TRS(Vector3(0, -0.33f, 0)),
              Lighter(pal.lid, 0.3f), 0.7f);
    } else if (form == "tub") {
        r = 0.41f;
        y0 = -0.18f;
        y1 = 0.08f;
        slimeLayers(r, y0, y1, k.cylinder, 0.0f);
        glass.AddAt(MeshBuilder::Cylinder(1.0f, 1.0f, 32), Vector3(0, -0.05f, 0),
                    Vector3(0.44f, 0.32f, 0.44f), glassTint, 0.9f);
        p.AddAt(k.cylinder, Vector3(0, 0.16f, 0), Vector3(0.46f, 0.1f, 0.46f), pal.lid, 0.5f);
        p.Add(MeshBuilder::Torus(0.46f, 0.025f, 32, 8), MeshBuilder::TRS(Vector3(0, 0.13f, 0)),
              Darker(pal.lid, 0.15f), 0.5f);
        glass.AddAt(k.box, Vector3(-0.25f, -0.05f, -0.38f), Vector3(0.04f, 0.24f, 0.01f), shine,
                    0.0f);
    } else if (form == "bucket") {
        r = 0.28f;
        y0 = -0.34f;
        y1 = 0.12f;
        // Runs from 0.9 to 1.1 of the radius, the same 20% spread as the taper passed on the next
        // line, so plain slime and the dome above it agree in width.
        const Mesh unit = MeshShapes::Frustum(0.9f, 1.1f, 1.0f, 28);
        slimeLayers(0.29f, y0, y1, unit, 0.2f);
        glass.Add(MeshShapes::Frustum(0.3f, 0.37f, 0.56f, 32),
                  MeshBuilder::TRS(Vector3(0, -0.09f, 0)), glassTint, 0.9f);
        // A thin strip just before the wall stands in for a reflection. It has gloss 0 because it
        // is already white, and goes in the glass list so that its alpha takes effect.
        glass.AddAt(k.box, Vector3(-0.2f, -0.07f, -0.33f), Vector3(0.035f, 0.34f, 0.01f), shine,
                    0.0f);
        p.AddAt(k.cylinder, Vector3(0, 0.22f, 0), Vector3(0.39f, 0.08f, 0.39f), pal.lid, 0.5f);
        // The handle arches over the lid.
        std::vector<Vector3> arc;
        for (int i = 0; i <= 16; ++i) {
            const float a = Mathf::PI * i / 16.0f;
            arc.emplace_back(std::cos(a) * 0.36f, 0.16f + std::sin(a) * 0.24f, -0.02f);
        }
        p.Add(MeshShapes::Tube(arc, 0.018f, 8), Matrix4(1.0f), Darker(pal.lid, 0.1f), 0.6f);
    } else {  // jar
        r = 0.3f;
        y0 = -0.33f;
        y1 = 0.06f;
        slimeLayers(r, y0, y1, k.cylinder, 0.0f);
        glass.AddAt(MeshBuilder::Cylinder(1.0f, 1.0f, 32), Vector3(0, -0.08f, 0),
                    Vector3(0.33f, 0.56f, 0.33f), glassTint, 0.9f);
        glass.AddAt(k.box, Vector3(-0.19f, -0.08f, -0.3f), Vector3(0.04f, 0.4f, 0.01f), shine,
                    0.0f);
        p.AddAt(k.cylinder, Vector3(0, 0.27f, 0), Vector3(0.35f, 0.13f, 0.35f), pal.lid, 0.5f);
        p.Add(MeshBuilder::Torus(0.35f, 0.014f, 32, 6), MeshBuilder::TRS(Vector3(0, 0.215f, 0)),
              Darker(pal.lid, 0.1f), 0.4f);
    }

    // Sprinkles on the slime's front surface: glitter, and swirls of the accent colour.
    auto onFront = [&](float u, float v) {
        if (orb) {
            const float x = u * r * 0.85f, y = 0.05f + v * r * 0.85f;
            const float z = -std::sqrt(std::max(0.0f, r * r - x * x - (y - 0.05f) * (y - 0.05f)));
            return Vector3(x, y, z - 0.006f);
        }
        const float x = u * r * 0.8f, y = y0 + (v * 0.5f + 0.5f) * (y1 - y0);
        return Vector3(x, y, -std::sqrt(std::max(0.0f, r * r - x * x)) - 0.006f);
    };
    // Swirls are left out over bands, which already bring in more colours. They draw from the same
    // generator as the glitter, so a look with swirls also gets its glitter in other places.
    if (pal.hasAccent && pal.bands.empty()) {
        for (int i = 0; i < 7; ++i) {
            float u = rng.Range(-0.9f, 0.9f), v = rng.Range(-0.9f, 0.9f);
            if (orb && u * u + v * v > 0.8f) continue;
            p.AddAt(k.sphere, onFront(u, v),
                    Vector3(rng.Range(0.04f, 0.08f), rng.Range(0.02f, 0.04f), 0.012f), pal.accent,
                    0.7f);
        }
    }
    for (int i = 0; i < glitter; ++i) {
        float u = rng.Range(-1.0f, 1.0f), v = rng.Range(-1.0f, 1.0f);
        // u and v fill a square, and points outside its circle have no place on the orb, so they
        // are dropped and not drawn again. About a fifth are lost: an orb shows fewer specks than
        // its count says.
        if (orb && u * u + v * v > 1.0f) continue;
        const float s = rng.Range(0.008f, 0.016f);
        p.Add(k.gem,
              MeshBuilder::TRS(onFront(u, v) - Vector3(0, 0, 0.004f),
                               glm::angleAxis(rng.Range(0.0f, 3.0f), Vector3(0, 0, 1)), Vector3(s)),
              pal.glitter, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Squishies.

void Squishy(Parts& p, const Kit& k, const Shape& shape, const Palette& pal) {
    const std::string& form = shape.form;
    const float soft = 0.3f;
    if (form == "peach") {
        const Vector3 rad(0.37f, 0.38f, 0.33f);
        for (int side = -1; side <= 1; side += 2)
            p.AddAt(k.sphere, Vector3(side * 0.06f, -0.04f, 0), rad, pal.body, soft);
        // The crease down the front.
        std::vector<Vector3> crease;
        // One ellipsoid wide enough for both halves gives the crease its depth. It is pushed back
        // by 0.003 while the tube is 0.012 thick in radius, so the line is partly sunk and reads
        // as a fold.
        auto zAt = EllipsoidFront(Vector3(0, -0.04f, 0), Vector3(0.42f, 0.38f, 0.33f));
        for (int i = 0; i <= 10; ++i) {
            const float y = 0.3f - i * 0.045f, x = 0.03f * std::sin(i * 0.5f) - 0.05f;
            crease.emplace_back(x, y, zAt(x, y) + 0.003f);
        }
        p.Add(MeshShapes::Tube(crease, 0.012f, 6), Matrix4(1.0f), Darker(pal.body, 0.2f), 0.1f);
        const Color leaf = shape.ColourOf("leaf", Color(0.4f, 0.75f, 0.35f));
        p.Add(
            k.sphere,
            MeshBuilder::TRS(Vector3(0.13f, 0.36f, -0.05f), glm::angleAxis(-0.6f, Vector3(0, 0, 1)),
                             Vector3(0.16f, 0.065f, 0.04f)),
            leaf, 0.5f);
        p.Add(k.cylinder,
              MeshShapes::Between(Vector3(-0.02f, 0.3f, 0), Vector3(0.0f, 0.42f, 0), 0.035f),
              Color(0.45f, 0.3f, 0.18f), 0.2f);
        // The face sits on the right half of the peach, so its depth comes from that half's centre
        // and radii and not from the wider ellipsoid of the crease.
        Face(p, k, Vector2(0.06f, -0.08f), 1.0f, EllipsoidFront(Vector3(0.06f, -0.04f, 0), rad));
    } else if (form == "avocado") {
        const Color flesh = shape.ColourOf("flesh", Color(0.86f, 0.94f, 0.6f));
        const Color pit = shape.ColourOf("pit", Color(0.55f, 0.35f, 0.2f));
        // Skin, then the flesh in front of it, then the pit: half an avocado seen from the cut.
        p.AddAt(k.sphere, Vector3(0, -0.12f, 0.02f), Vector3(0.34f, 0.34f, 0.2f), pal.body, 0.4f);
        p.AddAt(k.sphere, Vector3(0, 0.17f, 0.02f), Vector3(0.24f, 0.28f, 0.18f), pal.body, 0.4f);
        // The flesh is smaller than the skin but further forward: its front is at -0.21 against
        // -0.18, which leaves a rim of skin showing round it. The pit reaches -0.28 and so stands
        // out of the flesh.
        p.AddAt(k.sphere, Vector3(0, -0.12f, -0.03f), Vector3(0.3f, 0.3f, 0.18f), flesh, soft);
        p.AddAt(k.sphere, Vector3(0, 0.17f, -0.03f), Vector3(0.205f, 0.24f, 0.16f), flesh, soft);
        const Vector3 pitC(0, -0.13f, -0.16f), pitR(0.15f, 0.15f, 0.12f);
        p.AddAt(k.sphere, pitC, pitR, pit, 0.6f);
        Face(p, k, Vector2(0, -0.13f), 0.7f, EllipsoidFront(pitC, pitR));
    } else if (form == "cat") {
        const Vector3 c(0, -0.06f, 0), rad(0.48f, 0.38f, 0.34f);
        p.AddAt(k.sphere, c, rad, pal.body, soft);
        for (int side = -1; side <= 1; side += 2) {
            const Vector3 ear(side * 0.27f, 0.3f, 0.0f);
            // A negative angle turns clockwise as seen from the front, so the right ear leans
            // right and the left ear left.
            const Quaternion tilt = glm::angleAxis(-side * 0.35f, Vector3(0, 0, 1));
            p.Add(k.cone, MeshBuilder::TRS(ear, tilt, Vector3(0.13f, 0.2f, 0.1f)), pal.body, soft);
            p.Add(k.cone,
                  MeshBuilder::TRS(ear + Vector3(0, -0.01f, -0.06f), tilt,
                                   Vector3(0.075f, 0.13f, 0.04f)),
                  pal.accent, soft);
            // Whiskers.
            for (int w = -1; w <= 1; ++w) {
                const float x0 = side * 0.2f, y0 = -0.12f + w * 0.035f;
                const Vector3 a(x0, y0, EllipsoidFront(c, rad)(x0, y0) - 0.004f);
                const Vector3 b(side * 0.36f, y0 + w * 0.03f,
                                EllipsoidFront(c, rad)(side * 0.36f, y0) - 0.004f);
                p.Add(k.smallCylinder, MeshShapes::Between(a, b, 0.007f), Darker(pal.body, 0.5f),
                      0.0f);
            }
        }
        const auto zAt = EllipsoidFront(c, rad);
        // The built-in smile is turned off because the cat gets a mouth of its own below.
        Face(p, k, Vector2(0, -0.04f), 1.0f, zAt, pal.accent, false);
        p.AddAt(k.smallSphere, Vector3(0, -0.08f, zAt(0, -0.08f) - 0.01f),
                Vector3(0.028f, 0.02f, 0.015f), Darker(pal.accent, 0.1f), 0.5f);
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vector3> arc;
            for (int i = 0; i <= 6; ++i) {
                // Half a turn through the bottom of a small circle. The circles are 0.03 in radius
                // and centred 0.03 to each side, so the two curves meet at x = 0, under the nose.
                const float a = Mathf::PI * (1.0f + i / 6.0f);
                const float x = side * 0.03f + std::cos(a) * 0.03f,
                            y = -0.11f + std::sin(a) * 0.03f;
                arc.emplace_back(x, y, zAt(x, y) - 0.005f);
            }
            p.Add(MeshShapes::Tube(arc, 0.008f, 5), Matrix4(1.0f), kInk, 0.1f);
        }
    } else if (form == "bear") {
        const float jelly = 0.85f;
        const Vector3 head(0, 0.2f, 0), headR(0.22f, 0.2f, 0.18f);
        p.AddAt(k.sphere, head, headR, pal.body, jelly);
        for (int side = -1; side <= 1; side += 2) {
            p.AddAt(k.sphere, Vector3(side * 0.17f, 0.36f, 0.02f), Vector3(0.08f, 0.08f, 0.07f),
                    pal.body, jelly);
            // The body is made of overlapping balls with one colour and gloss, so the joins
            // between head, ears, arms, legs and belly don't stand out. The gloss is far above the
            // other squishies' to look like jelly.
            p.AddAt(k.sphere, Vector3(side * 0.22f, -0.1f, -0.01f), Vector3(0.08f, 0.12f, 0.08f),
                    pal.body, jelly);
            p.AddAt(k.sphere, Vector3(side * 0.13f, -0.36f, -0.01f), Vector3(0.1f, 0.09f, 0.09f),
                    pal.body, jelly);
        }
        p.AddAt(k.sphere, Vector3(0, -0.16f, 0.01f), Vector3(0.22f, 0.24f, 0.17f), pal.body, jelly);
        const Vector3 muzzle(0, 0.13f, -0.14f), muzzleR(0.09f, 0.065f, 0.05f);
        p.AddAt(k.sphere, muzzle, muzzleR, pal.accent, 0.4f);
        p.AddAt(k.smallSphere, Vector3(0, 0.155f, -0.19f), Vector3(0.03f, 0.022f, 0.015f), kInk,
                0.9f);
        p.AddAt(k.sphere, Vector3(0, -0.17f, -0.13f), Vector3(0.12f, 0.13f, 0.05f),
                Lighter(pal.accent, 0.0f), 0.4f);
        Face(p, k, Vector2(0, 0.22f), 0.62f, EllipsoidFront(head, headR), kBlush, false);
    } else if (form == "whale") {
        const Vector3 c(0.06f, -0.02f, 0), rad(0.4f, 0.27f, 0.25f);
        p.AddAt(k.sphere, c, rad, pal.body, 0.5f);
        p.AddAt(k.sphere, Vector3(0.08f, -0.13f, -0.06f), Vector3(0.3f, 0.13f, 0.2f), pal.accent,
                0.4f);
        // Tail and flukes.
        p.Add(k.sphere,
              MeshBuilder::TRS(Vector3(-0.34f, 0.04f, 0), glm::angleAxis(0.5f, Vector3(0, 0, 1)),
                               Vector3(0.13f, 0.08f, 0.08f)),
              pal.body, 0.5f);
        for (int side = -1; side <= 1; side += 2)
            p.Add(k.sphere,
                  MeshBuilder::TRS(Vector3(-0.44f, 0.14f + side * 0.05f, 0),
                                   glm::angleAxis(side * 0.8f, Vector3(0, 0, 1)),
                                   Vector3(0.1f, 0.045f, 0.04f)),
                  pal.body, 0.5f);
        p.Add(
            k.sphere,
            MeshBuilder::TRS(Vector3(0.0f, -0.2f, -0.12f), glm::angleAxis(-0.5f, Vector3(0, 0, 1)),
                             Vector3(0.1f, 0.04f, 0.04f)),
            Darker(pal.body, 0.15f), 0.4f);
        const auto zAt = EllipsoidFront(c, rad);
        Lcg rng(SeedOf(shape));
        for (int i = 0; i < 14; ++i) {
            const float x = rng.Range(-0.25f, 0.3f), y = rng.Range(0.02f, 0.2f);
            // Keeps the speckles clear of the face, which is placed at x 0.22 and height -0.02 and
            // reaches into this corner. Skipped ones aren't replaced, so up to 14 appear.
            if (x > 0.12f && y < 0.1f) continue;
            p.AddAt(k.smallSphere, Vector3(x, y, zAt(x, y) + 0.002f),
                    Vector3(rng.Range(0.01f, 0.02f)), pal.glitter, 0.8f);
        }
        // A spout of water drops.
        for (int i = 0; i < 4; ++i)
            p.AddAt(k.smallSphere,
                    Vector3(0.12f + (i - 1.5f) * 0.05f, 0.33f + (i % 2) * 0.04f, -0.02f),
                    Vector3(0.03f), Lighter(pal.accent, 0.4f), 0.8f);
        Face(p, k, Vector2(0.22f, -0.02f), 0.7f, zAt);
    } else {  // bun
        // The bun is also what a form not named above turns into, so a new form shows up as a bun
        // until it has a branch.
        const Vector3 c(0, -0.06f, 0), rad(0.48f, 0.36f, 0.34f);
        p.AddAt(k.sphere, c, rad, pal.body, soft);
        // A swirl of cream on top.
        p.AddAt(k.sphere, Vector3(0, 0.18f, 0.02f), Vector3(0.36f, 0.14f, 0.26f), pal.accent, 0.5f);
        p.AddAt(k.sphere, Vector3(0.02f, 0.28f, 0.02f), Vector3(0.2f, 0.09f, 0.15f), pal.accent,
                0.5f);
        Face(p, k, Vector2(0, -0.12f), 1.0f, EllipsoidFront(c, rad));
    }
}

// ---------------------------------------------------------------------------------------------
// Balls.

void Ball(Parts& p, const Kit& k, const Shape& shape, const Palette& pal) {
    // The counts choose the sort of ball: over 60 spikes a puffer, 1 to 60 a ball with cones, none
    // a smooth ball. Spikes win, so stripes have an effect on a smooth ball alone.
    const int spikes = std::clamp(shape.CountOf("spikes"), 0, 300);
    const int stripes = std::clamp(shape.CountOf("stripes"), 0, 6);
    if (spikes > 60) {
        // A puffer: a core with soft strands, each ending in a bead of the accent colour.
        const float core = 0.33f;
        p.AddAt(k.sphere, Vector3(0.0f), Vector3(core), pal.body, 0.3f);
        for (const Vector3& d : SpherePoints(spikes)) {
            p.Add(k.smallCylinder,
                  MeshShapes::Between(d * (core * 0.9f), d * (core + 0.1f), 0.022f),
                  Lighter(pal.body, 0.15f), 0.2f);
            p.AddAt(k.smallSphere, d * (core + 0.11f), Vector3(0.032f), pal.accent, 0.6f);
        }
        return;
    }
    if (spikes > 0) {
        const float core = 0.38f;
        p.AddAt(k.sphere, Vector3(0.0f), Vector3(core), pal.body, 0.35f);
        for (const Vector3& d : SpherePoints(spikes))
            p.Add(k.cone, MeshShapes::Aimed(d * (core + 0.035f), d, Vector3(0.07f, 0.15f, 0.07f)),
                  Lighter(pal.body, 0.12f), 0.35f);
        return;
    }
    const float R = 0.45f;
    // Finer than the kit's spheres because the marbling is stored per vertex: on a coarse grid the
    // swirls would turn to blotches.
    Mesh sphere = MeshBuilder::Sphere(R, 40, 26);
    sphere.colors.assign(sphere.vertices.size(), pal.body);
    if (stripes == 0 && pal.hasAccent && Luma(pal.body) > 0.2f) {
        // Marbled: a smooth swirl between the two colours.
        for (size_t i = 0; i < sphere.vertices.size(); ++i) {
            const Vector3 q = sphere.vertices[i] / R;
            const float w = std::sin(4.0f * q.x + 2.5f * std::sin(3.0f * q.y) + 1.7f * q.z) *
                            std::sin(3.0f * q.y - 2.0f * q.z + 1.0f);
            // The product of sines lies between -1 and 1. After scaling and clamping, values up to
            // about -0.17 are pure body colour and those from about 0.67 pure accent, with a blend
            // in between, so the body keeps the larger share of the range.
            sphere.colors[i] = Color::Lerp(pal.body, pal.accent, Mathf::Clamp01(w * 1.2f + 0.2f));
        }
    }
    // The tint is white because the colours already sit on the sphere's own vertices.
    p.Add(sphere, Matrix4(1.0f), Color::White(), 0.7f);
    if (stripes == 0 && pal.hasAccent && Luma(pal.body) <= 0.2f) {
        // A dark ball is speckled like a night sky.
        Lcg rng(SeedOf(shape));
        for (const Vector3& d : SpherePoints(70)) {
            // The nudge breaks up the regular spiral. It also moves the point off the sphere, so
            // the result is brought back to length 1 before it is scaled to the surface.
            const Vector3 j =
                glm::normalize(d + Vector3(rng.Range(-0.1f, 0.1f), rng.Range(-0.1f, 0.1f),
                                           rng.Range(-0.1f, 0.1f)));
            p.AddAt(k.gem, j * R, Vector3(rng.Range(0.008f, 0.018f)), pal.accent, 1.0f);
        }
        p.Add(MeshBuilder::Torus(R, 0.02f, 48, 8),
              MeshShapes::Aimed(Vector3(0.0f), glm::normalize(Vector3(0.3f, 1.0f, -0.5f))),
              Lighter(pal.accent, 0.0f), 0.9f);
    }
    for (int i = 0; i < stripes; ++i) {
        // Bands around the ball, turned so each crosses the front.
        const float a = Mathf::PI * (i + 0.5f) / stripes;
        const Vector3 axis = glm::normalize(Vector3(std::cos(a), 0.55f, std::sin(a) * 0.8f - 0.3f));
        p.Add(MeshBuilder::Torus(R, 0.035f, 48, 8),
              MeshShapes::Aimed(Vector3(0.0f), axis, Vector3(1.0f, 0.9f, 1.0f)), pal.accent, 0.7f);
    }
}

// ---------------------------------------------------------------------------------------------
// Twist loops, rings, snakes.

void Loop(Parts& p, const Shape& shape, const Palette& pal) {
    // At least 3 segments are needed for a recognisable loop. An even count keeps the two colours
    // alternating across the join; with an odd one the first and last segments are both
    // body-coloured neighbours.
    const int segments = std::clamp(shape.CountOf("segments", 18), 3, 60);
    // A trefoil knot, flattened towards the desk: a closed loop of clicking segments.
    auto at = [](float t) {
        return Vector3(std::sin(t) + 2.0f * std::sin(2.0f * t),
                       std::cos(t) - 2.0f * std::cos(2.0f * t), -0.9f * std::sin(3.0f * t)) *
               0.14f;
    };
    const float gap = 0.1f;
    for (int s = 0; s < segments; ++s) {
        std::vector<Vector3> path;
        for (int i = 0; i <= 8; ++i) {
            // Each segment covers the middle 90% of its share of the curve and leaves the rest as
            // a gap, split between both ends. With 18 segments a share is 20 degrees of the
            // parameter, of which 18 are drawn.
            const float u = (s + gap * 0.5f + (1.0f - gap) * i / 8.0f) / segments;
            path.push_back(at(u * kTau));
        }
        p.Add(MeshShapes::Tube(path, 0.052f, 10), Matrix4(1.0f), s % 2 == 0 ? pal.body : pal.accent,
              0.55f);
    }
}

void Rings(Parts& p, const Shape& shape, const Palette& pal) {
    const int n = std::clamp(shape.CountOf("rings", 3), 1, 12);
    // Up to five rings keep the full height of 0.13; from six on they get thinner so that the
    // stack doesn't outgrow its width. Twelve rings are 0.0625 high each.
    const float h = std::min(0.13f, 0.75f / n), gap = h * 0.18f;
    const float outer = 0.36f, inner = 0.24f;
    const Mesh ring = MeshShapes::Ring(outer, inner, h, 40);
    // The lining is 0.003 narrower than the hole, since at the same radius it would flicker
    // against the ring's own inner surface.
    const Mesh innerWall = MeshShapes::Wall(inner - 0.003f, h * 0.9f, 40, true);
    const Mesh groove = MeshBuilder::Torus(outer, 0.012f, 40, 6);
    // A stack along a tilted axis, so the holes and the stacked edges both show.
    const Quaternion tilt =
        glm::angleAxis(0.35f, Vector3(0, 0, 1)) * glm::angleAxis(-1.0f, Vector3(1, 0, 0));
    const float total = n * h + (n - 1) * gap;
    for (int i = 0; i < n; ++i) {
        // Ring centres run from half a ring above the bottom to half a ring below the top, so the
        // stack is centred on the origin. Three rings of 0.13 with gaps of 0.0234 are 0.4368 high
        // in all.
        const Vector3 c = tilt * Vector3(0, -total * 0.5f + h * 0.5f + i * (h + gap), 0);
        const Color col = i % 2 == 0 ? pal.body : Color::Lerp(pal.body, pal.accent, 0.25f);
        p.Add(ring, MeshBuilder::TRS(c, tilt), col, 0.9f);
        p.Add(innerWall, MeshBuilder::TRS(c, tilt), pal.accent, 0.5f);
        p.Add(groove, MeshBuilder::TRS(c, tilt), pal.accent, 0.6f);
    }
}

void Snake(Parts& p, const Shape& shape, const Palette& pal) {
    const int n = std::clamp(shape.CountOf("segments", 24), 4, 96);
    // The wedges of a twist snake, laid along a wave: alternately pointing up and down, so the
    // front shows a zigzag band of the two colours.
    const float w = 0.6f / std::sqrt(static_cast<float>(n + 1));
    const float length = (n + 1) * w;
    const float waves = n <= 30 ? 1.5f : 2.5f;
    // Amplitude that makes the wave as long as the snake.
    auto waveLength = [&](float amp) {
        float len = 0.0f;
        Vector2 prev(-0.5f, 0.0f);
        for (int i = 1; i <= 200; ++i) {
            const float x = -0.5f + i / 200.0f;
            const Vector2 q(x, amp * std::sin(kTau * waves * (x + 0.5f)));
            len += glm::length(q - prev);
            prev = q;
        }
        return len;
    };
    // The answer lies between these bounds for the allowed counts: a flat wave has length 1, below
    // the 1.34 of the shortest snake, and an amplitude of 1.5 gives a wave of at least 9, above
    // the longest. Widening the count range means checking this again.
    float lo = 0.0f, hi = 1.5f;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (waveLength(mid) < length ? lo : hi) = mid;
    }
    const float amp = lo;
    // The wave sampled by arc length.
    std::vector<Vector2> pts;
    std::vector<float> dist;
    for (int i = 0; i <= 600; ++i) {
        const float x = -0.5f + i / 600.0f;
        pts.emplace_back(x, amp * std::sin(kTau * waves * (x + 0.5f)));
        // A running total of the length so far, one entry per point. It never falls, which the
        // binary search in sample requires.
        dist.push_back(i == 0 ? 0.0f : dist.back() + glm::length(pts.back() - pts[pts.size() - 2]));
    }
    auto sample = [&](float s, Vector2& pos, Vector2& normal) {
        // Finds the point at distance s along the wave by interpolating between the two samples
        // around it, and the normal to the left of the direction of travel. Distances past either
        // end are clamped to it.
        s = std::clamp(s, 0.0f, dist.back());
        const size_t j = std::min<size_t>(
            std::lower_bound(dist.begin(), dist.end(), s) - dist.begin(), pts.size() - 1);
        const size_t i = j == 0 ? 0 : j - 1;
        // At s = 0 both indices are 0 and the span would be 0; the floor avoids dividing by it and
        // the first point comes back.
        const float span = std::max(dist[j] - dist[i], 1e-6f);
        pos = pts[i] + (pts[j] - pts[i]) * ((s - dist[i]) / span);
        const Vector2 d = glm::normalize(pts[std::min(j + 1, pts.size() - 1)] - pts[i]);
        normal = Vector2(-d.y, d.x);
    };
    const float half = std::max(w * 0.55f, 0.045f);
    // The search measured the wave with 200 pieces and this table uses 600, so their lengths
    // differ slightly. The factor spreads the wedges over the table's length, and the last one
    // ends right at the wave's end.
    const float scale = dist.back() / length;
    for (int i = 0; i < n; ++i) {
        Vector2 a, b, c, na, nb, nc;
        sample(i * w * scale, a, na);
        sample((i + 1) * w * scale, b, nb);
        sample((i + 2) * w * scale, c, nc);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The base spans two steps on one side and the tip is at the middle step on the other. The
        // next wedge starts one step later with the sides swapped, so the two interlock. The swap
        // also reverses the order round the triangle, so Extrude is given both directions.
        std::vector<Vector2> tri = {a + na * side * half, c + nc * side * half,
                                    b - nb * side * half};
        // A hair smaller than its slot, so the seams between wedges show.
        const Vector2 mid = (tri[0] + tri[1] + tri[2]) / 3.0f;
        for (Vector2& q : tri) q = mid + (q - mid) * 0.93f;
        p.Add(MeshShapes::Extrude(tri, 0.16f, 0.012f, 1), Matrix4(1.0f),
              i % 2 == 0 ? pal.body : pal.accent, 0.6f);
    }
}

// Centres both meshes on the origin and scales them to the model box.
void Normalise(Mesh& body, Mesh* glass) {
    Bounds b;
    bool first = true;
    auto take = [&](const Mesh& m) {
        for (const Vector3& v : m.vertices) {
            if (first) {
                // Starts the box at the first vertex, so that a default centre at the origin isn't
                // counted as part of the model.
                b.center = v;
                first = false;
            }
            b.Encapsulate(v);
        }
    };
    take(body);
    if (glass) take(*glass);
    const Vector3 size = b.size();
    // The small floor avoids a division by zero for a mesh without extent.
    const float k = ToyModelBuilder::MODEL_SIZE / std::max({size.x, size.y, size.z, 1e-6f});
    auto apply = [&](Mesh& m) {
        for (Vector3& v : m.vertices) v = (v - b.center) * k;
        m.MarkChanged();
    };
    apply(body);
    if (glass) apply(*glass);
}
}  // namespace

// What a kind function gets to work with: two part lists to fill and the shared inputs. Kit, shape
// and palette are references to objects that live in BuildMeshes or with its caller, so a workshop
// mustn't be kept after the model function returns.
struct ToyModelBuilder::Workshop {
    Parts body, glass;
    const Kit& kit;
    const Shape& shape;
    const Palette& pal;
};

// These wrappers give the builders above the one signature that the ToyKinds rows need and pass on
// just what each builder uses. The leading :: picks the builder outside ToyModels; without it the
// name would find the wrapper itself.
void ToyModels::Spinner(ToyModelBuilder::Workshop& w) {
    ::Spinner(w.body, w.kit, w.shape, w.pal);
}
void ToyModels::Cube(ToyModelBuilder::Workshop& w) {
    ::Cube(w.body, w.kit, w.shape, w.pal);
}
void ToyModels::Popit(ToyModelBuilder::Workshop& w) {
    ::Popit(w.body, w.kit, w.shape, w.pal);
}
// The one wrapper that passes on the glass list, so the other kinds come out without a glass mesh.
void ToyModels::Slime(ToyModelBuilder::Workshop& w) {
    ::Slime(w.body, w.glass, w.kit, w.shape, w.pal);
}
void ToyModels::Squishy(ToyModelBuilder::Workshop& w) {
    ::Squishy(w.body, w.kit, w.shape, w.pal);
}
void ToyModels::Ball(ToyModelBuilder::Workshop& w) {
    ::Ball(w.body, w.kit, w.shape, w.pal);
}
void ToyModels::Loop(ToyModelBuilder::Workshop& w) {
    ::Loop(w.body, w.shape, w.pal);
}
void ToyModels::Rings(ToyModelBuilder::Workshop& w) {
    ::Rings(w.body, w.shape, w.pal);
}
void ToyModels::Snake(ToyModelBuilder::Workshop& w) {
    ::Snake(w.body, w.shape, w.pal);
}

// Builds a new pair of meshes on each call; scene code should go through SharedMeshes to reuse
// them. The model function must add at least one part to the body, because the body mesh is used
// below without a check, while glass may stay empty.
ToyModelBuilder::Meshes ToyModelBuilder::BuildMeshes(const Shape& shape) {
    const Kit kit;
    const Palette pal(shape);
    const ToyKinds::Row& row = ToyKinds::Of(shape.kind);
    Workshop w{{}, {}, kit, shape, pal};
    row.model(w);
    Parts& body = w.body;
    Parts& glass = w.glass;
    const std::string kind = row.name;

    Meshes out;
    out.body = body.Build(kind);
    if (!glass.empty()) out.glass = glass.Build(kind + " glass");
    Normalise(*out.body, out.glass.get());
    BakeGloss(*out.body, body.gloss(), false);
    if (out.glass) BakeGloss(*out.glass, glass.gloss(), true);
    // Normalise marked the meshes before the highlights changed their colours, so they are marked
    // again here.
    out.body->MarkChanged();
    if (out.glass) out.glass->MarkChanged();
    return out;
}

// White, because the part colours and the highlights are already in the vertices.
std::shared_ptr<Material> ToyModelBuilder::BodyMaterial() {
    auto m = std::make_shared<Material>(Color::White());
    m->name = "ToyBody";
    return m;
}

// Blending is what makes the alpha that BakeGloss kept on the glass show. An opaque material here
// would hide the slime.
std::shared_ptr<Material> ToyModelBuilder::GlassMaterial() {
    auto m = std::make_shared<Material>(Color::White(), BlendMode::Transparent);
    m->name = "ToyGlass";
    m->renderQueue = 1;
    return m;
}

ToyModelBuilder::Meshes ToyModelBuilder::SharedMeshes(Engine& engine, const Shape& shape) {
    // Keyed by everything a model is built from, exactly: two looks share meshes only when
    // they would build the same ones.
    std::string key =
        "Meshes/Toys/" + std::string(ToyKinds::Of(shape.kind).name) + "/" + shape.form;
    for (const auto& [name, c] : shape.colours)
        key += "/" + name + "=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
               std::to_string(c.b) + "," + std::to_string(c.a);
    for (const auto& [name, n] : shape.counts) key += "/" + name + "#" + std::to_string(n);
    // The returned struct is a copy, but its pointers lead to the cached meshes: changing a vertex
    // or colour through them changes every toy that shares the look.
    return *engine.resources().LoadOrMake<Meshes>(
        key, [&] { return std::make_shared<Meshes>(BuildMeshes(shape)); });
}

// Glass becomes a child object with a renderer of its own, since it needs another material than
// the body. As a child of the model it moves with it. The meshes are shared between toys, but each
// call makes new materials, so one toy's can be changed alone.
SceneObject* ToyModelBuilder::Build(Scene& scene, const Shape& shape, Transform* parent) {
    const Meshes meshes = SharedMeshes(scene.engine(), shape);
    SceneObject* model = scene.CreateObject(MODEL_NAME, parent);
    auto* body = model->AddComponent<MeshRenderer>();
    body->mesh = meshes.body;
    body->sharedMaterial = BodyMaterial();
    if (meshes.glass) {
        SceneObject* g = scene.CreateObject("Glass", model->transform());
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = meshes.glass;
        r->sharedMaterial = GlassMaterial();
    }
    return model;
}

SceneObject* ToyModelBuilder::AttachTo(SceneObject& toy) {
    // A second call finds the model from the first and returns it, so a toy doesn't end up with
    // two. For the same reason a look changed later has no effect until the old model is gone.
    if (Transform* existing = toy.transform()->Find(MODEL_NAME)) return existing->gameObject();
    const auto* look = toy.GetComponent<CatalogueBuilder::Look>();
    if (!look) return nullptr;
    return Build(*toy.scene(), look->m_shape, toy.transform());
}
