/*
 * Loads trading rounds, puts them into a known state and checks how the computer opponent answers
 * the player. The main test walks a table: each row stores a level, loads a round, prices both
 * desks, picks the current buttons, seeds the random source and then asks the opponent for one
 * decision. That decision is read back indirectly, from what its hand is dragging or pointing at
 * and which emoji effect is playing. The other tests check the numbers behind the decision and the
 * bookkeeping of toys that land on the desk. Seeding must come last before the decision, because
 * an earlier draw would shift the sequence the row relies on.
 */
#include <string>

#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/HandHandler.h"
#include "game/trading/RoundFixture.h"
#include "game/ui/CombineEffect.h"

namespace {

using Button = CharacterEntity::Button;

// Where a draw of the random source falls: low, high, or anywhere.
enum class Band { Any, Low, High };
bool InBand(Band b, float v) {
    return b == Band::Any || (b == Band::Low ? v <= 0.04f : v >= 0.96f);
}

// A seed whose first two draws fall in the bands, so the brain's r and r' are known.
uint32_t SeedFor(Band r1, Band r2) {
    // There is no upper bound: the loop ends only when a seed fits both bands. With evenly spread
    // draws, two narrow bands of 0.04 match about one seed in 625, and Any for both matches seed 1
    // at once.
    for (uint32_t s = 1;; ++s) {
        RandomSource probe(s);
        const float a = probe.Value();
        // The second value is drawn even when the first has already missed its band. That does no
        // harm, since each seed gets a new probe.
        const float b = probe.Value();
        if (InBand(r1, a) && InBand(r2, b)) return s;
    }
}

// What the opponent's hand is doing after the request. V, X and Plus mean that the hand is aimed
// at that button, not that the button has been pressed.
enum class Act { None, Give, V, X, Plus };
enum class Emote { None, Thinking, Angry, Cry };

// One row of the decision table: the state of the desk before the request, then the answer
// expected. The rows are filled by position, so a new field in the middle shifts the values of the
// rows already there.
struct Case {
    const char* name;
    int level;        // stored level: the brain factor
    bool emptyStock;  // the opponent has nothing left to give
    int playerValue;  // dollars the player has on the desk
    // The ratio playerValue / oppValue places a row in its zone. For example 20 against 100 gives
    // 0.2, which at level 1 lies between 0.065 and 0.275.
    int oppValue;     // dollars the opponent has on the desk (0: nothing put down)
    Button b;         // the player's current button
    Button own;       // the opponent's current button
    bool vip;
    // Bands of the first and second draw after seeding. Any marks a draw that should not change
    // the result of the row.
    Band r1, r2;
    Act act;
    Emote emote;
};

// Turns an act into text, so that a failed row reads as "give" against "PLUS" instead of two bare
// numbers. None leaves the switch and shares the final return.
const char* ActName(Act a) {
    switch (a) {
        case Act::Give:
            return "give";
        case Act::V:
            return "V";
        case Act::X:
            return "X";
        case Act::Plus:
            return "PLUS";
        case Act::None:
            break;
    }
    return "nothing";
}

class TradingBrain : public RoundFixture {
protected:
    // Works out the act from the opponent's state. Dragging is tested first, so a give is reported
    // whatever the hand is aimed at. Otherwise the hand's target is compared by identity with the
    // transforms of the three buttons, and a target that is none of them counts as no act.
    Act Observed() const {
        if (opp->IsDragging()) return Act::Give;
        HandHandler* hand = opp->m_handHandler;
        if (!hand->m_target) return Act::None;
        for (Button b : {Button::V, Button::X, Button::PLUS})
            if (hand->m_target.get() == opp->m_buttonHandler->GetButton(b)->transform())
                return b == Button::V ? Act::V : b == Button::X ? Act::X : Act::Plus;
        return Act::None;
    }
    // Reports the first effect found playing, in the order thinking, angry, cry. Another effect,
    // such as the like effect, shows up here as None.
    Emote ObservedEmote() const {
        EmojiHandler* e = opp->m_emojiHandler;
        if (e->m_thinkingEffect->IsPlaying()) return Emote::Thinking;
        if (e->m_angryEffect->IsPlaying()) return Emote::Angry;
        if (e->m_cryEffect->IsPlaying()) return Emote::Cry;
        return Emote::None;
    }
};

// Level 1 gives brain factor 0.1: the opponent refuses below 0.065 and may accept from 0.275.
// Its money factor is the player's desk value over its own. Level 30 gives 1: 0.2 and 0.5.
// clang-format off
const Case kCases[] = {
    // An empty stock: ask for more (with More), take an accept, or walk away half the time.
    {"empty, low factor, r below 0.65 bf: PLUS and More", 1, true, 10, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Low, Act::Plus, Emote::Thinking},
    {"empty, low factor, More turns Angry on a high r'", 1, true, 10, 100, Button::NONE, Button::NONE, false, Band::Low, Band::High, Act::Plus, Emote::Angry},
    {"empty, r high, player on V: V", 1, true, 10, 100, Button::V, Button::NONE, false, Band::High, Band::Any, Act::V, Emote::None},
    {"empty, r high, r' low: X", 1, true, 10, 100, Button::NONE, Button::NONE, false, Band::High, Band::Low, Act::X, Emote::None},
    {"empty, r high, r' high: PLUS", 1, true, 10, 100, Button::PLUS, Button::NONE, false, Band::High, Band::High, Act::Plus, Emote::None},
    {"empty, factor above accept: no r, player on V: V", 1, true, 200, 100, Button::V, Button::NONE, false, Band::Any, Band::Any, Act::V, Emote::None},
    {"empty, factor above accept: first draw decides X", 1, true, 200, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Any, Act::X, Emote::None},
    {"level 30, empty, factor 0.3 within 0.5: PLUS on r below 0.65", 30, true, 30, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Low, Act::Plus, Emote::Thinking},
    // Nothing of its own on the desk yet: it gives, whatever else holds.
    {"stock, nothing put down yet: give", 1, false, 100, 0, Button::NONE, Button::NONE, false, Band::Any, Band::Any, Act::Give, Emote::None},
    {"stock, nothing put down yet, player on V: give", 1, false, 100, 0, Button::V, Button::NONE, false, Band::Any, Band::Any, Act::Give, Emote::None},
    // Accept zone.
    {"accept zone, player on V: V", 1, false, 100, 100, Button::V, Button::NONE, false, Band::Any, Band::Any, Act::V, Emote::None},
    {"accept zone, player on X: nothing", 1, false, 100, 100, Button::X, Button::NONE, false, Band::Any, Band::Any, Act::None, Emote::None},
    {"accept zone, PLUS on PLUS: PLUS and Angry", 1, false, 100, 100, Button::PLUS, Button::PLUS, false, Band::Low, Band::Any, Act::Plus, Emote::Angry},
    {"accept zone, PLUS on PLUS: PLUS and Cry", 1, false, 100, 100, Button::PLUS, Button::PLUS, false, Band::High, Band::Any, Act::Plus, Emote::Cry},
    {"accept zone, NONE, r below p: give", 1, false, 100, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Any, Act::Give, Emote::None},
    {"accept zone, NONE, r above p, r' low: PLUS", 1, false, 100, 100, Button::NONE, Button::NONE, false, Band::High, Band::Low, Act::Plus, Emote::None},
    {"accept zone, NONE, r above p, r' high: V", 1, false, 100, 100, Button::NONE, Button::NONE, false, Band::High, Band::High, Act::V, Emote::None},
    {"accept zone, PLUS while own is V: V on high draws", 1, false, 100, 100, Button::PLUS, Button::V, false, Band::High, Band::High, Act::V, Emote::None},
    {"accept zone, VIP doubles p past 1: give", 1, false, 100, 100, Button::NONE, Button::NONE, true, Band::High, Band::High, Act::Give, Emote::None},
    // Refuse zone (factor 0.05).
    {"refuse zone, player on PLUS: PLUS and Angry", 1, false, 5, 100, Button::PLUS, Button::NONE, false, Band::Any, Band::Any, Act::Plus, Emote::Angry},
    {"refuse zone, no button: PLUS and Cry", 1, false, 5, 100, Button::NONE, Button::NONE, false, Band::Any, Band::Any, Act::Plus, Emote::Cry},
    {"refuse zone, player on V: PLUS and Cry", 1, false, 5, 100, Button::V, Button::NONE, false, Band::Any, Band::Any, Act::Plus, Emote::Cry},
    // Between the thresholds (factor 0.2, or 0.08 at most 0.1).
    {"between, NONE, r below 0.35 bf + 0.35 mf: give", 1, false, 20, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Any, Act::Give, Emote::None},
    {"between, PLUS, r high: PLUS", 1, false, 20, 100, Button::PLUS, Button::NONE, false, Band::High, Band::Any, Act::Plus, Emote::None},
    {"between, factor 0.08: PLUS without a draw", 1, false, 8, 100, Button::PLUS, Button::NONE, false, Band::Low, Band::Any, Act::Plus, Emote::None},
    {"between, player on V: PLUS", 1, false, 20, 100, Button::V, Button::NONE, false, Band::Any, Band::Any, Act::Plus, Emote::None},
    {"between, player on X: nothing", 1, false, 20, 100, Button::X, Button::NONE, false, Band::Any, Band::Any, Act::None, Emote::None},
    {"level 30, between (0.3), NONE, r low: give", 30, false, 30, 100, Button::NONE, Button::NONE, false, Band::Low, Band::Any, Act::Give, Emote::None},
    {"level 30, refuse below 0.2 (0.15): PLUS and Cry", 30, false, 15, 100, Button::NONE, Button::NONE, false, Band::Any, Band::Any, Act::Plus, Emote::Cry},
};
// clang-format on

TEST_F(TradingBrain, DecisionTable) {
    // The owned toys are set once for the whole table, while the round is loaded again for each
    // row, so that buttons, desk and effects of one row do not reach the next.
    Own({0, 1, 2, 3, 4, 5});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The level has to be stored before the round loads, because the thresholds checked below
        // are read from the opponent that the load produced.
        UserData::SetLastLevel(c.level);
        LoadRound();
        const float bf = CharacterEntity::GetBrainFactor();
        // Both thresholds rise in a straight line with the brain factor. Level 15, for example,
        // has factor 0.5, which gives 0.05 + 0.075 = 0.125 for refusing and 0.25 + 0.125 = 0.375
        // for accepting.
        EXPECT_FLOAT_EQ(opp->m_oppBrain.NoAcceptFactor, 0.05f + 0.15f * bf);
        EXPECT_FLOAT_EQ(opp->m_oppBrain.CanAcceptFactor, 0.25f + 0.25f * bf);
        opp->m_isVipTrader = c.vip;
        if (c.emptyStock) {
            // Stock entries and their prefabs are two separate lists describing the same toys, so
            // they are emptied together.
            opp->m_objs.clear();
            opp->m_prefabs.clear();
        }
        // Stops the test if the stock is not what the row asks for, since the decisions that
        // follow would belong to another branch.
        ASSERT_EQ(opp->IsEmpty(), c.emptyStock);
        Priced(player, c.playerValue);
        // A value of 0 puts no toy down at all, which is a different state from a desk holding a
        // worthless toy.
        if (c.oppValue > 0) Priced(opp, c.oppValue);
        if (c.b != Button::NONE)
            player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(c.b);
        if (c.own != Button::NONE)
            opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(c.own);
        // Loading the round and pricing the desks may draw random numbers too. Seeding here makes
        // the first draw of the decision the one that SeedFor checked.
        engine().random().Seed(SeedFor(c.r1, c.r2));
        opp->HandleOtherRequest(player);
        EXPECT_STREQ(ActName(Observed()), ActName(c.act));
        EXPECT_EQ(static_cast<int>(ObservedEmote()), static_cast<int>(c.emote));
    }
}

