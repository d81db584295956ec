/*
 * Boots a fresh round at three window sizes, then opens the home, settings, VIP and pause pages in
 * turn and judges each by pixels read back from the rendered frame. Sample points come from the
 * laid-out screen rectangles of named graphics, so the same checks work at every size. The steps
 * depend on each other: each page is opened from the menu state the previous one left, and a new
 * frame has to be read after each change before colours are compared.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/IngameScene.h"
#include "content/IngameUi.h"
#include "content/ScreenStackWidgets.h"
#include "engine/physics/Physics.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIPause.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIVipAccess.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"
#include "support/FakeAnalytics.h"

namespace {

// Sums the absolute red, green and blue differences and ignores alpha. White against a 0.96 grey
// gives 0.12, which would pass the 0.15 icon limit below.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The home, settings and VIP pages over a real round in a window of a given shape; with
// DW_SHOT_DIR set, each picture is also written there for a look.
class HomePagesWindow : public WindowHarness {
protected:
    // Returns false as soon as the window cannot be opened, before any scene is loaded, so the
    // caller has to stop there. m_size is filled only on success.
    bool Boot(int w, int h) {
        Restart(EngineOptions{});
        InstallBulletPhysics(engine());
        Analytics::Set(std::make_unique<FakeAnalytics>());
        if (!OpenWindow(w, h)) return false;
        UseScreenStack(engine().scenes().persistent());
        LoadScene(IngameScene::NAME, IngameScene::Build);
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600);
        m_size = std::to_string(w) + "x" + std::to_string(h);
        return true;
    }
    // Steps the frames before reading, so rectangles asked for afterwards match the settled
    // picture. In a 540 by 960 window the home page is kept under "home_540x960".
    Frame Shot(const std::string& page) {
        StepFrames(60);  // faded and popped in
        Frame f = ReadFrame();
        WindowSupport::KeepShot(f, page + "_" + m_size);
        return f;
    }
    // The first graphic whose object has the name wins. A missing name records a non-fatal failure
    // and yields an empty rectangle, so the test runs on.
    static Rect ScreenRectOf(UIPage* page, const std::string& name) {
        for (Graphic* g : page->GetComponentsInChildren<Graphic>(true))
            if (g->gameObject()->name() == name) return g->screenRect();
        ADD_FAILURE() << name;
        return Rect();
    }
    std::string m_size;
};

TEST_F(HomePagesWindow, EachPageDrawsItsOwnColoursInPhoneAndDesktopWindows) {
    using namespace ScreenStackWidgets;
    for (const Vector2 size :
         {Vector2(540.0f, 960.0f), Vector2(1080.0f, 2400.0f), Vector2(1920.0f, 1080.0f)}) {
        // The skip leaves the whole test, so later sizes are not tried once one window fails to
        // open.
        if (!Boot(static_cast<int>(size.x), static_cast<int>(size.y)))
            GTEST_SKIP() << "no OpenGL context can be had on this machine";
        SCOPED_TRACE(m_size);
        UIHandler* ui = UIHandler::I();
        ASSERT_TRUE(ui && ui->IsCurrMenu<UIHome>());
        auto* home = ui->GetMenu<UIHome>();

        // Home: the round buttons' faces beside their icons, on screen.
        Frame f = Shot("home");
        for (const char* button : {"SettingsButton", "TapticButton", "ShopButton", "RateButton"}) {
            const Rect r = ScreenRectOf(home, button);
            EXPECT_GE(r.xMin(), 0.0f) << button;
            EXPECT_LE(r.xMax(), size.x) << button;
            // The white icon somewhere across the middle of the face.
            bool icon = false;
            // Samples the centre row in steps of 0.02 widths; one hit is enough, so an icon with a
            // hollow centre still counts. On a face 100 pixels wide this covers 30 pixels to
            // either side.
            for (float t = -0.3f; t <= 0.3f; t += 0.02f)
                icon |= Distance(f.At(r.center().x + t * r.width, r.center().y), Color::White()) <
                        0.15f;
            EXPECT_TRUE(icon) << button;
        }
        // At 0.4 widths from the centre the sample lies outside the icon scan above, where the
        // button's own face colour is expected.
        const Rect taptic = ScreenRectOf(home, "TapticButton");
        EXPECT_LT(Distance(f.At(taptic.center().x + 0.4f * taptic.width, taptic.center().y),
                           Color(0.55f, 0.38f, 0.90f, 1.0f)),
                  0.12f);

        // Settings: the light panel over the dimmed desk.
        auto* settings = ui->GetMenu<UISettings>();
        settings->Enable(true);
        f = Shot("settings");
        // The point lies 4 pixels beyond the title's top edge, so it meets the panel and not a
        // letter.
        const Rect title = ScreenRectOf(settings, "Title");
        EXPECT_LT(Distance(f.At(title.xMin() + 4.0f, title.yMax() + 4.0f), kPanel), 0.08f);
        const Color corner = f.At(2.0f, size.y * 0.5f);
        EXPECT_LT(corner.r + corner.g + corner.b, 1.0f) << "the desk is dimmed around it";
        settings->Enable(false);
        settings->Show(false);

        // VIP: the violet panel with the golden crown, a ruby in the middle of its band.
        ui->GotoMenu<UIVipAccess>();
        auto* vip = ui->GetMenu<UIVipAccess>();
        f = Shot("vip");
        const Rect crown = ScreenRectOf(vip, "Crown");
        // Each channel has its own bound instead of one distance, which leaves room for different
        // shades of gold. Heights count up from the bottom edge: on a crown 100 pixels high this
        // is 72 up, and the ruby 20 up.
        const Color gold = f.At(crown.center().x, crown.yMin() + 0.72f * crown.height);
        EXPECT_GT(gold.r, 0.85f) << "the middle point is gold";
        EXPECT_GT(gold.g, 0.6f);
        EXPECT_LT(gold.b, 0.45f);
        const Color ruby = f.At(crown.center().x, crown.yMin() + 0.2f * crown.height);
        EXPECT_GT(ruby.r, 0.6f) << "the band's ruby";
        EXPECT_LT(ruby.g, 0.3f);
        EXPECT_LT(Distance(f.At(crown.xMin() - 0.3f * crown.width, crown.center().y),
                           Color(0.17f, 0.13f, 0.30f, 1.0f)),
                  0.08f);

        // Pause, by the back key mid-trade: the light panel over the dimmed desk.
        ui->HideAllMenus();
        // The round has to be started before the back key is injected, and one frame then lets the
        // key be handled. The assertion stops the test if the pause page did not open.
        LevelManager::I()->OnGameStart();
        engine().input().InjectBackKey();
        StepFrames(1);
        ASSERT_TRUE(ui->IsMenuEnabled<UIPause>());
        auto* pause = ui->GetMenu<UIPause>();
        f = Shot("pause");
        const Rect resume = ScreenRectOf(pause, "ResumeButton");
        EXPECT_LT(Distance(f.At(resume.xMin() - 6.0f, resume.center().y), kPanel), 0.08f);
        // Close to the top edge, the sample should meet the green face and not the label.
        EXPECT_LT(Distance(f.At(resume.center().x, resume.yMax() - 4.0f), kGreen), 0.12f);
        const Color side = f.At(2.0f, size.y * 0.5f);
        EXPECT_LT(side.r + side.g + side.b, 1.0f) << "the desk is dimmed around it";
        ui->HideAllMenus();
    }
}

}  // namespace
