#include "content/trading/IngameUiFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/HandHandler.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradingDesk.h"

namespace {

using Button = CharacterEntity::Button;

Vector2 Screen(const Vector3& world) {
    const Vector3 sp = LevelManager::GetScreenPos(world);
    return Vector2(sp.x, sp.y);
}

// A started round with its strip, the camera settled in its in-game view so screen points map
// onto the desk the same way from frame to frame.
class TradingTakeBack : public IngameUiFixture {
protected:
    void Start() {
        UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400, true)});
        Own({0, 1});
        LoadUiRound();
        lm->OnGameStart();
        ASSERT_TRUE(StepUntil([this] { return lm->m_cameraView->IsFinished(); }, 120));
        StepFrames(30);
    }
    // A toy of the owner lands on its half as a carried one would: its bookkeeping, the strip
    // and the desk's readouts all count it.
    FidgetObj* Land(CharacterEntity* owner, int id, float x = -0.6f) {
        DPResourcesManager* catalogue = lm->m_fidgetRSManager;
        const float y = owner->IsPlayer() ? -0.8f : 0.8f;
        FidgetObj* toy =
            LiveFidget::Create(*catalogue, *catalogue->GetObjByIndex(id), owner->m_fidgetHolder,
                               Vector3(x, y, LiveFidget::DRAG_Z));
        LiveFidget* live = LiveFidget::Of(toy);
        live->m_owned = owner;
        live->m_isDirty = true;
        live->SetSendOut();
        StepFrames(40);  // it falls onto the desk
        return toy;
    }
    int Stock(int id) const {
        int n = 0;
        for (const auto& o : player->m_objs)
            if (o.id == id) n += o.qty;
        return n;
    }
    // A finger pushes the toy from where it lies down past the desk onto the strip.
    void PushToStrip(FidgetObj* toy) {
        Drag(Screen(toy->transform()->position()), Vector2(540.0f, 110.0f), 20);
    }
};

TEST_F(TradingTakeBack, ThePlayersToyPushedOntoTheStripGoesBackIntoItsCard) {
    Start();
    FidgetNode* card = strip->GetFidgetNode(0);
    ASSERT_TRUE(card);
    Ref<FidgetObj> toy(Land(player, 0));
    ASSERT_EQ(player->GetSentOutObjs().size(), 1u);
    EXPECT_EQ(Stock(0), 0);
    EXPECT_TRUE(card->IsSoldOut());
    TradingDesk* desk = lm->m_lvlEntity->m_tradingDesk;
    EXPECT_EQ(desk->m_playFidgetNubmerText->text, "1 of 2 toys");
    EXPECT_EQ(desk->m_playMoneyText->text, "$100");
    // Whatever the opponent said was about the offer with the toy in it.
    player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(Button::V);

    PushToStrip(toy);
    EXPECT_TRUE(player->GetSentOutObjs().empty());
    EXPECT_EQ(Stock(0), 1) << "its unit is back in the stock";
    EXPECT_EQ(player->GetButton(), Button::NONE);
    EXPECT_EQ(opp->GetButton(), Button::NONE);
    EXPECT_EQ(desk->m_playFidgetNubmerText->text, "0 of 2 toys");
    EXPECT_EQ(desk->m_playMoneyText->text, "$0");
    EXPECT_FALSE(card->IsSoldOut());
    EXPECT_TRUE(card->m_buttonEnabled) << "the card can be used again";
    StepFrames(40);  // the flight into the card
    EXPECT_FALSE(toy) << "the toy went into its card";
    EXPECT_EQ(card->m_numberText->text, "x1");
}

TEST_F(TradingTakeBack, AToyThePlayerMayNotTakeBackShakesAndStays) {
    Start();
    const struct {
        const char* name;
        bool opponents;
        int id;
        float x;
        bool oppPressing;
    } rows[] = {
        {"the opponent's toy", true, 1, -0.6f, false},
        {"the special toy a video paid for", false, 2, 0.6f, false},
        {"the player's toy while the opponent's hand goes to a button", false, 0, -0.6f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CharacterEntity* owner = row.opponents ? opp : player;
        const size_t before = owner->GetSentOutObjs().size();
        Ref<FidgetObj> toy(Land(owner, row.id, row.x));
        ASSERT_EQ(owner->GetSentOutObjs().size(), before + 1);
        LiveFidget* live = LiveFidget::Of(toy);
        if (row.oppPressing) {
            opp->m_handHandler->ClickButton(opp->m_buttonHandler->GetButton(Button::PLUS));
            ASSERT_TRUE(opp->m_handHandler->IsBusy());
        }
        PushToStrip(toy);
        if (row.oppPressing) {
            ASSERT_TRUE(opp->m_handHandler->IsBusy()) << "still on its way";
        }
        EXPECT_TRUE(live->IsShaking());
        EXPECT_FALSE(live->IsReturning());
        StepFrames(40);
        ASSERT_TRUE(toy) << "it stays on the desk";
        EXPECT_FALSE(live->IsShaking());
        EXPECT_TRUE(live->m_isSendOut);
        EXPECT_EQ(owner->GetSentOutObjs().size(), before + 1);
    }
}

}  // namespace
