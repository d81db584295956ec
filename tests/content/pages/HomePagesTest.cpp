/*
 * Plays the game's pages against a real round, with an ad network that the tests control. The
 * fixture installs the network once, then Start loads a round on a chosen trade and looks up the
 * pages; a test may call it again for another round. Most input goes in as taps at screen points,
 * so whatever lies on top of a button takes part in the result. Outcomes are read from the page
 * stack, the stored settings and the round itself.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/trading/IngameUiFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIHud.h"
#include "game/pages/UIResult.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIVipAccess.h"
#include "game/pages/UIWin.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevMusicSave.h"
#include "game/trading/MCounter.h"
#include "game/trading/PBGameManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UITextPopupMenu.h"
#include "game/ui/ZevText.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "support/FakeAdMediation.h"

namespace {

// The in-game round under the game's screen stack, as the game runs it: the home page opens
// when the scene starts, the VIP offer over it on a VIP trade.
class HomePages : public IngameUiFixture {
protected:
    // The base fixture comes first because the engine has to exist. The fake network is installed
    // before the ads handler is first asked for, so the handler starts out with it.
    void SetUp() override {
        IngameUiFixture::SetUp();
        auto network = std::make_unique<FakeAdMediation>();
        // The plain pointer is taken before the move, which leaves network empty; from then on
        // AdMediation owns the object.
        sdk = network.get();
        AdMediation::Set(std::move(network));
        ZevGARemoteCfgs::Init();
        ZevAdsHandler::Instance();
    }
    // A round on trade `trade`, its pages faded and popped in; again, a new round.
    void Start(int trade = 1) {
        // The trade number is stored before the round loads, since the round decides by it whether
        // the VIP offer opens.
        UserData::SetTrade(trade);
        // The screen stack lives in the persistent scene and survives a reload, so it is set up
        // together with the catalogue and the owned toys on the first call only.
        if (!UIHandler::I()) {
            UseScreenStack(engine().scenes().persistent());
            UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400), Toy(3, 600)});
            Own({0, 1, 2});
        }
        LoadUiRound();
        ui = UIHandler::I();
        ASSERT_TRUE(ui);
        home = ui->GetMenu<UIHome>();
        settings = ui->GetMenu<UISettings>();
        vip = ui->GetMenu<UIVipAccess>();
        ASSERT_TRUE(home && settings && vip);
        StepFrames(60);
    }
    // Matches by object name among all buttons below the page and returns the first one, or null
    // when there is none.
    static Button* FindButton(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    // Taps a page's button at its screen point, as a finger would.
    void TapButton(UIPage* page, const std::string& name) {
        // A failed ASSERT leaves just this helper, not the test that called it, so the null button
        // is never tapped but the test carries on.
        Button* b = FindButton(page, name);
        ASSERT_TRUE(b) << name;
        Tap(b->GetComponent<Graphic>()->screenRect().center());
    }
    // The home page must be open and uncovered, since its button is tapped. The 60 frames
    // afterwards let the panel finish popping in, so its buttons are where later taps expect them.
    void OpenSettings() {
        TapButton(home, "SettingsButton");
        ASSERT_TRUE(settings->IsEnabled());
        StepFrames(60);
    }
    // The stored setting can only be flipped, so it is read first and left alone when it already
    // has the wanted value.
    static void SetVibration(bool on) {
        if (UserData::IsVibrateOn() != on) UserData::SwitchVibrate();
    }

    // Borrowed pointers: AdMediation owns what sdk points to, so a test that installs another
    // network should leave sdk alone. Start fills in the others and has to run before they are
    // used.
    FakeAdMediation* sdk = nullptr;
    UIHandler* ui = nullptr;
    UIHome* home = nullptr;
    UISettings* settings = nullptr;
    UIVipAccess* vip = nullptr;
};

TEST_F(HomePages, TheHomePageOpensWithTheRoundAndItsPlayButtonDoesNothing) {
    Start();
    EXPECT_TRUE(ui->IsCurrMenu<UIHome>());
    EXPECT_FALSE(ui->IsMenuEnabled<UIVipAccess>()) << "trade 1 is no VIP trade";
    // The trade begins from the desk, not from a button.
    SceneObject* stray = engine().CreateObject("PlayButton");
    // The reference turns false once the round it names is destroyed, which is how these tests
    // notice a reload.
    Ref<LevelManager> round = lm;
    // The handler is called directly with a button made for the purpose, since it is the button's
    // name that is on trial and not a place on the screen.
    home->OnButtonClicked(*stray->AddComponent<Button>());
    StepFrames(5);
    EXPECT_TRUE(round) << "no reload";
    EXPECT_FALSE(lm->IsGameStarted());
    EXPECT_TRUE(ui->IsCurrMenu<UIHome>());
}

TEST_F(HomePages, WithVibrationOffBothPagesShowTheMarkAndSwitchingOnVibratesOnce) {
    Start();
    OpenSettings();
    struct Row {
        const char* name;
        UIPage* page;
        const char* button;
        SceneObject* mark;
    } rows[] = {
        {"home", home, "TapticButton", home->m_tapticOff.get()},
        {"settings", settings, "VibrateButton", settings->m_vibrateOffIcon.get()},
    };
    // The home row has to come first: it closes the settings page, and the settings row opens it
    // again for the tap after the loop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.mark);
        // The setting changes before the page goes off and on again, so the mark must come from
        // the stored value and not from an earlier tap.
        SetVibration(false);
        // Each page draws its mark from the stored switch whenever it is enabled.
        row.page->Show(false);
        row.page->Enable(true);
        StepFrames(30);
        EXPECT_TRUE(row.mark->activeSelf());
        // The counter runs on through the whole test, so each row compares with its own starting
        // value.
        const int before = Vibration::Count();
        if (row.page == home) settings->Enable(false);  // the settings page lies over home
        StepFrames(30);
        TapButton(row.page, row.button);
        EXPECT_TRUE(UserData::IsVibrateOn());
        EXPECT_EQ(Vibration::Count(), before + 1) << "one feedback vibration";
        EXPECT_FALSE(row.mark->activeSelf());
        TapButton(row.page, row.button);
        EXPECT_FALSE(UserData::IsVibrateOn());
        EXPECT_EQ(Vibration::Count(), before + 1) << "switching off is silent";
        EXPECT_TRUE(row.mark->activeSelf());
    }
    // Switched on in the settings over the home page: home's mark follows at once.
    TapButton(settings, "VibrateButton");
    // The loop ended with vibration off and settings open, so this tap switches it on; one frame
    // is all the home page gets to catch up.
    StepFrames(1);
    EXPECT_FALSE(home->m_tapticOff->activeSelf());
}

TEST_F(HomePages, SoundOffPausesAllAudioAtOnceAndSoundOnResumesIt) {
    Start();
    OpenSettings();
    ASSERT_TRUE(ZevMusicSave::SoundIsOn());
    EXPECT_FALSE(settings->m_soundOffIcon->activeSelf());
    Button* sound = FindButton(settings, "SoundButton");
    ASSERT_TRUE(sound);
    // Calling the handler directly steps no frame, so the pause has to be in place when the call
    // returns.
    settings->OnButtonClicked(*sound);
    EXPECT_TRUE(engine().audio().IsPaused()) << "in the same frame";
    EXPECT_FALSE(ZevMusicSave::SoundIsOn());
    EXPECT_TRUE(settings->m_soundOffIcon->activeSelf());
    TapButton(settings, "SoundButton");
    EXPECT_FALSE(engine().audio().IsPaused());
    EXPECT_TRUE(ZevMusicSave::SoundIsOn());
    EXPECT_FALSE(settings->m_soundOffIcon->activeSelf());
}

// The music switch beside sound: a tap flips and stores it and shows its mark; sound stays on.
TEST_F(HomePages, TheMusicSwitchFlipsMusicAloneAndShowsItsMark) {
    Start();
    OpenSettings();
    ASSERT_TRUE(ZevMusicSave::MusicIsOn());
    EXPECT_FALSE(settings->m_musicOffIcon->activeSelf());
    TapButton(settings, "MusicButton");
    EXPECT_FALSE(ZevMusicSave::MusicIsOn());
    // The fallback of -1 tells a stored 0 apart from a setting that was never written.
    EXPECT_EQ(engine().prefs().GetInt(ZevMusicSave::MUSIC_ON, -1), 0);
    EXPECT_TRUE(settings->m_musicOffIcon->activeSelf());
    EXPECT_TRUE(ZevMusicSave::SoundIsOn());
    EXPECT_FALSE(engine().audio().IsPaused()) << "music off leaves the other sounds playing";
    TapButton(settings, "MusicButton");
    EXPECT_TRUE(ZevMusicSave::MusicIsOn());
    EXPECT_FALSE(settings->m_musicOffIcon->activeSelf());
}

TEST_F(HomePages, TheBackKeyOrTheDimmedBackgroundClosesSettingsAtOnceLeavingTheStack) {
    Start();
    for (const char* way : {"back key", "dimmed background"}) {
        SCOPED_TRACE(way);
        OpenSettings();
        // The single entry is the home page, which stays the current menu while settings lie over
        // it.
        ASSERT_EQ(ui->m_menuStack.size(), 1u) << "settings never enter the stack";
        EXPECT_TRUE(ui->IsCurrMenu<UIHome>());
        if (std::string(way) == "back key") {
            engine().input().InjectBackKey();
            StepFrames(1);
        } else {
            // A corner of the screen, well off the panel.
            Tap(Vector2(20.0f, 20.0f + 0.5f * engine().screenHeight()));
        }
        EXPECT_FALSE(settings->IsEnabled());
        EXPECT_FALSE(settings->gameObject()->activeSelf()) << "gone without a fade";
        ASSERT_EQ(ui->m_menuStack.size(), 1u);
        EXPECT_TRUE(ui->IsCurrMenu<UIHome>());
        EXPECT_TRUE(home->IsEnabled()) << "the page below was never left";
    }
}

TEST_F(HomePages, RestartOnTheSettingsPageReloadsTheTrade) {
    Start();
    OpenSettings();
    // Taken before the tap, so that it names the old round even after lm could mean another one.
    Ref<LevelManager> round = lm;
    TapButton(settings, "PlayButton");
    // Both halves are needed: the old round must be gone and a new one must be there, or the wait
    // could end between the two.
    ASSERT_TRUE(StepUntil([&round] { return !round && LevelManager::I(); }, 10));
    ASSERT_TRUE(StepUntil([this] { return ui->IsCurrMenu<UIHome>(); }, 10))
        << "the trade starts again at the home page";
}

TEST_F(HomePages, TheVipOfferTakesTheVipTraderOnlyForAPaidVideo) {
    // The trade number comes from the configuration, so the test follows when the frequency
    // changes.
    const int vipTrade = ZevGARemoteCfgs::GetVipFreq();
    const struct {
        const char* name;
        bool videoLoaded;
        std::vector<AdEventType> events;  // what the video does; none: no video
        const char* button;
        bool vipAfter, offerStays;
    } rows[] = {
        {"paid video",
         true,
         {AdEventType::RewardedVideoRewarded, AdEventType::RewardedVideoClosed},
         "VipAdsButton",
         true,
         false},
        {"video closed early",
         true,
         {AdEventType::RewardedVideoClosed},
         "VipAdsButton",
         false,
         true},
        {"no video loaded", false, {}, "VipAdsButton", false, true},
        {"skipped", true, {}, "SkipVipPlayerButton", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the round loads, so the offer opens with the video already there or missing.
        sdk->SetVideoAvailable(row.videoLoaded);
        // Each row plays a fresh round on the same trade. The first row leaves VIP mode on and the
        // second expects it off, so the new round must also clear it.
        Start(vipTrade);
        ASSERT_TRUE(ui->IsCurrMenu<UIVipAccess>());
        EXPECT_TRUE(ui->HaveModalNode()) << "the offer blocks the desk and the strip";
        TapButton(vip, row.button);
        // The events arrive one frame apart, as a network would report them: the reward first,
        // then the closing. Closing without a reward must not bring the VIP trader.
        for (AdEventType e : row.events) {
            sdk->Emit(e);
            StepFrames(1);
        }
        StepFrames(30);
        EXPECT_EQ(LevelManager::IsVipMode(), row.vipAfter);
        EXPECT_EQ(ui->IsCurrMenu<UIVipAccess>(), row.offerStays);
        if (!row.offerStays) {
            EXPECT_TRUE(ui->IsCurrMenu<UIHome>()) << "back to the home page";
            EXPECT_EQ(ui->m_menuStack.size(), 1u);
        }
        if (!row.videoLoaded) {
            EXPECT_TRUE(vip->m_videoAdBehavior->enabled()) << "it wobbles";
        }
    }
}

TEST_F(HomePages, ALocalVideoOverTheVipOfferTakesItsCloseTap) {
    // The local network's card stands for a native ad view over the whole game: the offer's
    // dimmed background, a touch-radius page, must not take the taps meant for the card.
    auto network = std::make_unique<LocalAdNetwork>(LocalAdNetwork::Settings{1.0f, 0.5f, 3});
    LocalAdNetwork* local = network.get();
    // This replaces the fake network from SetUp, and it must happen before Start so that the round
    // loads its video from here.
    AdMediation::Set(std::move(network));
    Start(ZevGARemoteCfgs::GetVipFreq());
    ASSERT_TRUE(
        StepUntil([] { return ZevAdsHandler::Instance()->IsRewardBasedVideoLoaded(); }, 120));
    TapButton(vip, "VipAdsButton");
    // The limit is the length of the video plus one second, counted at 60 frames a second.
    ASSERT_TRUE(StepUntil([local] { return local->videoWatched(); },
                          static_cast<int>(60 * (LocalAdNetwork::kVideoSeconds + 1))));
    Tap(local->closeButton()->GetComponent<Graphic>()->screenRect().center());
    ASSERT_TRUE(StepUntil([this] { return ui->IsCurrMenu<UIHome>(); }, 60));
    EXPECT_TRUE(LevelManager::IsVipMode());
    EXPECT_EQ(local->card(), LocalAdNetwork::Card::None);
}

TEST_F(HomePages, TheTradeBeginsFromTheStripThroughTheHomePage) {
    Start();
    ASSERT_TRUE(home->IsEnabled());
    // The page takes touches on its buttons only: nowhere else over the desk and the strip.
    std::vector<Rect> buttons;
    for (Button* b : home->GetComponentsInChildren<Button>(true)) {
        Rect r = b->GetComponent<Graphic>()->screenRect();
        // Each button's rectangle grows by 5% of the screen width on all four sides; on a screen
        // 1000 wide that is 50 pixels.
        const float margin = 0.05f * engine().screenWidth();  // the buttons' touch radius
        buttons.push_back(Rect::MinMax(r.xMin() - margin, r.yMin() - margin, r.xMax() + margin,
                                       r.yMax() + margin));
    }
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    int onPage = 0;
    // The steps run from 0.02 to 0.98, which makes 25 by 25 points spread evenly over the screen.
    for (float fy = 0.02f; fy < 1.0f; fy += 0.04f)
        for (float fx = 0.02f; fx < 1.0f; fx += 0.04f) {
            PointerEventData pointer;
            pointer.position = Vector2(fx * w, fy * h);
            std::vector<RaycastResult> hits;
            EventSystem::current()->RaycastAll(pointer, hits);
            for (const RaycastResult& hit : hits) {
                // Hits on the strip, the desk or other pages are fine; only objects below the home
                // page count here.
                if (!hit.gameObject || !hit.gameObject->transform()->IsChildOf(home->transform()))
                    continue;
                ++onPage;
                bool onButton = false;
                for (const Rect& r : buttons) onButton = onButton || r.Contains(pointer.position);
                EXPECT_TRUE(onButton) << hit.gameObject->name() << " at " << fx << "," << fy;
            }
        }
    // Without this the loop would also pass if the page took no touches at all.
    EXPECT_GT(onPage, 0) << "the buttons themselves do take touches";

    FidgetNode* card = strip->m_fidgetNodes.front();
    const Vector2 at = IconPoint(card);
    // The finger goes down on the first card and moves a quarter of the screen height, far enough
    // to pull the toy out, and stays down so the drag can be checked.
    PressAndMove(at, Vector2(0.0f, 0.25f * h));
    ASSERT_TRUE(player->IsDragging()) << "the toy came out of the strip";
    EXPECT_TRUE(lm->IsGameStarted()) << "the pick started the trade";
    EXPECT_FALSE(home->gameObject()->activeSelf()) << "and closed every page";
    EXPECT_TRUE(ui->m_menuStack.empty());
    // Lifts the finger where the move ended, so no press is left over.
    Release(at + Vector2(0.0f, 0.25f * h));
}

TEST_F(HomePages, TheUnusedResultAndWinPagesWorkWhenEnabled) {
    Start();
    auto* result = ui->GetMenu<UIResult>();
    ASSERT_TRUE(result);
    result->Enable(true);
    // The stars and the money are animated, so the page gets 90 frames to reach its final values.
    StepFrames(90);
    EXPECT_EQ(result->m_titleText->text(), "TRADING\n<size=145%>COMPLETED</size>");
    EXPECT_EQ(result->m_starFill->GetNumberStarFilled(), 3) << "the bars always fill";
    EXPECT_EQ(result->m_moneyCounter->m_moneyNumber, lm->GetTotalCash());
    result->Enable(false);

    // The win page's buttons do nothing beyond the click.
    auto* win = ui->GetMenu<UIWin>();
    ASSERT_TRUE(win);
    win->Enable(true);
    StepFrames(30);
    // Still being true after the tap shows that the button did not reload the round.
    Ref<LevelManager> round = lm;
    TapButton(win, "NextButton");
    StepFrames(5);
    EXPECT_TRUE(round);
    EXPECT_TRUE(win->IsEnabled());
}

TEST_F(HomePages, TheHudsInfoButtonExplainsTheCrownRule) {
    Start();
    auto* hud = ui->GetMenu<UIHud>();
    ASSERT_TRUE(hud);
    hud->Enable(true);
    StepFrames(30);
    TapButton(hud, "InfoButton");
    // The popup is fetched after the tap and checked for null first, as its members are read next.
    UITextPopupMenu* popup = UITextPopupMenu::instance().get();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsEnabled());
    EXPECT_TRUE(popup->m_crownRule->activeSelf());
}

}  // namespace
