#pragma once
#include "engine/core/Component.h"

/// The loading scene's game loader. For now it gives a new player the starting collection;
/// the rest of the start-up joins it here.
class GameLoader : public Component {
public:
    /// Toys in a starting collection.
    static constexpr int STARTING_TOYS = 10;
    /// The starting toys are drawn from the ids 0 to STARTING_ID_COUNT - 1.
    static constexpr int STARTING_ID_COUNT = 15;

    /// When the collection has no entries, adds one each of ten distinct ids drawn at random
    /// from 0 to 14, as one stored change. True when it gave them.
    static bool GiveStartingCollection();

    /// Gives the starting collection when it is due.
    void OnCreate() override;
};
