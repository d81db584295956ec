
/*
 * Runs the rate popup, the rate menu and the no-video notice on the game's own screen stack,
 * tapping buttons at their screen points. Boot restarts the engine on the same preference file,
 * which separates what is stored from what lasts for one run only. Boot also builds the pages
 * anew, so page pointers are fetched after it.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/ScreenStackTemplate.h"
#include "engine/core/Clock.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/theLocalizer.h"
#include "game/trading/PBGameManager.h"
#include "game/ui/UITextPopupMenu.h"
#include "game/ui/UIZevRateMenu.h"
#include "game/ui/UIZevRatePopup.h"
#include "game/ui/ZevHelper.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"
#include "support/FakeAdMediation.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The game's screen stack on a preference file that outlives a restart.
class UiRatingScreens : public EngineHarness {
protected:
    // The path has to be set before the first Boot, which passes it to the engine; later Boots
    // reuse it.
    void SetUp() override {
        EngineHarness::SetUp();
        m_prefs = m_dir / "prefs.sqlite";
        Boot();
    }
    void Boot() {
        EngineOptions eo;
        eo.prefsPath = m_prefs.string();
        Restart(eo);
        LoadScene("Ui", [](Scene& s) {
            theLocalizer::Initialize();
            ScreenStackTemplate::Build(s, nullptr);
        });
        StepFrames(2);
    }
    // Taps a named button of a page at its screen point.
    void TapButton(UIPage* page, const std::string& path) {
        // The path is relative to the page. A missing button ends only this helper: the failure is
        // recorded and the calling test runs on.
        Transform* t = page->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        Tap(Vector2(t->position()));
    }
    // GoogleTest makes a new fixture object for each test, so each has its own TempDir object. The
    // popup tests count on starting with no earlier showing stored.
    TempDir m_dir{"dw_rating"};
    fs::path m_prefs;
};

// Showing the popup is what sets IsRated; no rate button has to be tapped. The flag is stored,
// whereas RateCount starts at 0 again after a restart.
TEST_F(UiRatingScreens, TheRatePopupShowsOncePerInstallationWithTimeStopped) {
    UIZevRatePopup* popup = UIZevRatePopup::_i().get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_rateBar->activeSelf());
    EXPECT_TRUE(UIZevRatePopup::ShowRatePopup());
    EXPECT_TRUE(UIZevRatePopup::IsShowing());
    EXPECT_TRUE(UIZevRatePopup::IsRated()) << "stored at the first enabling";
    EXPECT_EQ(UIZevRatePopup::RateCount(), 1);
    EXPECT_TRUE(popup->m_rateBar->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float before = Time::time();
    StepFrames(30);  // the fade runs on unscaled time
    EXPECT_EQ(Time::time(), before) << "game time stands still";
    TapButton(popup, "Panel/YesButton");
    EXPECT_FALSE(UIZevRatePopup::IsShowing());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    EXPECT_FALSE(UIZevRatePopup::ShowRatePopup()) << "a second time in the same run";
    EXPECT_EQ(UIZevRatePopup::RateCount(), 1);
    // A refused popup must leave time running, since there would be no button on screen to start
    // it again.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The refusal above could come from memory alone. After a restart only the preference file can
    // still cause it.
    Boot();
    EXPECT_FALSE(UIZevRatePopup::ShowRatePopup()) << "nor after a restart";
    EXPECT_EQ(UIZevRatePopup::RateCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(UiRatingScreens, RatingFromTheRateMenuSkipsTheNextInterstitial) {
    UIZevRateMenu* menu = UIZevRateMenu::instance().get();
    ASSERT_NE(menu, nullptr);
    menu->Enable(true);
    // The menu needs these frames to fade in, because a page ignores taps until it is visible
    // enough.
    StepFrames(20);
    TapButton(menu, "Panel/RateButton");
    EXPECT_FALSE(menu->IsEnabled());
    ASSERT_NE(ZevAdsHandler::Instance(), nullptr);
    EXPECT_TRUE(ZevAdsHandler::Instance()->IgnoreInterstitial);
    // Back, and the back key, only close it.
    ZevAdsHandler::Instance()->IgnoreInterstitial = false;
    // Pass 0 taps the Back button and pass 1 presses the back key. The flag was cleared
    // beforehand, so the check after the loop catches either way of closing that sets it.
    for (int way = 0; way < 2; ++way) {
        menu->Enable(true);
        StepFrames(20);
        if (way == 0) {
            TapButton(menu, "Panel/BackButton");
        } else {
            engine().input().InjectBackKey();
            StepFrames(1);
        }
        EXPECT_FALSE(menu->IsEnabled()) << way;
    }
    EXPECT_FALSE(ZevAdsHandler::Instance()->IgnoreInterstitial);
}

TEST_F(UiRatingScreens, NoVideoTellsThePlayerThroughTheTextPopup) {
    AdMediation::Set(std::make_unique<FakeAdMediation>());  // nothing ever available
    SceneObject* obj = engine().CreateObject("GameManager");
    auto* gm = obj->AddComponent<PBGameManager>();
    bool called = false;
    // With no video the false return is the whole answer to the caller; the callback must not run
    // as well.
    EXPECT_FALSE(gm->ShowVideoAds(3, -1, [&](bool) { called = true; }));
    UITextPopupMenu* popup = UITextPopupMenu::instance().get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsEnabled());
    EXPECT_EQ(popup->m_popupText->text(), "ADS NOT AVAILABLE!");
    EXPECT_EQ(popup->m_buttonText->text(), "OK");
    // Gives a delayed callback time to arrive before the check that none did.
    StepFrames(30);
    EXPECT_FALSE(called);
}

TEST_F(UiRatingScreens, EveryRateButtonOpensTheGamesStorePage) {
    const std::string page = ZevHelper::GetAppLink();
    ASSERT_FALSE(page.empty());
    // Each row opens a page, taps one button and says whether the store page must open. YES is
    // listed as the counterexample: it must open nothing.
    const struct {
        const char* what;
        std::function<UIPage*()> open;
        const char* button;
        bool opens;
    } rows[] = {
        {"the rate menu's RATE US",
         [] {
             UIZevRateMenu::instance()->Enable(true);
             return UIZevRateMenu::instance().get();
         },
         "Panel/RateButton", true},
        {"the rate popup's RATE",
         [] {
             UIZevRatePopup::ShowRatePopup();
             return UIZevRatePopup::_i().get();
         },
         "Panel/RateButton", true},
        {"the rate popup's YES",
         [] {
             UIZevRatePopup::ShowRatePopup();
             return UIZevRatePopup::_i().get();
         },
         "Panel/YesButton", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this the third row would find the flag stored by the second and its popup
        // refused; the empty list it expects would then prove nothing.
        fs::remove(m_prefs);  // the popup shows once per installation
        Boot();
        auto o = std::make_unique<LoggingAddressOpener>();
        // Set takes over the opener, so a plain pointer is kept for reading its record. A new one
        // per row starts with an empty list.
        LoggingAddressOpener* opener = o.get();
        AddressOpener::Set(std::move(o));
        UIPage* shown = row.open();
        ASSERT_NE(shown, nullptr);
        StepFrames(20);
        TapButton(shown, row.button);
        // Comparing the whole list also fails if one tap opens the page twice.
        EXPECT_EQ(opener->opened,
                  row.opens ? std::vector<std::string>{page} : std::vector<std::string>{});
    }
}

}  // namespace
