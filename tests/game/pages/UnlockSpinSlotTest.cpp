#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RandomSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/UnlockItemGlow.h"
#include "game/pages/UnlockSpinItem.h"
#include "game/pages/UnlockSpinSlot.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "support/EngineHarness.h"

namespace {

using Rarity = FidgetObj::Rarity;
constexpr Rarity C = Rarity::Cheap, N = Rarity::Normal, R = Rarity::Rare, L = Rarity::Legendary;

// Two toys of each rarity, ids 0 to 7, cheapest first.
const std::vector<int> kPrices = {100, 150, 500, 900, 1500, 1800, 3000, 5000};

// A catalogue of toys with the given prices (ids from 0) and a reel of eight cells, each with
// its icon and an inactive glow, as the unlock page lays them out.
class UnlockReel : public EngineHarness {
protected:
    void Build(const std::vector<int>& prices, const std::vector<int>& unlocked = {}) {
        LoadScene("Reel", [this, prices](Scene& s) {
            CreationBatch batch(s.engine());
            SceneObject* co = s.CreateObject("Catalogue");
            cat = co->AddComponent<DPResourcesManager>();
            for (size_t i = 0; i < prices.size(); ++i) {
                SceneObject* t = s.CreateObject("Toy" + std::to_string(i), co->transform());
                auto* toy = t->AddComponent<FidgetObj>();
                toy->m_index = static_cast<int>(i);
                toy->m_price = prices[i];
                t->SetActive(false);
                cat->m_allObjs.emplace_back(toy);
            }
            SceneObject* r = s.CreateObject<RectTransform>("Reel");
            r->AddComponent<Canvas>();
            reel = r->AddComponent<UnlockSpinSlot>();
            SceneObject* holder = s.CreateObject<RectTransform>("Holder", r->transform());
            reel->m_holder = holder->transform();
            for (int i = 0; i < 8; ++i) {
                SceneObject* c =
                    s.CreateObject<RectTransform>("Cell" + std::to_string(i), holder->transform());
                auto* cell = c->AddComponent<UnlockSpinItem>();
                cell->m_icon = c->AddComponent<Image>();
                SceneObject* g = s.CreateObject<RectTransform>("Glow", c->transform());
                auto* glow = g->AddComponent<UnlockItemGlow>();
                glow->m_image = g->AddComponent<Image>();
                cell->m_glow = glow;
                g->SetActive(false);
                reel->m_spinHolderItems.emplace_back(cell);
            }
        });
        cat->Initialized();
        for (int id : unlocked) CharacterEntitySaveData::AddObj(id, 1);
        reel->ResetMe();
    }

    std::vector<Rarity> Rarities() const {
        std::vector<Rarity> out;
        for (const Ref<UnlockSpinItem>& c : reel->m_spinItems) out.push_back(c->m_rarity);
        return out;
    }

    // Spins with no delay and runs until the spin has ended; the cell it rests on.
    UnlockSpinItem* SpinToRest() {
        reel->Spin(0.0f);
        EXPECT_TRUE(StepUntil([this] { return reel->IsStopped(); }, 600));
        return reel->GetClosetItem();
    }

