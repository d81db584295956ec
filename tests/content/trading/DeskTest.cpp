/*
 * Drives a loaded round through the level manager and the desk, then reads back what the player
 * would see there: the glow, the toy counts, the money values and the VIP looks. Each test calls
 * Start() first, since the desk pointer is null until the scene is loaded. The glow and the
 * count's pop are timed in frames, advanced with StepFrames.
 */
#include "content/trading/IngameUiFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/trading/LevelBackground.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/TradingDesk.h"
#include "game/ui/ZevScaleOnEnable.h"

namespace {

class TradingDeskFeedback : public IngameUiFixture {
protected:
    void Start() {
        UseCatalogue({Toy(0, 100), Toy(1, 200), Toy(2, 300)});
        Own({0, 1, 2});
        LoadUiRound();
        desk = lm->m_lvlEntity->m_tradingDesk;
    }
    // A glow's strength is its tint's alpha: 0 is dark, the desk's own tint alpha is full.
    static float Alpha(MeshRenderer* r) { return r->material()->GetColor("_TintColor").a; }
    TradingDesk* desk = nullptr;
};

TEST_F(TradingDeskFeedback, AGlowHoldsWhileRefreshedAndFadesInAThirdOfASecond) {
    Start();
    MeshRenderer* mine = desk->m_glowMeshRenderer;
    MeshRenderer* theirs = desk->m_oppGlowMeshRenderer;
    ASSERT_TRUE(mine && theirs);
    const float full = desk->m_tintCol.a;
    ASSERT_GT(full, 0.0f);
    EXPECT_EQ(Alpha(mine), 0.0f) << "dark until a toy is over the desk";

    // Refreshed every frame (as while a carried toy lies over the desk) it stays full.
    for (int i = 0; i < 10; ++i) {
        desk->Glow();
        StepFrames(1);
        EXPECT_FLOAT_EQ(Alpha(mine), full);
    }
    EXPECT_EQ(Alpha(theirs), 0.0f) << "each half glows on its own";

    // Then it holds for a couple of frames and fades out over a third of a second.
    float last = Alpha(mine);
    // At 60 frames a second the fade takes 20 frames, so after 2 held frames it runs over frames 3
    // to 22. Frame 12 is about halfway and must still show something; frames 22 to 24 must be
    // exactly 0.
    for (int frame = 1; frame <= 24; ++frame) {
        StepFrames(1);
        const float a = Alpha(mine);
        EXPECT_LE(a, last);
        last = a;
        if (frame <= 2) {
            EXPECT_FLOAT_EQ(a, full) << frame;
        } else if (frame == 12) {
            EXPECT_GT(a, 0.0f);
        } else if (frame >= 22) {
            EXPECT_EQ(a, 0.0f) << frame;
        }
    }

    // The player's half is dark by now, so this shows that the opponent's glow does not light it.
    desk->OppGlow();
    StepFrames(1);
    EXPECT_FLOAT_EQ(Alpha(theirs), desk->m_oppTintCol.a);
    EXPECT_EQ(Alpha(mine), 0.0f);
}

TEST_F(TradingDeskFeedback, EachLandingShowsBothSidesCountsAndValuesAndPopsItsOwn) {
    Start();
    Text* mine = desk->m_playFidgetNubmerText;
    Text* theirs = desk->m_oppFidgetNubmerText;
    Text* myValue = desk->m_playMoneyText;
    Text* theirValue = desk->m_oppMoneyText;
    for (Text* t : {mine, theirs, myValue, theirValue}) EXPECT_EQ(t->text, "");
    auto* pop = mine->GetComponent<ZevScaleOnEnable>();
    ASSERT_TRUE(pop);

    // OnDesk adds the toy to the sent-out list before the landing is reported, so this first one
    // already counts.
    lm->OnFidgetSendOut(OnDesk(player, 0));
    EXPECT_EQ(mine->text, "1 of 3 toys");
    EXPECT_EQ(myValue->text, "$100");
    EXPECT_EQ(theirs->text, "0 of " + std::to_string(opp->m_numberOfObjs) + " toys")
        << "the other side shows from the first toy on";
    EXPECT_EQ(theirValue->text, "$0");
    // The first pop must be over, so that a timer at 0 or below after the second landing means a
    // restart.
    StepFrames(90);
    ASSERT_TRUE(pop->IsFnished());
    lm->OnFidgetSendOut(OnDesk(player, 2));
    EXPECT_EQ(mine->text, "2 of 3 toys");
    // Toy 0 at 100 plus toy 2 at 300.
    EXPECT_EQ(myValue->text, "$400");
    EXPECT_LE(pop->GetTimer(), 0.0f) << "the count pops in again";

    // The opponent may have answered by now; its count and value are its own.
    lm->OnFidgetSendOut(OnDesk(opp, 1));
    EXPECT_EQ(theirs->text, opp->GetNumberOfObjsSentOutString());
    EXPECT_EQ(theirValue->text,
              MoneyCounter::GetMoneyText(static_cast<float>(opp->GetLostPrice())));
    EXPECT_EQ(mine->text, "2 of 3 toys");
    EXPECT_EQ(myValue->text, "$400");
}

TEST_F(TradingDeskFeedback, TheVipTraderBringsTheVipLooks) {
    Start();
    LevelBackground* background = lm->m_lvlEntity->m_levelBackground;
    // Both holders are checked before and after, as the looks must swap, not add up.
    EXPECT_TRUE(desk->m_normalModeHolder->activeSelf());
    EXPECT_FALSE(desk->m_vipModeHolder->activeSelf());
    EXPECT_TRUE(background->m_normalHolder->activeSelf());
    lm->OnVipPlayerActivated();
    EXPECT_FALSE(desk->m_normalModeHolder->activeSelf());
    EXPECT_TRUE(desk->m_vipModeHolder->activeSelf());
    EXPECT_FALSE(background->m_normalHolder->activeSelf());
    EXPECT_TRUE(background->m_vipHolder->activeSelf());
}

}  // namespace
