#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "GameWindowHarness.h"
#include "app/AutoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/UserData.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIResult2.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"

namespace {

using Frame = WindowHarness::Frame;

constexpr uint32_t kSeed = 5;

float Distance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The whole loop in a window, played by the autoplay player through injected pointer events:
// each screen is read back from the window once it has settled.
class AppWindowLoop : public GameWindowHarness {
protected:
    AppWindowLoop() : GameWindowHarness("dw_window_loop") {}
    void TearDown() override {
        GameWindowHarness::TearDown();  // the engine and its frame hook go first
        m_bot.reset();
    }
    void StartBot() {
        m_bot = std::make_unique<AutoPlayer>(engine(), kSeed);
        engine().AddFrameEndHook([this] { m_bot->OnFrameEnd(); });
    }
    // The page of class T is the current one and has settled.
    template <class T>
    bool WaitForPage(int maxFrames, const std::function<bool(UIPage*)>& also = nullptr) {
        return FramesUntil(
            [&] {
                UIHandler* ui = UIHandler::I();
                UIPage* p = ui && ui->IsCurrMenu<T>() ? ui->GetCurrMenu() : nullptr;
                return p && p->TransitionFactor() > 0.99f && p->m_timer > 0.5f &&
                       (!also || also(p));
            },
            maxFrames);
    }
    static Button* Shown(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    // The frame shows the button's face in its own colour, beside its caption.
    static void ExpectButtonDrawn(const Frame& f, Button* b) {
        ASSERT_TRUE(b);
        auto* face = b->GetComponent<Image>();
        ASSERT_TRUE(face);
        const Rect r = face->screenRect();
        const Color seen = f.At(r.xMin() + 0.06f * r.width, r.center().y);
        EXPECT_LT(Distance(seen, face->color), 0.15f) << b->gameObject()->name();
    }

    std::unique_ptr<AutoPlayer> m_bot;
};

TEST_F(AppWindowLoop, HomeTradeResultLeaderboardAndTheNextTrade) {
    if (!BootGame(kSeed)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    StartBot();
    const int trade = UserData::GetCurrentTrade();

    // ---- home, over the waiting desk: its round buttons are drawn.
    ASSERT_TRUE(WaitForPage<UIHome>(600));
    UIPage* home = UIHandler::I()->GetCurrMenu();
    Frame f = Shot("1-home");
    for (const char* name : {"SettingsButton", "TapticButton", "ShopButton", "RateButton"})
        ExpectButtonDrawn(f, Shown(home, name));
    const Image* taptic = Shown(home, "TapticButton")->GetComponent<Image>();
    const Rect tapticRect = taptic->screenRect();

    // ---- the trade: the first toy out of the strip closes the home page.
    ASSERT_TRUE(FramesUntil(
        [] {
            LevelManager* lm = LevelManager::I();
            return lm && !lm->m_lvlEntity->m_player->GetSentOutObjs().empty();
        },
        60 * 30));
    f = Shot("2-trade");
    EXPECT_FALSE(home->gameObject()->activeSelf());
    const Color under = f.At(tapticRect.xMin() + 0.06f * tapticRect.width, tapticRect.center().y);
    EXPECT_GT(Distance(under, taptic->color), 0.15f) << "the home page is gone from the picture";

    // ---- the result page, once the closing sequence has counted.
    ASSERT_TRUE(WaitForPage<UIResult2>(
        60 * 120, [](UIPage* p) { return Shown(p, "NextButton") || Shown(p, "NoThanksButton"); }));
    UIPage* result = UIHandler::I()->GetCurrMenu();
    f = Shot("3-result");
    ExpectButtonDrawn(f, Shown(result, "NextButton") ? Shown(result, "NextButton")
                                                     : Shown(result, "NoThanksButton"));
    const bool canceled = LevelManager::I()->m_lvlEntity->IsCanceled();

    // ---- the leaderboard (a cancelled trade goes straight on), its Next shown.
    if (!canceled) {
        ASSERT_TRUE(WaitForPage<UIFakeLeaderboard>(
            60 * 30, [](UIPage* p) { return Shown(p, "NextButton") != nullptr; }));
        f = Shot("4-leaderboard");
        ExpectButtonDrawn(f, Shown(UIHandler::I()->GetCurrMenu(), "NextButton"));
    }

    // ---- the next trade, at its home page again.
    ASSERT_TRUE(WaitForPage<UIHome>(
        60 * 30, [trade](UIPage*) { return UserData::GetCurrentTrade() == trade + 1; }));
    f = Shot("5-next-home");
    ExpectButtonDrawn(f, Shown(UIHandler::I()->GetCurrMenu(), "ShopButton"));
}

}  // namespace