    DPResourcesManager* cat = nullptr;
    UnlockSpinSlot* reel = nullptr;
};

TEST_F(UnlockReel, EveryRarityLockedFillsTheEightCellsInRarityOrder) {
    Build(kPrices);
    EXPECT_EQ(Rarities(), (std::vector<Rarity>{C, N, R, L, C, N, R, L}));
    for (size_t i = 0; i < reel->m_spinItems.size(); ++i) {
        UnlockSpinItem* cell = reel->m_spinItems[i].get();
        EXPECT_EQ(cell->m_id, static_cast<int>(i));
        EXPECT_EQ(cell->GetRectTransform()->anchoredPosition(), Vector2(0.0f, 210.0f * i));
        // Each shows a locked toy of its own rarity.
        ASSERT_GE(cell->GetFidgetIndex(), 0);
        EXPECT_EQ(cat->GetRarityByIndex(cell->GetFidgetIndex()), cell->m_rarity);
    }
    EXPECT_EQ(reel->GetItemDistance(), 210.0f);
    EXPECT_EQ(reel->GetItemIndex(R), 2);
    EXPECT_EQ(reel->GetFirstHideItem(), nullptr);
}

// Every seed draws some rarity; wherever the strip was when the stop run began, it rests with
// the first cell of that rarity exactly in the window, glowing, and the cell's toy is locked.
TEST_F(UnlockReel, ASpinAlwaysEndsOnTheFirstCellOfTheDrawnRarity) {
    struct Row {
        const char* name;
        std::vector<int> unlocked;
    };
    // The collection lasts across rows, so each row unlocks a superset of the one before.
    const Row rows[] = {{"every rarity locked", {}},
                        {"no legendary left", {6, 7}},
                        {"only normal left", {0, 1, 4, 5, 6, 7}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(kPrices, row.unlocked);
        std::set<Rarity> drawn;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Random::InitState(seed);
            const UnlockSpinItem* rest = SpinToRest();
            ASSERT_NE(rest, nullptr);
            const Rarity want = reel->m_resultItem;
            drawn.insert(want);
            EXPECT_EQ(rest, reel->GetItemByItemType(want)) << "seed " << seed;
            EXPECT_TRUE(reel->IsSpinStopped());
            EXPECT_FLOAT_EQ(reel->m_holder->localPosition().y, -210.0f * rest->m_id);
            EXPECT_TRUE(rest->m_glow->gameObject()->activeSelf());
            EXPECT_FALSE(CharacterEntitySaveData::IsUnlocked(rest->GetFidgetIndex()));
        }
        if (row.unlocked.empty()) {
            EXPECT_GE(drawn.size(), 2u);  // the seeds reach apart
        }
    }
}

TEST_F(UnlockReel, NoLegendaryLeftReusesAHiddenCellAndDrawsAmongThree) {
    Build(kPrices, {6, 7});
    // The Legendary cells (3 and 7) are hidden; the first of them comes back as a Rare at the top.
    EXPECT_EQ(Rarities(), (std::vector<Rarity>{C, N, R, C, N, R, R}));
    EXPECT_EQ(reel->m_spinItems.back().get(), reel->m_spinHolderItems[3].get());
    EXPECT_EQ(reel->m_spinItems.back()->m_id, 6);
    EXPECT_TRUE(reel->m_spinHolderItems[3]->gameObject()->activeSelf());
    EXPECT_FALSE(reel->m_spinHolderItems[7]->gameObject()->activeSelf());
    EXPECT_FALSE(reel->HaveRarity(L));

    // A draw of 0 to 95 walks Cheap (up to 50), Normal (up to 80), Rare (up to 95).
    const std::array<int, 4> w = reel->_chances;
    const std::array<bool, 4> three = {true, true, true, false};
    const std::pair<int, Rarity> draws[] = {
        {0, C}, {50, C}, {51, N}, {80, N}, {81, R}, {95, R}, {96, Rarity::Invalid}};
    for (auto [x, want] : draws) EXPECT_EQ(UnlockSpinSlot::PickRarity(w, three, x), want) << x;
    EXPECT_EQ(UnlockSpinSlot::PickRarity(w, {true, true, true, true}, 96), L);

    // Many draws share out about 50 : 30 : 15 and never give a Legendary.
    std::array<int, 4> counts{};
    for (int i = 0; i < 9600; ++i) ++counts[static_cast<size_t>(reel->GetRandomRarity())];
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[0] / 9600.0, 51.0 / 96.0, 0.03);
    EXPECT_NEAR(counts[1] / 9600.0, 30.0 / 96.0, 0.03);
    EXPECT_NEAR(counts[2] / 9600.0, 15.0 / 96.0, 0.03);
}

