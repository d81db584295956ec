#include "content/trading/RoundFixture.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/HandHandler.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"

namespace {

using Button = CharacterEntity::Button;

class TradingEndToEnd : public RoundFixture {
protected:
    bool Quiet() const {
        return !player->IsDragging() && !opp->IsDragging() && !opp->IsGiving() &&
               !player->m_handHandler->IsBusy() && !opp->m_handHandler->IsBusy();
    }
    // A finger takes a toy out of the strip and lets go of it on the player's half of the desk.
    void Offer(int id) {
        const Vector2 from(540.0f, 110.0f);
        const float y0 = lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos();
        const Vector2 to(500.0f, y0 - 250.0f);
        engine().input().InjectPointerDown(from);
        StepFrames(1);
        player->DragFidget(lm->m_fidgetRSManager->GetObjByIndex(id), Vector3(from, 0.0f));
        ASSERT_TRUE(player->IsDragging());
        for (int i = 1; i <= 10; ++i) {
            engine().input().InjectPointerMove(from + (to - from) * (i / 10.0f));
            StepFrames(1);
        }
        StepFrames(15);
        engine().input().InjectPointerUp(to);
        StepFrames(1);
    }
    void WaitQuiet() {
        ASSERT_TRUE(StepUntil([this] { return Quiet(); }, 60 * 10));
    }
};

TEST_F(TradingEndToEnd, AFullTradeThroughTheDirector) {
    // Toys all worth about the same, so an offer of one is answered by one and accepted.
    UseCatalogue(
        {Toy(0, 100), Toy(1, 110), Toy(2, 120), Toy(3, 105), Toy(4, 115), Toy(5, 0, true)});
    Own({0, 1});
    LoadRound();
    EXPECT_TRUE(lm->m_shouldShowTUTHand);
    const int before = lm->GetTotalCash();
    ASSERT_EQ(lm->m_inventoryList->m_fidgetNodes.size(), 2u);

    // The first toy lands; the round starts with the pick and the opponent answers with a toy.
    Offer(0);
    EXPECT_TRUE(lm->IsGameStarted());
    ASSERT_EQ(player->GetSentOutObjs().size(), 1u);
    EXPECT_TRUE(LiveFidget::Of(player->GetSentOutObjs()[0])->m_isSendOut);
    EXPECT_TRUE(player->IsEmpty() == false);
    EXPECT_EQ(lm->m_inventoryList->GetFidgetNode(0)->GetQuantity(), 0);
    EXPECT_EQ(lm->m_lvlEntity->m_tradingDesk->m_playFidgetNubmerText->text, "1 of 2 toys");
    EXPECT_EQ(analytics->progressions.size(), 1u);
    ASSERT_TRUE(StepUntil([this] { return !opp->GetSentOutObjs().empty(); }, 60 * 5));
    WaitQuiet();
    // The special offer opens once the opponent has put something down (its node stays hidden on
    // the first trade).
    EXPECT_TRUE(lm->m_inventoryList->m_specialObj->m_buttonEnabled);

    // The player accepts; at about even values the opponent accepts too and the round closes.
    for (int tries = 0; tries < 5 && !lm->IsGameFinished(); ++tries) {
        player->m_buttonHandler->PressButton(Button::V);
        WaitQuiet();
        StepFrames(5);
    }
    ASSERT_TRUE(lm->IsGameFinished());
    EXPECT_EQ(player->GetButton(), Button::V);
    EXPECT_EQ(opp->GetButton(), Button::V);
    ASSERT_TRUE(StepUntil([this] { return lm->IsClosingDone(); }, 60 * 30));
    EXPECT_EQ(lm->GetTotalCash() - before, lm->GetEarnedCash());
    EXPECT_EQ(lm->GetEarnedCash(), opp->GetLostPrice() - player->GetLostPrice());
    EXPECT_EQ(UserData::GetCurrentTrade(), 2);
    ASSERT_EQ(analytics->progressions.size(), 2u);
    EXPECT_EQ(analytics->progressions[1].status, ProgressionStatus::Complete);
    // Every toy ended in a bin: the opponent's in the player's, the player's in the opponent's.
    for (const auto& toy : opp->GetSentOutObjs())
        EXPECT_TRUE(toy->transform()->IsChildOf(player->m_finishBin->m_holder));
    for (const auto& toy : player->GetSentOutObjs())
        EXPECT_TRUE(toy->transform()->IsChildOf(opp->m_finishBin->m_holder));
    // The next trade begins on its own.
    Ref<LevelManager> old = lm;
    ASSERT_TRUE(StepUntil([&old] { return !old && LevelManager::I(); }, 10));
}

TEST_F(TradingEndToEnd, ATouchOnAButtonBeforeAnyOfferPressesNothing) {
    Own({0, 1, 2});
    LoadRound();
    ButtonEntity* v = player->m_buttonHandler->GetButton(Button::V);
    const Vector3 sp = LevelManager::GetScreenPos(v->transform()->position());
    engine().input().InjectPointerDown(Vector2(sp.x, sp.y));
    StepFrames(1);
    EXPECT_FALSE(player->m_handHandler->IsBusy());
    engine().input().InjectPointerUp(Vector2(sp.x, sp.y));
    StepFrames(1);
    // With a toy on the desk the same touch reaches the button through the player's hand.
    OnDesk(player, 0);
    engine().input().InjectPointerDown(Vector2(sp.x, sp.y));
    StepFrames(1);
    EXPECT_TRUE(player->m_handHandler->IsBusy());
    engine().input().InjectPointerUp(Vector2(sp.x, sp.y));
    ASSERT_TRUE(StepUntil([this] { return player->GetButton() == Button::V; }, 120));
}

TEST_F(TradingEndToEnd, AToyDroppedOffTheDeskIsTakenAway) {
    Own({0, 1});
    LoadRound();
    const Vector2 from(540.0f, 110.0f);
    engine().input().InjectPointerDown(from);
    StepFrames(1);
    player->DragFidget(lm->m_fidgetRSManager->GetObjByIndex(0), Vector3(from, 0.0f));
    Ref<FidgetObj> toy = player->m_sendingOutObj;
    ASSERT_TRUE(toy);
    StepFrames(10);
    engine().input().InjectPointerUp(from);  // let go over the strip, far below the desk
    StepFrames(1);
    EXPECT_FALSE(LiveFidget::Of(toy)->m_isSendOut);
    EXPECT_TRUE(player->GetSentOutObjs().empty());
    EXPECT_EQ(player->m_objs.size(), 2u);
    EXPECT_TRUE(StepUntil([&toy] { return !toy; }, 120)) << "the hand takes the toy away";
}

}  // namespace
