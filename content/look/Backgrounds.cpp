/*
 * Builds the room behind the game in a normal and a VIP look, and the animated hand for the
 * tutorial. Both looks follow one path: painted pictures go onto flat unlit quads for floor and
 * rug, standing pieces are gathered in one MeshBuilder and turned into a single mesh, and a
 * RoomAtmosphere sets fog and ambient colour. Height above the floor runs towards negative z
 * throughout. The hand is a mesh with an inside-out copy as its rim, both moved by one looping
 * clip.
 */
#include "content/look/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/look/MeshShapes.h"
#include "content/look/ParticleSprites.h"
#include "content/look/PixelPainter.h"
#include "content/look/RoomAtmosphere.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace {
constexpr float kTau = Mathf::PI * 2.0f;

// A repeatable hash noise in [0, 1) for plank colours and joints.
float Hash(float x) {
    // Depends on x alone, so a plank gets the same colour and joints in whichever pixel asks and
    // whenever the tile is painted.
    const float s = std::sin(x * 127.1f + 311.7f) * 43758.5453f;
    return s - std::floor(s);
}

// Signed distance to a box centred on the origin, with half as its half-size and r as its corner
// radius. Inside it is negative: at the centre of a 5.45 x 8.45 half-size box it is -5.45, the way
// to the nearest side.
float RoundedBoxDistance(Vector2 p, Vector2 half, float r) {
    const Vector2 d = glm::abs(p) - half + Vector2(r);
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

// A rug of w x h world units painted into a square picture (stretched back onto its quad):
// distances are taken in world units, so its bands keep their widths on both axes.
std::shared_ptr<Texture2D> RugTexture(int size, float w, float h, Color body, Color band,
                                      Color line, Color centre) {
    PixelPainter p(size);
    auto world = [=](Vector2 q) { return Vector2((q.x - 0.5f) * w, (q.y - 0.5f) * h); };
    const float unit = 1.0f / std::max(w, h);  // picture units per world unit along the long side
    auto fill = [&](float inset, float radius, Color c) {
        p.Fill(
            [=](Vector2 q) {
                return RoundedBoxDistance(world(q), Vector2(w, h) * 0.5f - Vector2(inset), radius) *
                       unit;
            },
            c);
    };
    fill(0.05f, 1.1f, band);
    fill(0.75f, 0.7f, body);
    fill(0.95f, 0.55f, line);
    fill(1.1f, 0.45f, body);
    // A soft medallion in the middle, mostly hidden by the desk but peeking out at the ends.
    p.Fill(
        [=](Vector2 q) {
            // An ellipse with half-axes 0.36w and 0.4h, 3.96 by 6.8 on an 11 x 17 rug. The value
            // is zero exactly on its edge and only an approximate distance elsewhere, which still
            // gives the right side of the outline.
            return (glm::length(world(q) / Vector2(w * 0.36f, h * 0.4f)) - 1.0f) * w * 0.36f * unit;
        },
        centre);
    return p.ToTexture();
}

// tiles is how often the picture repeats across the quad on each axis, so a value above 1 needs a
// picture whose opposite edges match. Turning lit off shows the painted colours without the
// scene's lighting.
std::shared_ptr<Material> Unlit(std::shared_ptr<Texture2D> texture, Vector2 tiles,
                                BlendMode blend) {
    auto m = std::make_shared<Material>(Color::White(), blend);
    m->mainTexture = std::move(texture);
    m->mainTextureScale = tiles;
    m->lit = false;
    return m;
}

// Makes a quad as a child of holder, so it moves with the holder. z is local, and a more negative
// value lies nearer the viewer: the rug at -0.05 covers the floor at 0 without the two sharing a
// plane.
SceneObject* Surface(SceneObject& holder, const std::string& name, Vector2 size, float z,
                     std::shared_ptr<Material> material) {
    SceneObject* o = holder.scene()->CreateObject(name, holder.transform());
    o->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, z));
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder().Add(MeshBuilder::Quad(size.x, size.y)).Build(name);
    r->sharedMaterial = std::move(material);
    return o;
}

