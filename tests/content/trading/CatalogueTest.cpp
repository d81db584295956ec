/*
 * Tests the catalogue object on small made-up toy sets: lookup by id, lists by rarity, locked
 * counts, new marks, stock picks and live copies. CatalogueBuilder::Build turns entries into
 * inactive templates held by a DPResourcesManager, while which toys are unlocked comes from the
 * saved collection, which the tests fill through SaveData::AddObj. Picks are random, so those
 * tests check bounds, order and distinctness over many rounds and not exact results. The price
 * rules of FidgetObj are tested first, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "engine/core/Scene.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "support/EngineHarness.h"

namespace {

using Rarity = FidgetObj::Rarity;
using SaveData = CharacterEntitySaveData;

// Reduces a list of templates to their ids, keeping the order, so that a whole list can be
// compared in one check.
std::vector<int> Ids(const std::vector<FidgetObj*>& list) {
    std::vector<int> out;
    for (const FidgetObj* t : list) out.push_back(t->m_index);
    return out;
}

std::vector<int> Ids(const std::vector<SaveData::Obj>& list) {
    std::vector<int> out;
    for (const SaveData::Obj& o : list) out.push_back(o.id);
    return out;
}

// Builds an entry directly, without going through the text parser, so a special toy can be given a
// price here, as toy 100 is with 500.
CatalogueBuilder::Entry Toy(int id, int price, bool special = false) {
    CatalogueBuilder::Entry e;
    e.id = id;
    e.name = "Toy" + std::to_string(id);
    e.price = price;
    e.special = special;
    e.shape.kind = ToyKind::Ball;
    e.shape.colours = {{"body", Color::White()}};
    return e;
}

// A catalogue with two toys of each rarity, listed out of price order, and two specials.
class TradingCatalogue : public EngineHarness {
protected:
    // The base SetUp has to run first, as LoadScene needs the harness ready. The prices sit on
    // both sides of each rarity limit: 200 and 201, 1000 and 1001, 2000 and 2001.
    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("S", [](Scene&) {});
        cat =
            CatalogueBuilder::Build(*scene, {Toy(0, 1000), Toy(1, 200), Toy(2, 2001), Toy(3, 201),
                                             Toy(4, 150), Toy(5, 1001), Toy(6, 2000), Toy(7, 9000),
                                             Toy(100, 500, true), Toy(101, 0, true)});
    }
    Scene* scene = nullptr;
    DPResourcesManager* cat = nullptr;
};

TEST(TradingPrices, RarityStarsAndSpecialToys) {
    // Each upper limit belongs to the lower rarity: 200 is still Cheap and 201 is Normal. A price
    // of -1, which a template without a price carries, counts as Cheap.
    const std::vector<std::pair<int, Rarity>> rarities = {
        {0, Rarity::Cheap},        {200, Rarity::Cheap}, {201, Rarity::Normal},
        {1000, Rarity::Normal},    {1001, Rarity::Rare}, {2000, Rarity::Rare},
        {2001, Rarity::Legendary}, {-1, Rarity::Cheap}};
    for (auto [price, r] : rarities) EXPECT_EQ(FidgetObj::GetRarityByPrice(price), r) << price;

    // The wanted values fit the price divided by 150, halves rounded to the even number, and at
    // least 1. So 375 / 150 = 2.5 gives 2, 525 / 150 = 3.5 gives 4, and 0 gives 1.
    const std::vector<std::pair<float, int>> stars = {{75, 1},  {225, 2}, {375, 2}, {60, 1},
                                                      {525, 4}, {150, 1}, {0, 1},   {3000, 20}};
    for (auto [price, want] : stars) EXPECT_EQ(FidgetObj::GetBuyStarPrice(price, 7), want) << price;

    FidgetObj toy;
    toy.m_price = 300;
    EXPECT_EQ(toy.GetPrice(), 300);
    EXPECT_EQ(toy.GetDoublePrice(), 300);
    // The difference has no sign: 500 against 300 and 100 against 300 both give 200, so a caller
    // cannot tell from it which side is larger.
    EXPECT_EQ(toy.GetDeltaFromMoney(500), 200);
    EXPECT_EQ(toy.GetDeltaFromMoney(100), 200);
    toy.SetDouble();
    EXPECT_EQ(toy.GetDoublePrice(), 600);
    EXPECT_EQ(toy.GetRarity(), Rarity::Normal);
    EXPECT_TRUE(toy.IsNormalFidget());
    // Being special overrides the stored price and the doubling: m_price is still 300 and
    // SetDouble has been called, yet both prices read 0 and the rarity falls to Cheap.
    toy.m_isSpecial = true;
    EXPECT_EQ(toy.GetPrice(), 0);
    EXPECT_EQ(toy.GetDoublePrice(), 0);
    EXPECT_EQ(toy.GetRarity(), Rarity::Cheap);
    EXPECT_TRUE(toy.IsSpecialFidget());
    EXPECT_STREQ(FidgetObj::RarityName(Rarity::Rare), "Rare");
}

TEST_F(TradingCatalogue, LooksUpTemplatesByIndex) {
    EXPECT_EQ(cat->GetObjByIndex(5)->m_price, 1001);
    EXPECT_EQ(cat->GetObjByIndex(100)->m_isSpecial, true);
    // An unknown id has a different answer in each lookup: null for the template, 0 for the price
    // and Invalid for the rarity. A price of 0 therefore does not tell an unknown toy from a
    // special one.
    EXPECT_EQ(cat->GetObjByIndex(55), nullptr);
    EXPECT_EQ(cat->GetPrice(7), 9000);
    EXPECT_EQ(cat->GetPrice(100), 0);
    EXPECT_EQ(cat->GetPrice(55), 0);
    EXPECT_EQ(cat->GetRarityByIndex(2), Rarity::Legendary);
    EXPECT_EQ(cat->GetRarityByIndex(100), Rarity::Cheap);
    EXPECT_EQ(cat->GetRarityByIndex(55), Rarity::Invalid);
    EXPECT_EQ(cat->GetObjByIndex(101)->m_price, -1);  // never set by a price line
}

TEST_F(TradingCatalogue, ListsAreByRarityAndCheapestFirst) {
    EXPECT_EQ(Ids(cat->GetListByRarity(Rarity::Cheap)), (std::vector<int>{4, 1}));
    EXPECT_EQ(Ids(cat->GetListByRarity(Rarity::Normal)), (std::vector<int>{3, 0}));
    EXPECT_EQ(Ids(cat->GetListByRarity(Rarity::Rare)), (std::vector<int>{5, 6}));
    EXPECT_EQ(Ids(cat->GetListByRarity(Rarity::Legendary)), (std::vector<int>{2, 7}));
    // Count stands for all rarities here and gives one list from Cheap to Legendary, without the
    // specials. The locked list further down treats Count differently and comes back empty.
    EXPECT_EQ(Ids(cat->GetListByRarity(Rarity::Count)), (std::vector<int>{4, 1, 3, 0, 5, 6, 2, 7}));
    EXPECT_TRUE(cat->GetListByRarity(Rarity::Invalid).empty());

    SaveData::AddObj(6, 1);
    SaveData::AddObj(4, 1);
    SaveData::RemoveObj(4, 1);  // traded away: still unlocked
    EXPECT_EQ(Ids(cat->GetLockedListByRarity(Rarity::Rare)), (std::vector<int>{5}));
    EXPECT_EQ(Ids(cat->GetLockedListByRarity(Rarity::Cheap)), (std::vector<int>{1}));
    EXPECT_TRUE(cat->GetLockedListByRarity(Rarity::Count).empty());
    EXPECT_TRUE(cat->GetLockedListByRarity(Rarity::Invalid).empty());
    // Toy 4 comes before toy 6 although 6 was unlocked first, so this list does not follow the
    // order of unlocking.
    EXPECT_EQ(Ids(cat->GetUnlockList()), (std::vector<int>{4, 6}));
    EXPECT_EQ(cat->GetNumberOfLockedByRarity(Rarity::Legendary), 2);
    EXPECT_FALSE(cat->IsAllObjsUnlocked());
    // With 4 and 6 from above these complete the eight priced toys.
    for (int id : {0, 1, 2, 3, 5, 7}) SaveData::AddObj(id, 1);
    EXPECT_TRUE(cat->IsAllObjsUnlocked());  // specials do not count
}

TEST_F(TradingCatalogue, InitializedCountsLockedToysAndUnlocksCountDown) {
    // Toy 5 is owned before the counts are taken, which is why Rare starts at 1 while the other
    // three start at 2.
    SaveData::AddObj(5, 1);
    cat->Initialized();
    EXPECT_EQ(DPResourcesManager::RarityLockedCount(), (std::array<int, 4>{2, 2, 1, 2}));
    EXPECT_EQ(DPResourcesManager::GameCatalogue(), cat);
    // The result names a rarity only when its last locked toy goes. Cheap starts at 2: toy 4
    // leaves 1 and gives Invalid, toy 1 leaves 0 and gives Cheap. An unknown id also gives
    // Invalid.
    EXPECT_EQ(cat->OnUnlockedObj(4), Rarity::Invalid);
    EXPECT_EQ(cat->OnUnlockedObj(1), Rarity::Cheap);
    EXPECT_EQ(cat->OnUnlockedObj(55), Rarity::Invalid);
    EXPECT_EQ(DPResourcesManager::RarityLockedCount()[0], 0);
}

TEST_F(TradingCatalogue, NewMarksOnTemplates) {
    cat->SetNew(3);
    cat->SetNew(101);
    cat->SetNew(55);  // unknown: nothing
    EXPECT_TRUE(cat->GetObjByIndex(3)->m_isNew);
    EXPECT_TRUE(cat->GetObjByIndex(101)->m_isNew);
    cat->ResetNewAll();
    EXPECT_FALSE(cat->GetObjByIndex(3)->m_isNew);
    EXPECT_FALSE(cat->GetObjByIndex(101)->m_isNew);
}

TEST_F(TradingCatalogue, StockSelectionsOfFewToys) {
    // This order is neither by id nor by price, so the checks below can tell unlock order from
    // both. Toy 3 is the one priced toy left locked.
    for (int id : {7, 0, 5, 1, 2, 6, 4}) SaveData::AddObj(id, 1);
    // Seven unlocked, twenty asked: all seven, in unlock order, one each.
    const auto unlocked = cat->GetUnlockedObjs(20);
    EXPECT_EQ(Ids(unlocked), (std::vector<int>{7, 0, 5, 1, 2, 6, 4}));
    EXPECT_TRUE(std::all_of(unlocked.begin(), unlocked.end(),
                            [](auto& o) { return o.qty == 1 && !o.isNew; }));
    // One locked toy left, five asked: that one.
    EXPECT_EQ(Ids(cat->GetNextUnlockObjs(5)), (std::vector<int>{3}));
    // Fewer asked than there are: a subset that keeps the list order.
    const auto three = Ids(cat->GetUnlockedObjs(3));
    ASSERT_EQ(three.size(), 3u);
    // Compares places in the unlock order, not ids: 0, 5, 4 would pass and 5, 0, 4 would fail.
    EXPECT_TRUE(std::is_sorted(three.begin(), three.end(), [](int a, int b) {
        const std::vector<int> order{7, 0, 5, 1, 2, 6, 4};
        return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    }));
    EXPECT_TRUE(cat->GetUnlockedObjs(0).empty());
    const auto rare = Ids(cat->GetRandomObjsByRarity(Rarity::Rare, 5));
    // The order of these picks is left open, so they are compared as a set. The size check after
    // it rules out a toy given twice, which the set would hide.
    EXPECT_EQ(std::set<int>(rare.begin(), rare.end()), (std::set<int>{5, 6}));
    EXPECT_EQ(rare.size(), 2u);
}

TEST_F(TradingCatalogue, SpecialToysAndLiveCopies) {
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) seen.insert(cat->GetRandomSpecialFidgetPrefab()->m_index);
    EXPECT_EQ(seen, (std::set<int>{100, 101}));

    FidgetObj* tmpl = cat->GetObjByIndex(5);
    // Marked before the copy is made, so that the check on the live toy would notice a mark being
    // carried over. The template itself is inactive, so the copy has to be activated to show up
    // under the desk.
    tmpl->SetNew();
    EXPECT_FALSE(tmpl->gameObject()->activeSelf());
    SceneObject* desk = scene->CreateObject("Desk");
    FidgetObj* live = cat->CreateToy(*tmpl, desk->transform());
    ASSERT_NE(live, nullptr);
    EXPECT_NE(live, tmpl);
    EXPECT_EQ(live->m_index, 5);
    EXPECT_EQ(live->m_price, 1001);
    EXPECT_FALSE(live->m_isNew);  // marks stay on the template
    EXPECT_TRUE(live->gameObject()->activeInHierarchy());
    EXPECT_EQ(live->gameObject()->Parent(), desk);
    EXPECT_EQ(live->gameObject()->name(), "Toy5");
    ASSERT_NE(live->GetComponent<CatalogueBuilder::Look>(), nullptr);
    EXPECT_EQ(live->GetComponent<CatalogueBuilder::Look>()->m_shape.kind, ToyKind::Ball);

    // Without a factory the catalogue still makes a bare toy.
    cat->m_toyFactory = nullptr;
    FidgetObj* bare = cat->CreateToy(*cat->GetObjByIndex(100), nullptr);
    EXPECT_TRUE(bare->m_isSpecial);
    EXPECT_EQ(bare->gameObject()->GetComponent<CatalogueBuilder::Look>(), nullptr);
}

// Forty toys priced 10, 20, ... 400 in catalogue order.
class TradingCatalogueLarge : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        Scene* scene = LoadScene("S", [](Scene&) {});
        std::vector<CatalogueBuilder::Entry> toys;
        // Ids, catalogue order and price order all agree here: toy 0 costs 10 and toy 39 costs
        // 400. The tests below can therefore read an id as a position.
        for (int i = 0; i < 40; ++i) toys.push_back(Toy(i, 10 * (i + 1)));
        cat = CatalogueBuilder::Build(*scene, toys);
    }
    DPResourcesManager* cat = nullptr;
};

TEST_F(TradingCatalogueLarge, NextUnlocksComeFromTheFrontOfTheCatalogue) {
    for (int id : {0, 2, 4}) SaveData::AddObj(id, 1);
    std::set<int> everSeen;
    // The picks are random, so one round proves little. Forty rounds check that nothing beyond the
    // front part appears, and the count at the end shows that it is not always the same first
    // five.
    for (int round = 0; round < 40; ++round) {
        const auto ids = Ids(cat->GetNextUnlockObjs(5));
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));  // catalogue order kept
        for (int id : ids) {
            EXPECT_FALSE(SaveData::IsUnlocked(id));
            everSeen.insert(id);
        }
    }
    // The first fifteen locked toys are 1, 3, 5, 6, ... 17: never anything later.
    EXPECT_LE(*everSeen.rbegin(), 17);
    EXPECT_GT(everSeen.size(), 5u);
}

TEST_F(TradingCatalogueLarge, BestUnlockedComeFromTheDearerPart) {
    // Unlocked in ascending order, so among these twenty the id is the position, and a higher id
    // is a dearer toy.
    for (int id = 0; id < 20; ++id) SaveData::AddObj(id, 1);
    for (int round = 0; round < 40; ++round) {
        const auto ids = Ids(cat->GetBestUnlockedObjs(3));
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        // First pick from positions 7..19 of 20; then 6..18 of 19 and 6..17 of 18 of what is left.
        EXPECT_GE(ids[0], 7);
        // Taking a toy out only moves later ones forward, so position 6 can never hold an id below
        // 6. That makes 6 the floor for the later picks and 7 the floor for the first.
        for (int id : ids) EXPECT_GE(id, 6);
    }
    // Asking for more than there are drops the lower bound and returns all twenty.
    EXPECT_EQ(cat->GetBestUnlockedObjs(50).size(), 20u);
}

}  // namespace
