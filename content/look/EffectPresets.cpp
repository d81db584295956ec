/*
 * Builds the celebration effects out of particle systems hung as children on an object the caller
 * passes in. Each public effect makes its systems through the small helpers at the top, puts every
 * one of them on a common base with OneShot, then sets its shape, motion, colours and material,
 * and hands back one time for the whole effect. Nothing here starts a system, and the base turns
 * off playing on awake, so starting them is left to the caller. Pictures are shared across the
 * engine by name, while each system gets a material of its own.
 */
#include "content/look/EffectPresets.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/look/ParticleSprites.h"
#include "content/look/PixelPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace {
// The engine's one copy of a particle picture: painted by the first effect that uses it.
std::shared_ptr<Texture2D> Kept(Engine& engine, const char* name,
                                std::shared_ptr<Texture2D> (*paint)()) {
    // The name is the key the picture is kept under, so one name must always go with one painter:
    // "Glow" serves the flashes and the halo, "Sparkle" the ring, the dust and the unlock sparks.
    return PixelPainter::PaintOnce(engine, name, ParticleSprites::SIZE, paint);
}

// An unlit white material, so the room's light does not tint the particles and their colours come
// from the system's own settings. Additive suits light such as glows and sparkles; paper, stars
// and the crown use plain transparency to keep their own colours over a bright background.
std::shared_ptr<Material> Look(std::shared_ptr<Texture2D> texture, bool additive) {
    auto m = std::make_shared<Material>(Color::White(),
                                        additive ? BlendMode::Additive : BlendMode::Transparent);
    m->mainTexture = std::move(texture);
    m->lit = false;
    return m;
}

// The reference belongs to the new child object, so it must not be kept beyond that object's life.
// In localPos a negative z is nearer the camera, which is how the effects layer their systems.
ParticleSystem& Child(SceneObject& effect, const std::string& name,
                      Vector3 localPos = Vector3(0.0f)) {
    SceneObject* o = effect.scene()->CreateObject(name, effect.transform());
    o->transform()->SetLocalPosition(localPos);
    return *o->AddComponent<ParticleSystem>();
}

// Shapes emit along local +y; this turns a child so its circle lies in the screen plane and
// "up" points at the camera.
void FaceCamera(ParticleSystem& ps) {
    // A turn of -90 degrees about x carries local +y (0, 1, 0) to (0, 0, -1), towards the camera,
    // and local z onto the screen's vertical, while x stays put.
    ps.transform()->SetLocalRotation(glm::angleAxis(-Mathf::PI * 0.5f, Vector3(1, 0, 0)));
}