// Things standing on the floor, seen from above; merged into one lit mesh.
void AddPlant(MeshBuilder& b, Vector3 at, float s) {
    b.Add(MeshShapes::Frustum(0.55f * s, 0.7f * s, 0.5f * s, 24),
          MeshShapes::Aimed(at, Vector3(0, 0, -1)), Color(0.78f, 0.45f, 0.3f));
    b.Add(MeshBuilder::Cylinder(0.6f * s, 0.05f * s, 24),
          MeshShapes::Aimed(at + Vector3(0, 0, -0.27f * s), Vector3(0, 0, -1)),
          Color(0.35f, 0.24f, 0.16f));
    for (int i = 0; i < 9; ++i) {
        // Nine leaves 40 degrees apart, each a flattened sphere turned by the same angle so that
        // its long axis points away from the pot. With an odd count the last leaf and the first
        // are both the lighter green.
        const float a = kTau * i / 9.0f + 0.3f;
        const Vector3 d(std::cos(a), std::sin(a), 0.0f);
        b.Add(MeshBuilder::Sphere(1.0f, 12, 8),
              MeshBuilder::TRS(at + d * (0.55f * s) + Vector3(0, 0, -0.4f * s),
                               glm::angleAxis(a, Vector3(0, 0, 1)),
                               Vector3(0.62f * s, 0.22f * s, 0.08f * s)),
              i % 2 ? Color(0.3f, 0.62f, 0.32f) : Color(0.4f, 0.72f, 0.36f));
    }
}

void AddPouf(MeshBuilder& b, Vector3 at, float s, Color c) {
    b.Add(MeshBuilder::Cylinder(0.9f * s, 0.5f * s, 32), MeshShapes::Aimed(at, Vector3(0, 0, -1)),
          c);
    b.Add(MeshBuilder::Torus(0.85f * s, 0.16f * s, 32, 10),
          MeshShapes::Aimed(at + Vector3(0, 0, -0.25f * s), Vector3(0, 0, -1)),
          Color::Lerp(c, Color::White(), 0.15f));
    b.Add(MeshBuilder::Sphere(0.12f * s, 10, 8), at + Vector3(0, 0, -0.32f * s),
          Color::Lerp(c, Color::Black(), 0.3f));
}

void AddToyBox(MeshBuilder& b, Vector3 at, float s, float turn) {
    // The lid and toys have their offsets turned by q as well, so they keep their places on the
    // box at any turn. Adding a part without q would leave it behind when the box rotates.
    const Quaternion q = glm::angleAxis(turn, Vector3(0, 0, 1));
    b.Add(MeshBuilder::RoundedBox(Vector3(1.6f, 1.1f, 0.8f) * s, 0.1f * s, 3),
          MeshBuilder::TRS(at, q), Color(0.95f, 0.62f, 0.35f));
    b.Add(MeshBuilder::RoundedBox(Vector3(1.7f, 1.2f, 0.1f) * s, 0.05f * s, 2),
          MeshBuilder::TRS(at + q * Vector3(0, 0, -0.42f * s), q), Color(0.98f, 0.82f, 0.45f));
    b.Add(MeshBuilder::Sphere(0.22f * s, 14, 10), at + q * Vector3(0.3f * s, 0.1f * s, -0.6f * s),
          Color(0.3f, 0.6f, 0.95f));
    b.Add(MeshBuilder::Sphere(0.16f * s, 14, 10),
          at + q * Vector3(-0.35f * s, -0.1f * s, -0.55f * s), Color(0.95f, 0.35f, 0.45f));
}

void AddVase(MeshBuilder& b, Vector3 at, float s) {
    const Color gold(0.92f, 0.72f, 0.3f);
    b.Add(MeshBuilder::Cylinder(0.5f * s, 0.6f * s, 28), MeshShapes::Aimed(at, Vector3(0, 0, -1)),
          gold);
    b.Add(MeshBuilder::Torus(0.5f * s, 0.08f * s, 28, 8),
          MeshShapes::Aimed(at + Vector3(0, 0, -0.3f * s), Vector3(0, 0, -1)),
          Color(1.0f, 0.86f, 0.5f));
    for (int i = 0; i < 6; ++i) {
        // Six blooms sit 60 degrees apart; the even count lets the two colours alternate all the
        // way round.
        const float a = kTau * i / 6.0f;
        b.Add(MeshBuilder::Sphere(0.22f * s, 12, 8),
              at + Vector3(std::cos(a) * 0.28f * s, std::sin(a) * 0.28f * s, -0.42f * s),
              i % 2 ? Color(0.85f, 0.2f, 0.35f) : Color(0.95f, 0.45f, 0.6f));
    }
}