// No level is stored before the load, so the first three checks describe the factors a player
// without progress gets. The later steps build on each other: each Priced call adds to the desks
// left by the one before.
TEST_F(TradingBrain, FreshInstallFactorsAndMeasures) {
    Own({0, 1, 2});
    LoadRound();
    EXPECT_FLOAT_EQ(CharacterEntity::GetBrainFactor(), 0.1f);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.NoAcceptFactor, 0.065f);
    EXPECT_FLOAT_EQ(opp->m_oppBrain.CanAcceptFactor, 0.275f);
    // Nothing of value on either side: 1; only the player gave: 100 for the opponent, 0 for the
    // player.
    EXPECT_FLOAT_EQ(opp->GetMoneyFactor(), 1.0f);
    Priced(player, 50);
    // The opponent has put down nothing, so 50 / 0 has no value and a fixed 100 takes its place.
    // Seen from the player's side the same desks give 0 / 50 = 0.
    EXPECT_FLOAT_EQ(opp->GetMoneyFactor(), 100.0f);
    EXPECT_FLOAT_EQ(player->GetMoneyFactor(), 0.0f);
    Priced(opp, 200);
    // The factor is the other side's value over one's own, 200 / 50 = 4. The gain is the
    // difference, 200 - 50 = 150, and the opponent sees the same amount with the sign turned.
    EXPECT_FLOAT_EQ(player->GetMoneyFactor(), 4.0f);
    EXPECT_EQ(player->GetTempMoneyGet(), 150);
    EXPECT_EQ(opp->GetTempMoneyGet(), -150);
    // A special toy is worth nothing on the desk.
    Priced(player, 999)->m_isSpecial = true;
    // Still the 50 from the first toy: the 999 of the special one is left out of the sum.
    EXPECT_EQ(player->GetLostPrice(), 50);
    const std::pair<int, float> levels[] = {{2, 0.1f},  {3, 0.1f},  {4, 4 / 30.0f},
                                            {15, 0.5f}, {30, 1.0f}, {45, 1.0f}};
    // The factor is the level over 30, held between 0.1 and 1. Level 2 would give 0.067 and is
    // raised to 0.1, level 3 meets the floor exactly, and level 45 would give 1.5 and is cut to 1.
    for (auto [level, factor] : levels) {
        UserData::SetLastLevel(level);
        EXPECT_FLOAT_EQ(CharacterEntity::GetBrainFactor(), factor) << level;
    }
}