// Key times are fractions of a particle's life: a piece that lives 3.0 stays opaque until 2.25 and
// fades over the rest.
const std::vector<ColorKey> kFadeOut = {
    {0.0f, Color::White()}, {0.75f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};

// One still particle that swells and fades. With size 6.0 and life 0.9 it starts 1.8 across,
// reaches 6.0 at about 0.32 and ends at 7.2. Its alpha starts at zero and peaks at 15% of its
// life, so it does not pop in at full strength.
void Flash(ParticleSystem& ps, Color c, float size, float life) {
    EffectPresets::OneShot(ps, life);
    ps.bursts = {ParticleBurst{0.0f, 1, 1}};
    ps.shape = ParticleShape::Point;
    ps.startSpeed = 0.0f;
    ps.startLifetime = life;
    ps.startSize = size;
    ps.startColor = c;
    ps.sizeOverLifetime = {{0.0f, 0.3f}, {0.35f, 1.0f}, {1.0f, 1.2f}};
    ps.colorOverLifetime = {
        {0.0f, Color(1, 1, 1, 0)}, {0.15f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps.material = Look(Kept(ps.engine(), "Glow", &ParticleSprites::Glow), true);
}
}  // namespace

// Has to run before a system's own settings: it empties the bursts and resets rate, gravity, delay
// and space, so any of these set earlier would be lost. It leaves the seed, the shape and the
// transform alone.
void EffectPresets::OneShot(ParticleSystem& ps, float duration) {
    ps.duration = duration;
    ps.looping = false;
    ps.playOnAwake = false;
    ps.rateOverTime = 0.0f;
    ps.bursts.clear();
    ps.gravityModifier = 0.0f;
    ps.startDelay = 0.0f;
    // Local space makes particles move along with the effect object; systems whose pieces should
    // stay where they were thrown switch to World afterwards.
    ps.simulationSpace = ParticleSpace::Local;
}

namespace {
// How a batch of confetti is thrown: up from a ring round the effect, falling and tumbling.
struct ConfettiThrow {
    // Must reach past the last burst: the win's is at 0.25 of 0.5, the big win's at 0.7 of 1.0.
    float duration;
    // Counts are for one colour pair, not the whole throw: 30 to 40 pieces with three pairs make
    // 90 to 120.
    std::vector<ParticleBurst> bursts;
    float angle, radius;
    RandomRange speed, lifetime, size, spin;
    float gravity;
    uint32_t seed;  // 0: the engine's next seed, else this one and the numbers after it
};

// One system a pair of colours, so the pieces come in twice as many colours as pairs.
void ThrowConfetti(SceneObject& effect, const std::string& name,
                   std::initializer_list<std::pair<Color, Color>> papers, const ConfettiThrow& t) {
    auto paper = Kept(effect.engine(), "Confetti", &ParticleSprites::Confetti);
    uint32_t n = 0;
    for (const auto& [a, b] : papers) {
        ParticleSystem& ps = Child(effect, name + std::to_string(n));
        EffectPresets::OneShot(ps, t.duration);
        // Zero is left out because adding n would turn it into the fixed seeds 1 and 2 for the
        // second and third systems.
        if (t.seed) ps.randomSeed = t.seed + n;
        ++n;
        ps.bursts = t.bursts;
        ps.shape = ParticleShape::Cone;
        ps.shapeAngle = t.angle;
        ps.shapeRadius = t.radius;
        ps.startSpeed = t.speed;
        ps.startLifetime = t.lifetime;
        ps.startSize = t.size;
        ps.startRotation = RandomRange(0.0f, 360.0f);
        ps.angularVelocity = t.spin;
        ps.startColor = ColorRange(a, b);
        ps.gravityModifier = t.gravity;
        // In world space the paper keeps falling on its own path even if the effect object moves.
        ps.simulationSpace = ParticleSpace::World;
        ps.colorOverLifetime = kFadeOut;
        ps.material = Look(paper, false);
    }
}

// Gold stars flung out from the middle of the effect, popping up and shrinking as they fade.
struct StarShower {
    float duration;
    std::vector<ParticleBurst> bursts;
    float radius;
    RandomRange speed, lifetime, size, spin;
    float gravity;
    uint32_t seed;  // 0: the engine's next seed
};

// Unlike the confetti, this is a single system that stays in local space, and its seed is passed
// on as it is, zero included.
void ShowerStars(SceneObject& effect, const std::string& name, const StarShower& t, Vector3 at) {
    ParticleSystem& stars = Child(effect, name, at);
    EffectPresets::OneShot(stars, t.duration);
    stars.randomSeed = t.seed;
    stars.bursts = t.bursts;
    stars.shape = ParticleShape::Sphere;
    stars.shapeRadius = t.radius;
    stars.startSpeed = t.speed;
    stars.startLifetime = t.lifetime;
    stars.startSize = t.size;
    stars.angularVelocity = t.spin;
    stars.startColor = ColorRange(Color(1.0f, 0.82f, 0.2f), Color(1.0f, 0.95f, 0.55f));
    stars.gravityModifier = t.gravity;
    stars.sizeOverLifetime = {{0.0f, 0.4f}, {0.15f, 1.0f}, {1.0f, 0.2f}};
    stars.colorOverLifetime = kFadeOut;
    stars.material = Look(Kept(stars.engine(), "Star", &ParticleSprites::Star), false);
}
}  // namespace

float EffectPresets::Win(SceneObject& effect) {
    // Confetti thrown up over the winner's bin in six colours.
    ThrowConfetti(effect, "Confetti",
                  {{Color(1.0f, 0.25f, 0.3f), Color(1.0f, 0.8f, 0.2f)},
                   {Color(0.2f, 0.55f, 1.0f), Color(0.3f, 0.9f, 0.85f)},
                   {Color(0.45f, 0.9f, 0.3f), Color(1.0f, 0.45f, 0.85f)}},
                  {.duration = 0.5f,
                   .bursts = {ParticleBurst{0.0f, 30, 40}, ParticleBurst{0.25f, 10, 15}},
                   .angle = 38.0f,
                   .radius = 0.6f,
                   .speed = {6.0f, 11.0f},
                   .lifetime = {2.2f, 3.0f},
                   .size = {0.16f, 0.26f},
                   .spin = {-540.0f, 540.0f},
                   .gravity = 0.9f,
                   .seed = 0u});
    // The stars sit at z -0.1 and the flash at -0.05, so the stars are in front of the glow.
    ShowerStars(effect, "Stars",
                {.duration = 0.2f,
                 .bursts = {ParticleBurst{0.0f, 14, 18}},
                 .radius = 0.3f,
                 .speed = {2.5f, 4.5f},
                 .lifetime = {0.8f, 1.2f},
                 .size = {0.3f, 0.5f},
                 .spin = {-200.0f, 200.0f},
                 .gravity = 0.3f,
                 .seed = 0u},
                Vector3(0.0f, 0.0f, -0.1f));
    Flash(Child(effect, "Flash", Vector3(0.0f, 0.0f, -0.05f)), Color(1.0f, 0.9f, 0.5f, 0.9f), 3.5f,
          0.6f);
    // Covers the last paper: the second burst at 0.25 plus the longest life of 3.0 gives 3.25.
    return 3.3f;
}

float EffectPresets::BigWin(SceneObject& effect) {
    // Three waves, wider, faster and longer-lived than the win's, gold among the colours.
    constexpr uint32_t kSeed = 0x5eed0u;
    // Its three systems take kSeed, kSeed + 1 and kSeed + 2, and the stars and the flash follow
    // with + 3 and + 4. A fourth colour pair would share the stars' seed unless those two are
    // moved on.
    ThrowConfetti(effect, "BigConfetti",
                  {{Color(1.0f, 0.78f, 0.15f), Color(1.0f, 0.95f, 0.55f)},
                   {Color(1.0f, 0.2f, 0.45f), Color(0.65f, 0.3f, 1.0f)},
                   {Color(0.2f, 0.8f, 1.0f), Color(0.4f, 1.0f, 0.45f)}},
                  {.duration = 1.0f,
                   .bursts = {ParticleBurst{0.0f, 45, 55}, ParticleBurst{0.35f, 25, 30},
                              ParticleBurst{0.7f, 20, 25}},
                   .angle = 50.0f,
                   .radius = 0.9f,
                   .speed = {7.0f, 13.0f},
                   .lifetime = {3.2f, 4.2f},
                   .size = {0.22f, 0.36f},
                   .spin = {-600.0f, 600.0f},
                   .gravity = 0.75f,
                   .seed = kSeed});
    ShowerStars(effect, "BigStars",
                {.duration = 0.6f,
                 .bursts = {ParticleBurst{0.0f, 22, 26}, ParticleBurst{0.4f, 10, 12}},
                 .radius = 0.4f,
                 .speed = {3.5f, 6.0f},
                 .lifetime = {1.3f, 1.9f},
                 .size = {0.5f, 0.85f},
                 .spin = {-240.0f, 240.0f},
                 .gravity = 0.35f,
                 .seed = kSeed + 3},
                Vector3(0.0f, 0.0f, -0.15f));
    ParticleSystem& flash = Child(effect, "BigFlash", Vector3(0.0f, 0.0f, -0.05f));
    Flash(flash, Color(1.0f, 0.85f, 0.35f, 0.9f), 6.0f, 0.9f);
    // Set after Flash, which has no seed setting of its own.
    flash.randomSeed = kSeed + 4;
    // The third wave at 0.7 plus the longest life of 4.2; lengthening either means raising this
    // too.
    return 4.9f;
}

// Layered by depth: the flash at the back, the ring and the dust before it, the crown nearest the
// camera.
float EffectPresets::VipArrival(SceneObject& effect) {
    Flash(Child(effect, "Flash"), Color(1.0f, 0.8f, 0.3f, 0.9f), 5.0f, 0.8f);

    ParticleSystem& crown = Child(effect, "Crown", Vector3(0.0f, 0.0f, -0.2f));
    OneShot(crown, 2.0f);
    crown.bursts = {ParticleBurst{0.0f, 1, 1}};
    crown.maxParticles = 1;
    crown.shape = ParticleShape::Point;
    crown.startSpeed = 0.4f;
    crown.startLifetime = 2.0f;
    crown.startSize = 1.8f;
    // The crown bounces in: from 0.18 it overshoots to 2.16 at 0.24, dips to 1.71 at 0.4 and
    // settles at 1.8 by 0.56. It holds until 1.7, then shrinks to nothing while it fades.
    crown.sizeOverLifetime = {{0.0f, 0.1f},  {0.12f, 1.2f}, {0.2f, 0.95f},
                              {0.28f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}};
    crown.colorOverLifetime = {
        {0.0f, Color::White()}, {0.85f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    crown.material = Look(Kept(crown.engine(), "Crown", &ParticleSprites::Crown), false);

    ParticleSystem& ring = Child(effect, "Ring", Vector3(0.0f, 0.0f, -0.1f));
    // Without this turn the circle would be seen edge-on, as a line.
    FaceCamera(ring);
    OneShot(ring, 0.2f);
    ring.bursts = {ParticleBurst{0.0f, 36, 36}};
    ring.shape = ParticleShape::Circle;
    ring.shapeRadius = 0.6f;
    ring.startSpeed = RandomRange(3.0f, 3.6f);
    ring.startLifetime = RandomRange(0.7f, 0.9f);
    ring.startSize = RandomRange(0.25f, 0.4f);
    ring.startColor = ColorRange(Color(1.0f, 0.85f, 0.3f), Color::White());
    ring.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ring.material = Look(Kept(ring.engine(), "Sparkle", &ParticleSprites::Sparkle), true);

    // Starts two units below the centre in a strip five wide. A speck rises between 1.2 (1.2 x
    // 1.0) and about 4.2 (2.6 x 1.6), so the quickest drift up past the crown. The rate gives
    // about 54 specks over the 1.2 of emission.
    ParticleSystem& dust = Child(effect, "Dust", Vector3(0.0f, -2.0f, -0.1f));
    OneShot(dust, 1.2f);
    dust.rateOverTime = 45.0f;
    dust.shape = ParticleShape::Box;
    dust.shapeBoxSize = Vector3(5.0f, 0.4f, 0.2f);
    dust.startSpeed = RandomRange(1.2f, 2.6f);
    dust.startLifetime = RandomRange(1.0f, 1.6f);
    dust.startSize = RandomRange(0.12f, 0.26f);
    dust.startColor = ColorRange(Color(1.0f, 0.75f, 0.2f), Color(1.0f, 0.95f, 0.7f));
    dust.sizeOverLifetime = {{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    dust.material = Look(Kept(dust.engine(), "Sparkle", &ParticleSprites::Sparkle), true);
    return 2.6f;
}

float EffectPresets::NewUnlock(SceneObject& effect) {
    // A long single run stands in for looping, so the effect ends by itself if nothing removes it
    // earlier.
    constexpr float kLength = 30.0f;
    ParticleSystem& halo = Child(effect, "Halo", Vector3(0.0f, 0.0f, 0.3f));
    OneShot(halo, kLength);
    // Four glows a second, each living 1.0, keep about four overlapping at different stages of
    // their fade, so the halo shimmers without going dark between them. It stays in local space
    // and so follows a carried toy, from behind it.
    halo.rateOverTime = 4.0f;
    halo.shape = ParticleShape::Point;
    halo.startSpeed = 0.0f;
    halo.startLifetime = 1.0f;
    halo.startSize = 2.2f;
    halo.startColor = Color(0.6f, 0.95f, 1.0f, 0.55f);
    halo.sizeOverLifetime = {{0.0f, 0.7f}, {1.0f, 1.15f}};
    halo.colorOverLifetime = {
        {0.0f, Color(1, 1, 1, 0)}, {0.3f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    halo.material = Look(Kept(halo.engine(), "Glow", &ParticleSprites::Glow), true);

    ParticleSystem& sparks = Child(effect, "Sparkles", Vector3(0.0f, 0.0f, -0.3f));
    OneShot(sparks, kLength);
    sparks.rateOverTime = 16.0f;
    sparks.shape = ParticleShape::Sphere;
    sparks.shapeRadius = 0.6f;
    sparks.startSpeed = RandomRange(0.1f, 0.4f);
    sparks.startLifetime = RandomRange(0.6f, 1.0f);
    sparks.startSize = RandomRange(0.18f, 0.32f);
    sparks.startColor = ColorRange(Color(1.0f, 0.9f, 0.4f), Color(0.7f, 1.0f, 1.0f));
    sparks.sizeOverLifetime = {{0.0f, 0.0f}, {0.35f, 1.0f}, {1.0f, 0.0f}};
    // Left behind where the toy was, so a carried toy trails them.
    sparks.simulationSpace = ParticleSpace::World;
    sparks.material = Look(Kept(sparks.engine(), "Sparkle", &ParticleSprites::Sparkle), true);
    // The extra 1.0 lets the last glow and the longest-lived spark finish after emission stops.
    return kLength + 1.0f;
}

// A short answer to the drop: a flash, and twelve stars thrown round in the screen plane.
float EffectPresets::NewUnlockDrop(SceneObject& effect) {
    Flash(Child(effect, "Flash"), Color(0.7f, 1.0f, 1.0f, 0.8f), 2.6f, 0.45f);
    ParticleSystem& stars = Child(effect, "Stars", Vector3(0.0f, 0.0f, -0.3f));
    FaceCamera(stars);
    OneShot(stars, 0.2f);
    stars.bursts = {ParticleBurst{0.0f, 12, 12}};
    stars.shape = ParticleShape::Circle;
    stars.shapeRadius = 0.4f;
    stars.startSpeed = RandomRange(2.2f, 3.0f);
    stars.startLifetime = RandomRange(0.5f, 0.8f);
    stars.startSize = RandomRange(0.22f, 0.34f);
    stars.angularVelocity = RandomRange(-240.0f, 240.0f);
    stars.startColor = ColorRange(Color(1.0f, 0.85f, 0.25f), Color(1.0f, 1.0f, 0.7f));
    // The stars go by shrinking to a tenth of their size, as no fade is set for them.
    stars.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.1f}};
    stars.material = Look(Kept(stars.engine(), "Star", &ParticleSprites::Star), false);
    // Longer than any part of it: the stars live at most 0.8 and the flash 0.45.
    return 1.0f;
}