// Call this after the last Add, since it builds the mesh from what b holds at that moment. The
// pieces carry their own colours from Add, so one white material serves them all.
void Furniture(SceneObject& holder, MeshBuilder& b) {
    SceneObject* o = holder.scene()->CreateObject("Furniture", holder.transform());
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = b.Build("Furniture");
    r->sharedMaterial = std::make_shared<Material>(Color::White());
}
}  // namespace

std::shared_ptr<Texture2D> Backgrounds::FloorTexture(int size) {
    PixelPainter p(size);
    constexpr int kPlanks = 6;
    // The tile repeats across the floor, so everything in it wraps: the tile's edges run down
    // the middle of a plank (not along a seam, where the planks either side would differ) and
    // each plank is cut twice along the tile, its two pieces repeating from tile to tile.
    p.Fill([](Vector2) { return -1.0f; },
           [](Vector2 q) {
               // The half-plank shift puts the tile's edges mid-plank: q.x = 0 gives 0.5, plank 0,
               // and q.x = 1 gives 6.5, which the modulo brings back to plank 0 at the same spot.
               const float across = q.x * kPlanks + 0.5f;
               const int plank = static_cast<int>(std::floor(across)) % kPlanks;
               const float u = across - std::floor(across);  // 0..1 across the plank
               const float cutA = Hash(plank + 0.5f);
               // The second cut falls 0.35 to 0.65 of a tile after the first, so neither piece is
               // shorter than 0.35. cutB may pass 1, which does no harm because only its
               // difference from cutA is used.
               const float cutB = cutA + 0.35f + 0.3f * Hash(plank * 5.0f + 1.7f);
               // Subtracting the floor wraps the position round the tile. With cutA at 0.8 and q.y
               // at 0.1, -0.7 becomes 0.3.
               const float a = q.y - cutA - std::floor(q.y - cutA);  // 0..1 from cut A on
               const int piece = a < cutB - cutA ? 0 : 1;
               const float toCut =
                   std::min({a, 1.0f - a, std::fabs(a - (cutB - cutA))});  // nearest joint
               const float tone = Hash(plank * 7.0f + piece * 3.0f) * 0.14f - 0.07f;
               Color c(0.74f + tone, 0.55f + tone * 0.9f, 0.37f + tone * 0.7f);
               // The wobble along q.y makes two whole cycles per tile, so the grain meets itself
               // at the top and bottom edges. A fractional count would show as a line there.
               const float grain = std::sin(u * 38.0f + 5.0f * std::sin(q.y * kTau * 2.0f + plank) +
                                            plank * 2.0f + piece * 1.3f);
               const float k = 0.94f + 0.05f * grain;
               c = Color(c.r * k, c.g * k, c.b * k);
               // Dark seams between planks and at the joints, about a pixel wide at 256.
               const float seam = std::min(std::min(u, 1.0f - u) / kPlanks, toCut);
               // The dark share falls from 1 on the seam to 0.4 at the 0.006 limit; at 0.003 it is
               // 0.7.
               if (seam < 0.006f)
                   c = Color::Lerp(c, Color(0.36f, 0.24f, 0.15f), 1.0f - seam / 0.006f * 0.6f);
               return c;
           });
    auto t = p.ToTexture();
    t->name = "Floor";
    return t;
}

std::shared_ptr<Texture2D> Backgrounds::VipCarpetTexture(int size) {
    PixelPainter p(size);
    const Color gold(0.86f, 0.66f, 0.28f);
    p.Fill([](Vector2) { return -1.0f; },
           [&](Vector2 q) {
               // Velvet: a soft sheen across the tile.
               const float sheen = 0.5f + 0.5f * std::sin(q.x * kTau) * std::sin(q.y * kTau);
               Color c(0.3f + 0.05f * sheen, 0.07f + 0.02f * sheen, 0.25f + 0.05f * sheen);
               // A diamond lattice of gold threads, two diamonds per tile.
               const float a = q.x + q.y, b = q.x - q.y;
               // Threads run wherever x + y or x - y is a multiple of 0.5. For q = (0.5, 0.1), a
               // is 0.6 and lies 0.1 from the thread at 0.5. Moving by a whole tile shifts a * 2
               // by 2, so the lattice repeats without a break.
               const float da = std::fabs(a * 2.0f - std::round(a * 2.0f)) * 0.5f;
               const float db = std::fabs(b * 2.0f - std::round(b * 2.0f)) * 0.5f;
               const float d = std::min(da, db);
               if (d < 0.008f) c = Color::Lerp(c, gold, 1.0f - d / 0.008f * 0.5f);
               return c;
           });
    // A gold bead in each diamond.
    for (const Vector2 c : {Vector2(0.5f, 0.0f), Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f),
                            Vector2(0.5f, 1.0f), Vector2(0.25f, 0.25f), Vector2(0.75f, 0.75f),
                            Vector2(0.25f, 0.75f), Vector2(0.75f, 0.25f)}) {
        // The listed points are places where two threads cross. Those on the tile's border come in
        // opposite pairs, such as (0.5, 0) and (0.5, 1), so half-beads join up when the tile
        // repeats; the four inner ones are larger and brighter.
        const bool centre = c.x == 0.25f || c.x == 0.75f;
        p.Circle(c, centre ? 0.03f : 0.022f, centre ? Color(0.95f, 0.78f, 0.4f) : gold);
    }
    auto t = p.ToTexture();
    t->name = "VipCarpet";
    return t;
}

