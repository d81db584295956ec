#pragma once
#include "game/services/ZevGameLoader.h"

/// The game's own loader: the shared start-up, then a new player's starting collection.
class GameLoader : public Zev::ZevGameLoader {
    DW_COMPONENT(GameLoader, Zev::ZevGameLoader)
public:
    /// Toys in a starting collection.
    static constexpr int STARTING_TOYS = 10;
    /// The starting toys are drawn from the ids 0 to STARTING_ID_COUNT - 1.
    static constexpr int STARTING_ID_COUNT = 15;

    /// When the collection has no entries, adds one each of ten distinct ids drawn at random
    /// from 0 to 14, as one stored change. True when it gave them.
    static bool GiveStartingCollection();

    /// Runs the shared start-up, then gives the starting collection when it is due.
    void OnCreate() override;
};
