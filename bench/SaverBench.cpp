/*
 * Times a save round trip: a fixed 60-entry record is turned into its stored string and decrypted
 * again on each iteration. The record and password are made once, outside the loop, and throughput
 * is counted in bytes of the stored string, not of the plain text.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"

namespace {

// A well-grown collection: 60 entries, each toy ever owned.
CharacterEntitySaveData SixtyEntries() {
    CharacterEntitySaveData d;
    for (int id = 0; id < 60; ++id) {
        CharacterEntitySaveData::Obj o(id);
        // Quantities cycle through 1 to 4, and every seventh id, from 0 to 56, is marked new.
        o.qty = 1 + id % 4;
        o.isNew = id % 7 == 0;
        d._objs.push_back(o);
        d._unlockedList.push_back(id);
    }
    return d;
}

void SaverEncryptDecrypt60(benchmark::State& state) {
    const CharacterEntitySaveData record = SixtyEntries();
    const std::string password = ZevSaver::PASSWORD();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string stored = ZevSaver::GetStringData(record);
        std::string plain;
        const bool ok = ZevSaver::TryDecrypt(stored, password, plain);
        benchmark::DoNotOptimize(ok);
        bytes += stored.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(SaverEncryptDecrypt60);

}  // namespace