// Adds to holder without clearing it, so a second call on the same holder would stack another
// floor, rug and set of furniture. A floor tile covers 7 x 7 world units, making a plank about
// 1.17 wide.
void Backgrounds::BuildNormal(SceneObject& holder) {
    Engine& engine = holder.engine();
    Surface(holder, "Floor", Vector2(FLOOR_WIDTH, FLOOR_HEIGHT), 0.0f,
            Unlit(PixelPainter::PaintOnce(engine, "Floor", 256, [] { return FloorTexture(256); }),
                  Vector2(FLOOR_WIDTH / 7.0f, FLOOR_HEIGHT / 7.0f), BlendMode::Opaque));
    // The quad's size and the one given to RugTexture must agree; otherwise the bands would be
    // stretched unevenly. The blend is transparent because the rug's outline has rounded corners
    // and stops short of the picture's edge.
    Surface(holder, "Rug", Vector2(11.0f, 17.0f), -0.05f,
            Unlit(PixelPainter::PaintOnce(engine, "Rug", 256,
                                          [] {
                                              return RugTexture(256, 11.0f, 17.0f,
                                                                Color(0.56f, 0.74f, 0.7f),
                                                                Color(0.96f, 0.9f, 0.78f),
                                                                Color(0.88f, 0.56f, 0.45f),
                                                                Color(0.62f, 0.79f, 0.74f));
                                          }),
                  Vector2(1.0f), BlendMode::Transparent));
    MeshBuilder b;
    AddPlant(b, Vector3(-5.6f, 8.5f, -0.3f), 1.3f);
    AddPlant(b, Vector3(5.8f, -9.0f, -0.3f), 1.1f);
    AddPouf(b, Vector3(5.9f, 7.0f, -0.3f), 1.2f, Color(0.95f, 0.6f, 0.6f));
    AddToyBox(b, Vector3(-6.0f, -7.5f, -0.4f), 1.3f, 0.3f);
    Furniture(holder, b);
    auto* air = holder.AddComponent<RoomAtmosphere>();
    air->m_fogColor = Color(0.8f, 0.72f, 0.62f);
    air->m_fogStart = 14.0f;
    air->m_fogEnd = 48.0f;
    air->m_ambient = Color(0.4f, 0.4f, 0.44f);
}

