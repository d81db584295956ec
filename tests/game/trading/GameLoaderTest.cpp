/*
 * Checks the grant of a starting collection, both through a loaded scene with a GameLoader and by
 * calling GiveStartingCollection, whose result tells whether anything was granted. The tests share
 * the save behind SaveData::I(), so what one step adds or removes decides what the next call does.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/GameLoader.h"
#include "support/EngineHarness.h"

namespace {

using SaveData = CharacterEntitySaveData;

class TradingGameLoader : public EngineHarness {};

TEST_F(TradingGameLoader, NewPlayerGetsTenDifferentStarterToys) {
    std::set<std::set<int>> collections;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        EngineOptions options;
        options.seed = seed;
        Restart(options);
        LoadScene("LoadingScene_Android",
                  [](Scene& s) { s.CreateObject("Loader")->AddComponent<GameLoader>(); });
        std::set<int> ids;
        for (const SaveData::Obj& o : SaveData::I()._objs) {
            EXPECT_EQ(o.qty, 1);
            EXPECT_TRUE(o.isNew);
            EXPECT_GE(o.id, 0);
            EXPECT_LT(o.id, 15);
            ids.insert(o.id);
        }
        // The set drops duplicates, so a size of 10 proves ten different ids out of 0 to 14.
        EXPECT_EQ(ids.size(), 10u);
        EXPECT_EQ(SaveData::I()._unlockedList.size(), 10u);
        collections.insert(ids);
    }
    EXPECT_GT(collections.size(), 1u);  // drawn, not fixed
}

TEST_F(TradingGameLoader, AnyEntryMeansNoGrant) {
    SaveData::AddObj(40, 1);
    EXPECT_FALSE(GameLoader::GiveStartingCollection());
    EXPECT_EQ(SaveData::I()._objs.size(), 1u);

    // An emptied collection is refilled on the next start.
    SaveData::RemoveObj(40, 1);
    EXPECT_TRUE(GameLoader::GiveStartingCollection());
    EXPECT_EQ(SaveData::GetNumberOfObjs(SaveData::I()._objs), 10);
    // The ten toys just granted now count as entries, so a repeated call gives nothing.
    EXPECT_FALSE(GameLoader::GiveStartingCollection());
}

}  // namespace