// Checks the price limit on the opponent's gifts. The limits below are both sixteen times the
// amount, 5 x 16 = 80 and 20 x 16 = 320, and a toy at the limit is excluded. That is why the
// catalogue holds prices of 79 and 80.
TEST_F(TradingBrain, GiftChoiceByMoney) {
    UseCatalogue({Toy(0, 20), Toy(1, 70), Toy(2, 79), Toy(3, 80), Toy(4, 300), Toy(5, 5000),
                  Toy(6, 0, true)});
    Own({0});
    LoadRound();
    opp->m_objs.clear();
    opp->m_prefabs.clear();
    // Rebuilds the stock by hand with one unit of each toy, adding to both lists in the same
    // order. Toy 6 is in the catalogue but is kept out of the stock.
    for (int id : {0, 1, 2, 3, 4, 5}) {
        opp->m_objs.emplace_back(id);
        opp->m_objs.back().qty = 1;
        opp->m_prefabs.emplace_back(lm->m_fidgetRSManager->GetObjByIndex(id));
    }
    // A negative amount counts as 5: only toys below 80 qualify.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(lm->m_fidgetRSManager->GetPrice(opp->GetRandomObjByMoney(-3)), 79);
    // 20 dollars: everything below 320.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(lm->m_fidgetRSManager->GetPrice(opp->GetRandomObjByMoney(20)), 300);
    // 0 never picks by price: every stock entry can come up, the dear one too.
    bool dear = false;
    // The flag stays set once toy 5 has come up. If the six entries are equally likely, 400 misses
    // in a row have a chance of about 2 in 10^32, so the check does not depend on the seed.
    for (int i = 0; i < 400; ++i) dear |= opp->GetRandomObjByMoney(0) == 5;
    EXPECT_TRUE(dear);
    // Only the prefabs are emptied while the six stock entries stay. The -1 shows that the choice
    // needs a prefab, and callers get it in place of a toy id.
    opp->m_prefabs.clear();
    EXPECT_EQ(opp->GetRandomObjByMoney(100), -1);
}

