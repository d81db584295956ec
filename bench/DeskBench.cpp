#include <benchmark/benchmark.h>

#include <memory>

#include "content/CatalogueBuilder.h"
#include "content/IngameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The in-game scene on Bullet, ready, with 40 landed toys spread over the desk: 20 on each
// half in a loose grid, as after a long trade.
std::unique_ptr<Engine> MakeDesk() {
    EngineOptions o;
    o.prefsPath = ":memory:";
    auto engine = std::make_unique<Engine>(o);
    engine->log().SetEcho(false);
    engine->log().SetEnabled(false);
    InstallBulletPhysics(*engine);
    engine->scenes().Register(IngameScene::NAME, IngameScene::Build);
    engine->scenes().LoadNow(IngameScene::NAME);
    for (int i = 0; i < 600 && !(LevelManager::I() && LevelManager::I()->IsGameReady()); ++i)
        engine->Step(kFrame);
    LevelManager* lm = LevelManager::I();
    DPResourcesManager* catalogue = lm->m_fidgetRSManager;
    const auto& templates = catalogue->m_allObjs;
    for (int i = 0; i < 40; ++i) {
        CharacterEntity* owner = i < 20 ? lm->m_lvlEntity->m_player : lm->m_lvlEntity->m_oppPlayer;
        const int k = i % 20, column = k % 5, row = k / 5;
        const float y =
            (0.35f + 0.6f * static_cast<float>(row)) * (owner->IsPlayer() ? -1.0f : 1.0f);
        const Vector3 at(-1.8f + 0.9f * static_cast<float>(column), y, LiveFidget::DRAG_Z);
        FidgetObj* toy =
            LiveFidget::Create(*catalogue, *templates[static_cast<size_t>(i) % templates.size()],
                               owner->m_fidgetHolder, at);
        LiveFidget* live = LiveFidget::Of(toy);
        live->m_owned = owner;
        live->m_isSendOut = true;
        live->m_isDirty = true;
        owner->m_sentOutObjs.emplace_back(toy);
    }
    for (int i = 0; i < 120; ++i) engine->Step(kFrame);
    return engine;
}

// One frame of the round with the 40 toys at rest on the desk.
void BM_DeskFrame_40ToysResting(benchmark::State& state) {
    std::unique_ptr<Engine> engine = MakeDesk();
    for (auto _ : state) engine->Step(kFrame);
}

// One frame while a finger pushes a landed toy to and fro through the others, so contacts,
// touches and the player's hand all work every frame.
void BM_DeskFrame_40ToysPushed(benchmark::State& state) {
    std::unique_ptr<Engine> engine = MakeDesk();
    LevelManager* lm = LevelManager::I();
    Ref<FidgetObj> pushed = lm->m_lvlEntity->m_player->m_sentOutObjs.front();
    const Vector3 start = Camera::main()->WorldToScreenPoint(pushed->transform()->position());
    const Vector2 a(start.x, start.y);
    const Vector2 b(a.x + 500.0f, a.y);
    engine->input().InjectPointerDown(a);
    engine->Step(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // Across the desk in a second and back in the next.
        const float t = static_cast<float>(frame % 120) / 60.0f;
        const float s = t <= 1.0f ? t : 2.0f - t;
        engine->input().InjectPointerMove(a + (b - a) * s);
        engine->Step(kFrame);
        ++frame;
    }
    engine->input().InjectPointerUp(a);
    engine->Step(kFrame);
}

BENCHMARK(BM_DeskFrame_40ToysResting)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DeskFrame_40ToysPushed)->Unit(benchmark::kNanosecond);

}  // namespace