// Takes the same steps as BuildNormal with its own pictures and colours, then adds the dust. The
// rug's object name matches the normal look's, but its PaintOnce key is "VipRug", because the
// painted picture differs.
void Backgrounds::BuildVip(SceneObject& holder) {
    Engine& engine = holder.engine();
    Surface(holder, "Floor", Vector2(FLOOR_WIDTH, FLOOR_HEIGHT), 0.0f,
            Unlit(PixelPainter::PaintOnce(engine, "VipCarpet", 256,
                                          [] { return VipCarpetTexture(256); }),
                  Vector2(FLOOR_WIDTH / 4.0f, FLOOR_HEIGHT / 4.0f), BlendMode::Opaque));
    Surface(holder, "Rug", Vector2(11.5f, 17.5f), -0.05f,
            Unlit(PixelPainter::PaintOnce(engine, "VipRug", 256,
                                          [] {
                                              return RugTexture(256, 11.5f, 17.5f,
                                                                Color(0.58f, 0.08f, 0.14f),
                                                                Color(0.9f, 0.7f, 0.3f),
                                                                Color(1.0f, 0.85f, 0.45f),
                                                                Color(0.66f, 0.12f, 0.18f));
                                          }),
                  Vector2(1.0f), BlendMode::Transparent));
    MeshBuilder b;
    AddVase(b, Vector3(-5.6f, 8.0f, -0.3f), 1.4f);
    AddVase(b, Vector3(5.7f, -8.6f, -0.3f), 1.4f);
    AddPouf(b, Vector3(5.8f, 7.2f, -0.3f), 1.2f, Color(0.5f, 0.16f, 0.45f));
    AddPouf(b, Vector3(-5.9f, -7.6f, -0.3f), 1.2f, Color(0.5f, 0.16f, 0.45f));
    Furniture(holder, b);

    // Gold dust drifting over the carpet for as long as the VIP look shows.
    SceneObject* dustObj = holder.scene()->CreateObject("GoldDust", holder.transform());
    dustObj->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.0f));
    auto* dust = dustObj->AddComponent<ParticleSystem>();
    dust->looping = true;
    dust->playOnAwake = true;
    dust->duration = 4.0f;
    // Born all over the view and fading in, so the dust is there as soon as the look shows.
    dust->rateOverTime = 40.0f;
    dust->shape = ParticleShape::Box;
    dust->shapeBoxSize = Vector3(15.0f, 26.0f, 0.5f);
    dust->startSpeed = RandomRange(0.3f, 0.9f);
    dust->startLifetime = RandomRange(3.0f, 5.0f);
    dust->startSize = RandomRange(0.25f, 0.55f);
    dust->startColor = ColorRange(Color(1.0f, 0.8f, 0.35f, 0.8f), Color(1.0f, 0.95f, 0.7f, 0.9f));
    // Alpha starts and ends at 0, so specks neither pop in nor vanish abruptly; the white stops
    // leave the gold of startColor unchanged.
    dust->colorOverLifetime = {{0.0f, Color(1, 1, 1, 0)},
                               {0.15f, Color::White()},
                               {0.8f, Color::White()},
                               {1.0f, Color(1, 1, 1, 0)}};
    // At 40 a second and lives of up to 5 seconds, about 200 specks are alive at once, so this cap
    // leaves room. Raising the rate above 60 could reach it.
    dust->maxParticles = 300;
    auto mat = std::make_shared<Material>(Color::White(), BlendMode::Additive);
    mat->mainTexture = PixelPainter::PaintOnce(engine, "Sparkle", ParticleSprites::SIZE,
                                               &ParticleSprites::Sparkle);
    mat->lit = false;
    dust->material = mat;

    auto* air = holder.AddComponent<RoomAtmosphere>();
    air->m_fogColor = Color(0.24f, 0.09f, 0.22f);
    air->m_fogStart = 14.0f;
    air->m_fogEnd = 55.0f;
    air->m_ambient = Color(0.42f, 0.38f, 0.4f);
}

std::shared_ptr<Mesh> Backgrounds::HandMesh(Color glove, Color cuff) {
    MeshBuilder b;
    const Color crease = Color::Lerp(glove, Color(0.55f, 0.6f, 0.75f), 0.35f);
    // Lays a capsule from one point to the other. Adding 2r to the length centres the round ends
    // on the two points, so the index finger's tip reaches -0.09 + 0.085, just below y = 0.
    auto finger = [&](Vector3 from, Vector3 to, float r, Color c) {
        const Vector3 d = to - from;
        b.Add(MeshBuilder::Capsule(r, glm::length(d) + 2.0f * r, 16, 6),
              MeshBuilder::TRS((from + to) * 0.5f, MeshShapes::FromTo(Vector3(0, 1, 0), d)), c);
    };
    // The index finger points up; its tip is the origin.
    finger(Vector3(-0.06f, -0.46f, 0.0f), Vector3(-0.06f, -0.09f, 0.0f), 0.085f, glove);
    // The fist below it: palm, three curled fingers across the front, and the thumb.
    b.Add(MeshBuilder::RoundedBox(Vector3(0.5f, 0.46f, 0.3f), 0.13f, 4),
          MeshBuilder::TRS(Vector3(0.06f, -0.7f, 0.04f)), glove);
    // The curled fingers sit at y = -0.52, -0.65 and -0.78, half sunk into the palm's front face
    // at z = -0.11. The crease colour on the first and third keeps neighbours distinguishable.
    for (int i = 0; i < 3; ++i) {
        const float y = -0.52f - i * 0.13f;
        finger(Vector3(-0.02f, y, -0.14f), Vector3(0.24f, y + 0.01f, -0.12f), 0.068f,
               i % 2 ? glove : crease);
    }
    finger(Vector3(-0.2f, -0.78f, -0.08f), Vector3(-0.1f, -0.55f, -0.16f), 0.075f, glove);
    // The cuff.
    b.Add(MeshBuilder::Cylinder(0.24f, 0.16f, 24), MeshBuilder::TRS(Vector3(0.06f, -0.98f, 0.04f)),
          cuff);
    b.Add(MeshBuilder::Torus(0.24f, 0.05f, 24, 8), MeshBuilder::TRS(Vector3(0.06f, -0.9f, 0.04f)),
          Color::Lerp(cuff, Color::White(), 0.3f));
    return b.Build("Hand");
}

