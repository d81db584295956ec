#include "content/look/EffectPresets.h"

#include <memory>
#include <string>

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
    return PixelPainter::PaintOnce(engine, name, paint);
}

std::shared_ptr<Material> Look(std::shared_ptr<Texture2D> texture, bool additive) {
    auto m = std::make_shared<Material>(Color::White(),
                                        additive ? BlendMode::Additive : BlendMode::Transparent);
    m->mainTexture = std::move(texture);
    m->lit = false;
    return m;
}

ParticleSystem& Child(SceneObject& effect, const std::string& name,
                      Vector3 localPos = Vector3(0.0f)) {
    SceneObject* o = effect.scene()->CreateObject(name, effect.transform());
    o->transform()->SetLocalPosition(localPos);
    return *o->AddComponent<ParticleSystem>();
}

// Shapes emit along local +y; this turns a child so its circle lies in the screen plane and
// "up" points at the camera.
void FaceCamera(ParticleSystem& ps) {
    ps.transform()->SetLocalRotation(glm::angleAxis(-Mathf::PI * 0.5f, Vector3(1, 0, 0)));
}

const std::vector<ColorKey> kFadeOut = {
    {0.0f, Color::White()}, {0.75f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};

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

void EffectPresets::OneShot(ParticleSystem& ps, float duration) {
    ps.duration = duration;
    ps.looping = false;
    ps.playOnAwake = false;
    ps.rateOverTime = 0.0f;
    ps.bursts.clear();
    ps.gravityModifier = 0.0f;
    ps.startDelay = 0.0f;
    ps.simulationSpace = ParticleSpace::Local;
}

float EffectPresets::Win(SceneObject& effect) {
    // Confetti thrown up over the winner's bin, falling and tumbling; three systems so the
    // pieces come in six colours.
    const std::pair<Color, Color> papers[] = {
        {Color(1.0f, 0.25f, 0.3f), Color(1.0f, 0.8f, 0.2f)},
        {Color(0.2f, 0.55f, 1.0f), Color(0.3f, 0.9f, 0.85f)},
        {Color(0.45f, 0.9f, 0.3f), Color(1.0f, 0.45f, 0.85f)}};
    auto paper = Kept(effect.engine(), "Confetti", &ParticleSprites::Confetti);
    int n = 0;
    for (const auto& [a, b] : papers) {
        ParticleSystem& ps = Child(effect, "Confetti" + std::to_string(n++));
        OneShot(ps, 0.5f);
        ps.bursts = {ParticleBurst{0.0f, 30, 40}, ParticleBurst{0.25f, 10, 15}};
        ps.shape = ParticleShape::Cone;
        ps.shapeAngle = 38.0f;
        ps.shapeRadius = 0.6f;
        ps.startSpeed = RandomRange(6.0f, 11.0f);
        ps.startLifetime = RandomRange(2.2f, 3.0f);
        ps.startSize = RandomRange(0.16f, 0.26f);
        ps.startRotation = RandomRange(0.0f, 360.0f);
        ps.angularVelocity = RandomRange(-540.0f, 540.0f);
        ps.startColor = ColorRange(a, b);
        ps.gravityModifier = 0.9f;
        ps.simulationSpace = ParticleSpace::World;
        ps.colorOverLifetime = kFadeOut;
        ps.material = Look(paper, false);
    }
    ParticleSystem& stars = Child(effect, "Stars", Vector3(0.0f, 0.0f, -0.1f));
    OneShot(stars, 0.2f);
    stars.bursts = {ParticleBurst{0.0f, 14, 18}};
    stars.shape = ParticleShape::Sphere;
    stars.shapeRadius = 0.3f;
    stars.startSpeed = RandomRange(2.5f, 4.5f);
    stars.startLifetime = RandomRange(0.8f, 1.2f);
    stars.startSize = RandomRange(0.3f, 0.5f);
    stars.angularVelocity = RandomRange(-200.0f, 200.0f);
    stars.startColor = ColorRange(Color(1.0f, 0.82f, 0.2f), Color(1.0f, 0.95f, 0.55f));
    stars.gravityModifier = 0.3f;
    stars.sizeOverLifetime = {{0.0f, 0.4f}, {0.15f, 1.0f}, {1.0f, 0.2f}};
    stars.colorOverLifetime = kFadeOut;
    stars.material = Look(Kept(stars.engine(), "Star", &ParticleSprites::Star), false);
    Flash(Child(effect, "Flash", Vector3(0.0f, 0.0f, -0.05f)), Color(1.0f, 0.9f, 0.5f, 0.9f), 3.5f,
          0.6f);
    return 3.3f;
}

float EffectPresets::BigWin(SceneObject& effect) {
    const std::pair<Color, Color> papers[] = {
        {Color(1.0f, 0.78f, 0.15f), Color(1.0f, 0.95f, 0.55f)},
        {Color(1.0f, 0.2f, 0.45f), Color(0.65f, 0.3f, 1.0f)},
        {Color(0.2f, 0.8f, 1.0f), Color(0.4f, 1.0f, 0.45f)}};
    auto paper = Kept(effect.engine(), "Confetti", &ParticleSprites::Confetti);
    uint32_t seed = 0x5eed0u;
    int n = 0;
    for (const auto& [a, b] : papers) {
        ParticleSystem& ps = Child(effect, "BigConfetti" + std::to_string(n++));
        OneShot(ps, 1.0f);
        ps.randomSeed = ++seed;
        ps.bursts = {ParticleBurst{0.0f, 45, 55}, ParticleBurst{0.35f, 25, 30},
                     ParticleBurst{0.7f, 20, 25}};
        ps.shape = ParticleShape::Cone;
        ps.shapeAngle = 50.0f;
        ps.shapeRadius = 0.9f;
        ps.startSpeed = RandomRange(7.0f, 13.0f);
        ps.startLifetime = RandomRange(3.2f, 4.2f);
        ps.startSize = RandomRange(0.22f, 0.36f);
        ps.startRotation = RandomRange(0.0f, 360.0f);
        ps.angularVelocity = RandomRange(-600.0f, 600.0f);
        ps.startColor = ColorRange(a, b);
        ps.gravityModifier = 0.75f;
        ps.simulationSpace = ParticleSpace::World;
        ps.colorOverLifetime = kFadeOut;
        ps.material = Look(paper, false);
    }
    ParticleSystem& stars = Child(effect, "BigStars", Vector3(0.0f, 0.0f, -0.15f));
    OneShot(stars, 0.6f);
    stars.randomSeed = ++seed;
    stars.bursts = {ParticleBurst{0.0f, 22, 26}, ParticleBurst{0.4f, 10, 12}};
    stars.shape = ParticleShape::Sphere;
    stars.shapeRadius = 0.4f;
    stars.startSpeed = RandomRange(3.5f, 6.0f);
    stars.startLifetime = RandomRange(1.3f, 1.9f);
    stars.startSize = RandomRange(0.5f, 0.85f);
    stars.angularVelocity = RandomRange(-240.0f, 240.0f);
    stars.startColor = ColorRange(Color(1.0f, 0.8f, 0.15f), Color(1.0f, 0.97f, 0.6f));
    stars.gravityModifier = 0.35f;
    stars.sizeOverLifetime = {{0.0f, 0.4f}, {0.12f, 1.0f}, {1.0f, 0.25f}};
    stars.colorOverLifetime = kFadeOut;
    stars.material = Look(Kept(stars.engine(), "Star", &ParticleSprites::Star), false);
    ParticleSystem& flash = Child(effect, "BigFlash", Vector3(0.0f, 0.0f, -0.05f));
    Flash(flash, Color(1.0f, 0.85f, 0.35f, 0.9f), 6.0f, 0.9f);
    flash.randomSeed = ++seed;
    return 4.9f;
}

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
    crown.sizeOverLifetime = {{0.0f, 0.1f},  {0.12f, 1.2f}, {0.2f, 0.95f},
                              {0.28f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}};
    crown.colorOverLifetime = {
        {0.0f, Color::White()}, {0.85f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    crown.material = Look(Kept(crown.engine(), "Crown", &ParticleSprites::Crown), false);

    ParticleSystem& ring = Child(effect, "Ring", Vector3(0.0f, 0.0f, -0.1f));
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
    constexpr float kLength = 30.0f;
    ParticleSystem& halo = Child(effect, "Halo", Vector3(0.0f, 0.0f, 0.3f));
    OneShot(halo, kLength);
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
    return kLength + 1.0f;
}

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
    stars.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.1f}};
    stars.material = Look(Kept(stars.engine(), "Star", &ParticleSprites::Star), false);
    return 1.0f;
}
