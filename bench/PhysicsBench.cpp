#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The desk with 40 toy-sized boxes dropped on it in a loose 8 x 5 grid.
void BuildDesk(Scene& s) {
    SceneObject* desk = s.CreateObject("Desk");
    desk->SetTag("Block");
    desk->AddComponent<BoxCollider>()->size = Vector3(8.0f, 0.5f, 5.0f);
    for (int i = 0; i < 40; ++i) {
        SceneObject* toy = s.CreateObject("Toy");
        const int column = i % 8, row = i / 8;  // whole cells of the grid
        toy->transform()->SetPosition(Vector3(-3.5f + static_cast<float>(column),
                                              0.6f + 0.05f * static_cast<float>(i % 3),
                                              -2.0f + static_cast<float>(row)));
        toy->transform()->SetEulerAngles(Vector3(0.0f, 17.0f * i, 0.0f));
        toy->AddComponent<BoxCollider>()->size = Vector3(0.6f, 0.4f, 0.6f);
        toy->AddComponent<Rigidbody>();
    }
}

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions o;
    o.prefsPath = ":memory:";
    auto engine = std::make_unique<Engine>(o);
    engine->log().SetEcho(false);
    InstallBulletPhysics(*engine);
    engine->scenes().Register("Desk", BuildDesk);
    engine->scenes().LoadNow("Desk");
    return engine;
}

// One frame while the toys fall, land and settle (the first second after they are put down).
void BM_PhysicsFrame_40ToysSettling(benchmark::State& state) {
    std::unique_ptr<Engine> engine;
    int frame = 60;
    for (auto _ : state) {
        if (frame == 60) {
            state.PauseTiming();
            engine.reset();
            engine = MakeEngine();
            frame = 0;
            state.ResumeTiming();
        }
        engine->Step(1.0 / 60.0);
        ++frame;
    }
}

// One frame once the toys rest on the desk.
void BM_PhysicsFrame_40ToysResting(benchmark::State& state) {
    std::unique_ptr<Engine> engine = MakeEngine();
    for (int i = 0; i < 300; ++i) engine->Step(1.0 / 60.0);
    for (auto _ : state) engine->Step(1.0 / 60.0);
}

BENCHMARK(BM_PhysicsFrame_40ToysSettling)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PhysicsFrame_40ToysResting)->Unit(benchmark::kNanosecond);

}  // namespace
