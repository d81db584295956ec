#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for one benchmark's file store, removed when done.
struct BenchDir {
    fs::path dir = fs::temp_directory_path() / ("dw-prefs-bench-" + std::to_string(getpid()));
    BenchDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string File() const { return (dir / "prefs.sqlite").string(); }
};

void BM_PrefStoreSetIntMemory(benchmark::State& state) {
    PrefStore store;
    int n = 0;
    for (auto _ : state) store.SetInt("TRADE_COUNTER", ++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreSetIntMemory);

// Every write is its own synced commit: the cost the game pays per key it stores.
void BM_PrefStoreSetIntFile(benchmark::State& state) {
    BenchDir dir;
    PrefStore store(dir.File());
    int n = 0;
    for (auto _ : state) store.SetInt("TRADE_COUNTER", ++n);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreSetIntFile);

// The same writes grouped 64 to a transaction, as a trade's collection change is.
void BM_PrefStoreSetIntFileInTransaction(benchmark::State& state) {
    BenchDir dir;
    PrefStore store(dir.File());
    int n = 0;
    for (auto _ : state) {
        PrefStore::Transaction t(store);
        for (int i = 0; i < 64; ++i) store.SetInt("KEY_" + std::to_string(i), ++n);
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PrefStoreSetIntFileInTransaction);

void BM_PrefStoreGetIntFile(benchmark::State& state) {
    BenchDir dir;
    PrefStore store(dir.File());
    store.SetInt("TRADE_COUNTER", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("TRADE_COUNTER"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefStoreGetIntFile);

}  // namespace