// Works on a copy, so the mesh passed in can go on being drawn as the hand itself. Vertices move
// out along their normals by width, in mesh units; a mesh without normals would keep its size and
// give no rim.
std::shared_ptr<Mesh> Backgrounds::OutlineOf(const Mesh& mesh, float width) {
    auto out = std::make_shared<Mesh>(mesh);
    for (size_t i = 0; i < out->vertices.size() && i < out->normals.size(); ++i) {
        out->vertices[i] += out->normals[i] * width;
        // Reversing the triangles below turns the faces round, so the normals are negated to agree
        // with them.
        out->normals[i] = -out->normals[i];
    }
    // Inside out: only the far side of the shell draws, a rim around the hand.
    for (size_t t = 0; t + 2 < out->triangles.size(); t += 3)
        std::swap(out->triangles[t + 1], out->triangles[t + 2]);
    out->name = mesh.name + " outline";
    out->MarkChanged();
    return out;
}

// The clip sits on tutHand and drives its child by the name "HandModel", so renaming the object
// means changing the clip too. The rim is a child of the model and follows its movement. The clip
// sets position and scale but not rotation, so the tilt below stays.
SceneObject* Backgrounds::BuildTutorialHand(SceneObject& tutHand) {
    Scene& scene = *tutHand.scene();
    SceneObject* model = scene.CreateObject("HandModel", tutHand.transform());
    // Turned a little, as a right hand reaching up would be.
    model->transform()->SetLocalRotation(glm::angleAxis(-0.25f, Vector3(0, 0, 1)));
    auto mesh = HandMesh();
    auto* hand = model->AddComponent<MeshRenderer>();
    hand->mesh = mesh;
    hand->sharedMaterial = std::make_shared<Material>(Color::White());
    SceneObject* rim = scene.CreateObject("Outline", model->transform());
    auto* outline = rim->AddComponent<MeshRenderer>();
    outline->mesh = OutlineOf(*mesh, 0.035f);
    auto dark = std::make_shared<Material>(Color(0.15f, 0.17f, 0.25f));
    dark->lit = false;
    outline->sharedMaterial = dark;

    // Press at the strip, slide up to the desk, let go, and start over.
    auto* anim = tutHand.AddComponent<Animator>();
    Animator::Clip drag;
    drag.duration = 1.8f;
    drag.loop = true;
    drag.sample = [](float t, Animator::Pose& pose) {
        // In seconds: press until 0.2, rest until 0.3, slide until 1.1, hold until 1.35, shrink
        // away until 1.65, then stay hidden until the loop restarts at 1.8.
        const float press = Mathf::Clamp01(t / 0.2f);
        const float travel = Mathf::Clamp01((t - 0.3f) / 0.8f);
        // Eases the slide in and out: a quarter of the time covers about 0.16 of the way, and half
        // the time covers half.
        const float eased = travel * travel * (3.0f - 2.0f * travel);
        const float away = Mathf::Clamp01((t - 1.35f) / 0.3f);
        // A full press shrinks the hand to 0.88, and letting go both undoes that and scales it
        // away. At t = 1.5, away is 0.5 and s is 0.94 * 0.5 = 0.47. The mesh's origin is at the
        // fingertip, so the shrinking closes in on the point being touched.
        const float s = (1.0f - 0.12f * press * (1.0f - away)) * (1.0f - away);
        pose.SetPosition("HandModel", Vector3(0.15f * eased, 2.4f * eased, 0.0f));
        // The lower limit keeps the scale from reaching zero, which would leave a transform that
        // cannot be inverted.
        pose.SetScale("HandModel", Vector3(std::max(s, 0.001f)));
    };
    anim->AddState("DRAG", std::move(drag));
    return model;
}
