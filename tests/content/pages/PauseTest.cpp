/*
 * Drives the pause panel with injected back keys and taps in the middle of a trade, and checks
 * what a pause holds still, how each way out ends it and when it must not open. Each test starts
 * from the same state: a started round with one toy index put down for each side and time given to
 * come to rest. The helpers then open the panel and press its buttons by object name, and each
 * test compares the state it read beforehand with what is left afterwards.
 */
#include <string>

#include "content/pages/ResultScreenFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/meta/UserData.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIPause.h"
#include "game/services/ZevMusicSave.h"
#include "game/trading/CharacterEntitySaveData.h"

namespace {

using B = CharacterEntity::Button;

class Pause : public ResultScreenFixture {
protected:
    void SetUp() override {
        ResultScreenFixture::SetUp();
        Start();
        Put({0}, {3});
        StepFrames(30);  // the toys come to rest
        ui = UIHandler::I();
    }
    // The step lets the injected key be handled, so callers can check the panel straight away.
    void BackKey() {
        engine().input().InjectBackKey();
        StepFrames(1);
    }
    // Waits up to 60 frames for the panel to take clicks, then taps the centre of the button's
    // graphic, so the press goes through input instead of calling the button directly. A failed
    // assertion here ends only this helper; the calling test runs on.
    void Press(const std::string& name) {
        UIPause* pause = ui->GetMenu<UIPause>();
        ASSERT_TRUE(StepUntil([&] { return pause->TakesClicks(); }, 60));
        for (Button* b : pause->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) {
                Tap(b->GetComponent<Graphic>()->screenRect().center());
                return;
            }
        FAIL() << name << " is not on the pause panel";
    }
    // Asks both the menu and the round, so a panel shown over a running trade does not count as
    // paused.
    bool Paused() const { return ui->IsMenuEnabled<UIPause>() && lm->IsPaused(); }
    UIHandler* ui = nullptr;
};

// All three ways run in one round, so each resume must leave the trade fit to be paused again.
TEST_F(Pause, TheBackKeyMidTradeStopsGameTimeUntilTheTradeResumes) {
    // Each way back to the trade: the button, a tap beside the panel, the back key again.
    for (const std::string way : {"ResumeButton", "DarkPanel", "back key"}) {
        SCOPED_TRACE(way);
        BackKey();
        ASSERT_TRUE(Paused());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const float time = Time::time();
        const Vector3 toy = player->GetSentOutObjs()[0]->transform()->position();
        StepFrames(90);
        EXPECT_EQ(Time::time(), time) << "game time stands still";
        EXPECT_EQ(player->GetSentOutObjs()[0]->transform()->position(), toy);
        EXPECT_FALSE(lm->CanDragBlock()) << "the desk takes no touches";
        if (way == "back key")
            BackKey();
        else if (way == "DarkPanel")
            Tap(Vector2(30.0f, 960.0f));  // beside the panel
        else
            Press(way);
        StepFrames(1);
        EXPECT_FALSE(ui->IsMenuEnabled<UIPause>());
        EXPECT_FALSE(ui->GetCurrMenu());
        EXPECT_FALSE(lm->IsPaused());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(lm->IsMidTrade()) << "the trade goes on";
        EXPECT_TRUE(lm->CanDragBlock());
    }
}

TEST_F(Pause, ItsSwitchesAreTheSettingsOnes) {
    const bool sound = ZevMusicSave::SoundIsOn(), vibrate = UserData::IsVibrateOn();
    BackKey();
    Press("SoundButton");
    Press("VibrateButton");
    EXPECT_NE(ZevMusicSave::SoundIsOn(), sound);
    EXPECT_NE(UserData::IsVibrateOn(), vibrate);
    EXPECT_TRUE(Paused()) << "a switch leaves the panel up";
}

TEST_F(Pause, HomeLeavesTheTradeAsACancel) {
    const std::string collection = CharacterEntity::SaveData::Load().ToJson().dump();
    const int trade = UserData::GetCurrentTrade(), level = UserData::GetLastLevel();
    const int stars = UserData::GetTotalStar();
    BackKey();
    // Tells the old round from the new one: the wait ends only when this reference has gone empty
    // and another LevelManager stands at the home page. From there on the checks use
    // LevelManager::I(), not lm.
    Ref<LevelManager> round(lm);
    Press("HomeButton");
    ASSERT_TRUE(
        StepUntil([&] { return !round && LevelManager::I() && ui->IsCurrMenu<UIHome>(); }, 60));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(CharacterEntity::SaveData::Load().ToJson().dump(), collection) << "nothing traded";
    EXPECT_EQ(UserData::GetCurrentTrade(), trade + 1);
    EXPECT_EQ(UserData::GetLastLevel(), level + 1) << "a cancel counts as not won";
    EXPECT_EQ(UserData::GetTotalStar(), stars);
    // Calling back() on an empty list is undefined, so this must stop the test first.
    ASSERT_FALSE(analytics->progressions.empty());
    EXPECT_EQ(analytics->progressions.back().status, ProgressionStatus::Undefined);
    EXPECT_FALSE(LevelManager::I()->IsGameStarted());
}

TEST_F(Pause, TheBackKeyOutsideATradeOpensNoPause) {
    TakeButtons(B::V, B::V);
    ASSERT_TRUE(lm->IsGameFinished());
    BackKey();  // during the closing
    EXPECT_FALSE(ui->IsMenuEnabled<UIPause>());
    ASSERT_TRUE(StepUntil([&] { return ui->IsCurrMenu<UIResult2>(); }, 60 * 30));
    BackKey();  // on a page: its own back handling
    EXPECT_FALSE(ui->IsMenuEnabled<UIPause>());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
