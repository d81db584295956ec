/*
 * Measures the cost of one engine step over 1,000 objects with three components each. FrameOf
 * builds that scene for a given component type and times repeated steps of 1/60 s. One type does a
 * little work in every OnFrame, the other spends most steps suspended in a routine.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

// The smallest useful per-frame work: an accumulator the optimiser can't drop.
class Spinner : public Component {
    DW_COMPONENT(Spinner, Component)
public:
    float angle = 0;
    void OnFrame() override { angle += Time::deltaTime() * 90.0f; }
};

class Waiter : public Component {
    DW_COMPONENT(Waiter, Component)
public:
    int ticks = 0;
    void OnStart() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            // A quarter second is about 15 steps of 1/60 s, so most timed steps find these
            // routines still waiting.
            co_await Seconds(0.25);
            ++ticks;
        }
    }
};

template <class T>
void FrameOf(benchmark::State& state) {
    EngineOptions o;
    o.prefsPath = ":memory:";
    Engine engine(o);
    engine.log().SetEcho(false);
    engine.scenes().Register("Bench", [](Scene& s) {
        for (int i = 0; i < 1000; ++i) {
            SceneObject* obj = s.CreateObject("o");
            for (int k = 0; k < 3; ++k) obj->AddComponent<T>();
        }
    });
    engine.scenes().LoadNow("Bench");
    // One step outside the timed loop keeps first-step work out of the figures.
    engine.Step(1.0 / 60.0);
    // The inverted rate divides time by components stepped: 30 µs a step over 3,000 components
    // gives 10 ns.
    for (auto _ : state) engine.Step(1.0 / 60.0);
    // Per component per frame: 3,000 components.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame_1000x3_PerFrameWork(benchmark::State& s) {
    FrameOf<Spinner>(s);
}
void BM_Frame_1000x3_WaitingRoutines(benchmark::State& s) {
    FrameOf<Waiter>(s);
}
BENCHMARK(BM_Frame_1000x3_PerFrameWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_1000x3_WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
