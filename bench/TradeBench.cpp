#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/trading/GameLoader.h"

namespace {

// One whole headless trade: the scene loads, the built-in player and the opponent trade until
// the round closes, the toys fly into the bins, the money is counted and the collection stored.
void BM_HeadlessTrade(benchmark::State& state) {
    EngineOptions o;
    o.prefsPath = ":memory:";
    Engine engine(o);
    engine.log().SetEcho(false);
    engine.log().SetEnabled(false);
    // Toys move by physics: without the world they never reach the desk.
    InstallBulletPhysics(engine);
    RegisterGameScenes(engine);
    GameLoader::GiveStartingCollection();
    engine.scenes().LoadNow(IngameScene::NAME);
    AutoPlayer player(engine, 1);
    int finished = 0;
    player.onTradeFinished = [&finished](const AutoPlayer::TradeResult&) { ++finished; };
    engine.AddFrameEndHook([&player] { player.OnFrameEnd(); });
    int64_t frames = 0;
    for (auto _ : state) {
        const int target = finished + 1;
        while (finished < target && !player.IsStuck()) {
            engine.Step(1.0 / 60.0);
            ++frames;
        }
    }
    state.counters["frames_per_trade"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessTrade);

}  // namespace