TEST_F(UnlockReel, OnlyOneRarityLeftGivesThatRarityEverySpin) {
    Build(kPrices, {0, 1, 2, 3, 6, 7});
    EXPECT_EQ(Rarities(), (std::vector<Rarity>{R, R, R}));
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Random::InitState(seed);
        EXPECT_EQ(SpinToRest()->m_rarity, R);
        EXPECT_EQ(reel->GetResultItem(), R);
    }
}

TEST_F(UnlockReel, AReelWithNothingLockedStaysEmptyAndDoesNotSpin) {
    Build(kPrices, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(reel->IsEmpty());
    for (const Ref<UnlockSpinItem>& cell : reel->m_spinHolderItems) {
        EXPECT_FALSE(cell->gameObject()->activeSelf());
        EXPECT_EQ(cell->GetFidgetIndex(), -1);
    }
    EXPECT_EQ(reel->GetRandomRarity(), Rarity::Invalid);
    EXPECT_EQ(reel->GetClosetItem(), nullptr);
    EXPECT_EQ(reel->GetResultItem(), Rarity::Invalid);
    reel->Spin(0.0f);
    StepFrames(60);
    EXPECT_FALSE(reel->IsBusy());
    EXPECT_FALSE(reel->IsStopped());
    EXPECT_EQ(reel->m_holder->localPosition().y, 0.0f);
}

TEST_F(UnlockReel, TheStopRunIsTrimmedToLandOnTheTarget) {
    struct Row {
        const char* name;
        int drawn, nearest, count, target, steps;
    };
    const Row rows[] = {
        {"30 steps from cell 2 of 8 to cell 0: landing 4, run 18", 30, 2, 8, 0, 18},
        {"31 rounds up to 33", 31, 0, 8, -1, 33},
        {"32 rounds up to 33", 32, 0, 8, -1, 33},
        {"35 rounds up to 36", 35, 0, 8, -1, 36},
        {"38 rounds up to 39", 38, 0, 8, -1, 39},
        {"a later target lengthens the run", 30, 2, 8, 6, 36},
        {"a long reel takes an extra lap rather than a negative run", 30, 3, 14, 0, 33},
    };
    for (const Row& r : rows)
        EXPECT_EQ(UnlockSpinSlot::StopRunLength(r.drawn, r.nearest, r.count, r.target), r.steps)
            << r.name;
    // From any cell, with any draw, the run is whole cells and ends on the target.
    for (int drawn = 30; drawn < 40; ++drawn)
        for (int nearest = 0; nearest < 8; ++nearest)
            for (int target = 0; target < 8; ++target) {
                const int steps = UnlockSpinSlot::StopRunLength(drawn, nearest, 8, target);
                ASSERT_GE(steps, 0);
                ASSERT_EQ(steps % 3, 0);
                ASSERT_EQ((nearest + steps / 3) % 8, target) << drawn << " " << nearest;
            }
}

TEST_F(UnlockReel, TheGlowBurstsOutwardFadingAndSwitchesItselfOff) {
    Build(kPrices);
    UnlockSpinItem* cell = reel->m_spinItems[0].get();
    UnlockItemGlow* glow = cell->m_glow.get();
    cell->Glow();
    StepFrames(20);  // timer 0.58: p = 0.256
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_NEAR(glow->transform()->localScale().x, 1.0f + 3.5f * std::pow(20 * 1.75f / 60, 2.5f),
                1e-3);
    EXPECT_EQ(glow->m_image->color.a, 1.0f);  // it fades only once past p = 0.45
    StepFrames(10);                           // p = 0.72
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_NEAR(glow->m_image->color.a, 1.45f - std::pow(30 * 1.75f / 60, 2.5f), 1e-3);
    StepFrames(5);  // past 0.57 s
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    cell->Glow();  // a new burst starts small again
    StepFrames(1);
    EXPECT_LT(glow->transform()->localScale().x, 1.01f);
}

}  // namespace
