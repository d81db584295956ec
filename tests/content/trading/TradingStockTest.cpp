#include <algorithm>
#include <set>

#include "content/trading/RoundFixture.h"
#include "game/meta/UserData.h"

namespace {

// Owned: ids 0-9 (50 to 500). Locked: 20 cheap and normal toys 10-29 first in catalogue order,
// then 7 rare (30-36) and 2 legendary (37, 38), so the next unlocks never reach the rare ones.
std::vector<CatalogueBuilder::Entry> Catalogue() {
    std::vector<CatalogueBuilder::Entry> e;
    for (int id = 0; id < 10; ++id) e.push_back(RoundFixture::Toy(id, 50 * (id + 1)));
    for (int id = 10; id < 30; ++id) e.push_back(RoundFixture::Toy(id, 40 + 30 * (id - 10)));
    for (int id = 30; id < 37; ++id) e.push_back(RoundFixture::Toy(id, 1100 + 100 * (id - 30)));
    e.push_back(RoundFixture::Toy(37, 2500));
    e.push_back(RoundFixture::Toy(38, 3000));
    e.push_back(RoundFixture::Toy(39, 0, true));
    return e;
}

class TradingStock : public RoundFixture {
protected:
    void Start(std::initializer_list<int> owned) {
        catalogue = UseCatalogue(Catalogue());
        Own(owned);
        LoadRound();
    }
    int Count(const std::function<bool(int)>& pred) const {
        int n = 0;
        for (const auto& o : opp->m_objs)
            if (pred(o.id)) n += o.qty;
        return n;
    }
    static bool Locked(int id) { return !CharacterEntity::SaveData::IsUnlocked(id); }
    FidgetObj::Rarity RarityOf(int id) const { return catalogue->GetRarityByIndex(id); }
    DPResourcesManager* catalogue = nullptr;
};

TEST_F(TradingStock, PlayerTakesACopyOfTheCollection) {
    Start({0, 3, 3, 7});
    ASSERT_EQ(player->m_objs.size(), 3u);
    EXPECT_EQ(player->m_objs[1].id, 3);
    EXPECT_EQ(player->m_objs[1].qty, 2);
    for (const auto& o : player->m_objs) EXPECT_FALSE(o.isNew);
    EXPECT_EQ(player->m_numberOfObjs, 4);
    EXPECT_EQ(player->m_prefabs.size(), 3u);
}

TEST_F(TradingStock, NormalOpponentMixesNextUnlocksAndOwnedToys) {
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Five of the next locked toys, then 15 to 19 owned ones (all ten here).
    EXPECT_EQ(Count(Locked), 5);
    EXPECT_EQ(Count([](int id) { return !Locked(id); }), 10);
    for (const auto& o : opp->m_objs) {
        if (!Locked(o.id)) continue;
        EXPECT_LT(o.id, 30) << "the next unlocks come in catalogue order";
    }
    EXPECT_EQ(opp->m_numberOfObjs, 15);
    EXPECT_EQ(opp->m_prefabs.size(), 15u);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.NoAcceptFactor, 0.065f);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.CanAcceptFactor, 0.275f);
}

TEST_F(TradingStock, SmallStockIsTopedUpFromOwnedToys) {
    Start({4});
    // 5 next unlocks and the one owned toy make 6: more than 5, so no top-up.
    EXPECT_EQ(opp->m_numberOfObjs, 6);
    // Rebuilt with a catalogue of two locked toys only, the stock of 3 gets 3 more owned ones.
    std::vector<Ref<FidgetObj>> all = catalogue->m_allObjs;
    catalogue->m_allObjs = {all[4], all[10], all[11]};
    opp->SetUpFidgets();
    EXPECT_EQ(opp->m_numberOfObjs,
              4);  // 2 locked + 1 owned + the owned one again (only one exists)
    EXPECT_EQ(Count([](int id) { return id == 4; }), 2);
    EXPECT_EQ(opp->m_prefabs.size(), 3u);
    catalogue->m_allObjs = all;
}

TEST_F(TradingStock, VipTraderAtIndexOneOrTwo) {
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    UserData::SetTrade(4);  // VIP index 1 with the default frequency
    lm->OnVipPlayerActivated();
    ASSERT_TRUE(LevelManager::IsVipMode());
    EXPECT_TRUE(opp->m_isVipTrader);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.NoAcceptFactor, 0.001f);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.CanAcceptFactor, 0.01f);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine().random().Seed(seed);
        opp->SetUpFidgets();
        const int rare = Count([this](int id) { return RarityOf(id) == FidgetObj::Rarity::Rare; });
        EXPECT_GE(rare, 2);
        EXPECT_LE(rare, 4);
        EXPECT_EQ(Count([this](int id) { return RarityOf(id) == FidgetObj::Rarity::Legendary; }),
                  0);
        EXPECT_GE(opp->m_numberOfObjs, 10);
        EXPECT_TRUE(std::is_sorted(opp->m_prefabs.begin(), opp->m_prefabs.end(),
                                   [](const Ref<FidgetObj>& a, const Ref<FidgetObj>& b) {
                                       return a->GetPrice() < b->GetPrice();
                                   }));
    }
}

TEST_F(TradingStock, VipTraderFromIndexThree) {
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    UserData::SetTrade(12);  // VIP index 3
    lm->OnVipPlayerActivated();
    int withLegendary = 0;
    std::set<int> rareCounts;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        engine().random().Seed(seed);
        opp->SetUpFidgets();
        const int rare = Count([this](int id) { return RarityOf(id) == FidgetObj::Rarity::Rare; });
        rareCounts.insert(rare);
        const int legendary =
            Count([this](int id) { return RarityOf(id) == FidgetObj::Rarity::Legendary; });
        EXPECT_LE(legendary, 1);
        withLegendary += legendary;
    }
    // 3 + [0, 3) + 2 rare toys, capped at 7: 5 to 7; the catalogue has 7 distinct ones.
    EXPECT_EQ(*rareCounts.begin(), 5);
    EXPECT_EQ(*rareCounts.rbegin(), 7);
    // About 15% of the visits bring a legendary toy.
    EXPECT_GT(withLegendary, 3);
    EXPECT_LT(withLegendary, 35);
}

TEST_F(TradingStock, VipOfferIsRefusedOnceTheRoundStarted) {
    Start({0, 1, 2});
    lm->OnGameStart();
    lm->OnVipPlayerActivated();
    EXPECT_FALSE(LevelManager::IsVipMode());
    EXPECT_FALSE(opp->m_isVipTrader);
}

}  // namespace
