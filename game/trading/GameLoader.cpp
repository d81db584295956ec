#include "game/trading/GameLoader.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/prefs/PrefStore.h"
#include "game/trading/CharacterEntitySaveData.h"

bool GameLoader::GiveStartingCollection() {
    if (!CharacterEntitySaveData::I().IsEmpty()) return false;
    std::vector<int> left;
    left.reserve(STARTING_ID_COUNT);
    for (int id = 0; id < STARTING_ID_COUNT; ++id) left.push_back(id);
    // All ten or none: a start-up killed halfway would leave a short collection that is no
    // longer empty, and so never be refilled.
    PrefStore::Transaction tx(Engine::Get().prefs());
    for (int i = 0; i < STARTING_TOYS; ++i) {
        const int pick = Random::Range(0, static_cast<int>(left.size()));
        CharacterEntitySaveData::AddObj(left[static_cast<size_t>(pick)], 1);
        left.erase(left.begin() + pick);
    }
    tx.Commit();
    return true;
}

void GameLoader::OnCreate() {
    GiveStartingCollection();
}