// Two stock entries share toy 3, with one unit and two units. A landing takes the unit from the
// first, which is then used up and removed, so the entry with two units moves to index 0.
TEST_F(TradingBrain, LandingTakesOneUnitFromTheFirstEntry) {
    Own({0, 1});
    LoadRound();
    opp->m_objs.clear();
    opp->m_prefabs.clear();
    CharacterEntity::SaveData::Obj a(3), b(3);
    a.qty = 1;
    b.qty = 2;
    opp->m_objs = {a, b};
    opp->m_prefabs.emplace_back(lm->m_fidgetRSManager->GetObjByIndex(3));
    FidgetObj* toy = OnDesk(opp, 3);
    // With the list empty, the next call counts as the first landing of this toy. The list is also
    // what lets the repeated call further down be recognised.
    opp->m_sentOutObjs.clear();
    opp->OnFidgetObjSentOut(toy);
    ASSERT_EQ(opp->m_objs.size(), 1u);
    EXPECT_EQ(opp->m_objs[0].qty, 2);
    // The second entry still holds the toy, so it can still be given.
    EXPECT_EQ(opp->m_prefabs.size(), 1u);
    opp->OnFidgetObjSentOut(toy);  // the same toy again changes nothing
    EXPECT_EQ(opp->m_objs[0].qty, 2);
    // The count stays at 1 after two calls, because the same toy was reported twice.
    EXPECT_EQ(opp->GetNumberOfObjsSentOutString(), "1/" + std::to_string(opp->m_numberOfObjs));
}

// By value alone the opponent would refuse here: the special toy counts as 0 against its own 100,
// a factor of 0. Pointing at V therefore comes from the special toy and not from the price.
TEST_F(TradingBrain, SpecialToyMakesTheOpponentAccept) {
    Own({0, 1, 2});
    LoadRound();
    Priced(opp, 100);
    FidgetObj* special = Priced(player, 0);
    special->m_isSpecial = true;
    player->m_sentOutObjs.clear();
    // The player's side must record the landing before the opponent is told, so that
    // HaveSpecialObj is already true when the opponent reacts.
    player->OnFidgetObjSentOut(special);
    EXPECT_TRUE(player->HaveSpecialObj());
    opp->OnObjSentOut(special);
    EXPECT_TRUE(opp->m_emojiHandler->m_likeEffect->IsPlaying());
    EXPECT_EQ(opp->m_handHandler->m_target.get(),
              opp->m_buttonHandler->GetButton(Button::V)->transform());
}

}  // namespace
