#include <string>

#include "content/trading/RoundFixture.h"
#include "engine/core/Transform.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/HandHandler.h"
#include "game/ui/CombineEffect.h"

namespace {

using Button = CharacterEntity::Button;

class TradingBrain : public RoundFixture {};

// The answers themselves are checked row by row without a scene; this one shows a loaded round's
// opponent gathering what it sees and acting the answer out through its hand and its emotes.
TEST_F(TradingBrain, TheOpponentActsOutItsAnswerInARound) {
    Own({0, 1, 2, 3, 4, 5});
    LoadRound();
    // Level 1 refuses below 0.065: five dollars for a hundred is 0.05.
    Priced(player, 5);
    Priced(opp, 100);
    opp->HandleOtherRequest(player);
    EXPECT_EQ(opp->m_handHandler->m_target.get(),
              opp->m_buttonHandler->GetButton(Button::PLUS)->transform());
    EXPECT_TRUE(opp->m_emojiHandler->m_cryEffect->IsPlaying());
    EXPECT_FALSE(opp->IsDragging());
    // With none of its own toys on the desk it gives one: the toy is on its way at once.
    opp->m_sentOutObjs.clear();
    opp->HandleOtherRequest(player);
    EXPECT_TRUE(opp->IsDragging());
}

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
    EXPECT_FLOAT_EQ(opp->GetMoneyFactor(), 100.0f);
    EXPECT_FLOAT_EQ(player->GetMoneyFactor(), 0.0f);
    Priced(opp, 200);
    EXPECT_FLOAT_EQ(player->GetMoneyFactor(), 4.0f);
    EXPECT_EQ(player->GetTempMoneyGet(), 150);
    EXPECT_EQ(opp->GetTempMoneyGet(), -150);
    // A special toy is worth nothing on the desk.
    Priced(player, 999)->m_isSpecial = true;
    EXPECT_EQ(player->GetLostPrice(), 50);
    const std::pair<int, float> levels[] = {{2, 0.1f},  {3, 0.1f},  {4, 4 / 30.0f},
                                            {15, 0.5f}, {30, 1.0f}, {45, 1.0f}};
    for (auto [level, factor] : levels) {
        UserData::SetLastLevel(level);
        EXPECT_FLOAT_EQ(CharacterEntity::GetBrainFactor(), factor) << level;
    }
}

TEST_F(TradingBrain, GiftChoiceByMoney) {
    UseCatalogue({Toy(0, 20), Toy(1, 70), Toy(2, 79), Toy(3, 80), Toy(4, 300), Toy(5, 5000),
                  Toy(6, 0, true)});
    Own({0});
    LoadRound();
    opp->m_objs.clear();
    opp->m_prefabs.clear();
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
    for (int i = 0; i < 400; ++i) dear |= opp->GetRandomObjByMoney(0) == 5;
    EXPECT_TRUE(dear);
    opp->m_prefabs.clear();
    EXPECT_EQ(opp->GetRandomObjByMoney(100), -1);
}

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
    opp->m_sentOutObjs.clear();
    opp->OnFidgetObjSentOut(toy);
    ASSERT_EQ(opp->m_objs.size(), 1u);
    EXPECT_EQ(opp->m_objs[0].qty, 2);
    // The second entry still holds the toy, so it can still be given.
    EXPECT_EQ(opp->m_prefabs.size(), 1u);
    opp->OnFidgetObjSentOut(toy);  // the same toy again changes nothing
    EXPECT_EQ(opp->m_objs[0].qty, 2);
    EXPECT_EQ(opp->GetNumberOfObjsSentOutString(),
              "1 of " + std::to_string(opp->m_numberOfObjs) + " toys");
}

TEST_F(TradingBrain, SpecialToyMakesTheOpponentAccept) {
    Own({0, 1, 2});
    LoadRound();
    Priced(opp, 100);
    FidgetObj* special = Priced(player, 0);
    special->m_isSpecial = true;
    player->m_sentOutObjs.clear();
    player->OnFidgetObjSentOut(special);
    EXPECT_TRUE(player->HaveSpecialObj());
    opp->OnObjSentOut(special);
    EXPECT_TRUE(opp->m_emojiHandler->m_likeEffect->IsPlaying());
    EXPECT_EQ(opp->m_handHandler->m_target.get(),
              opp->m_buttonHandler->GetButton(Button::V)->transform());
}

}  // namespace
