#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/CatalogueBuilder.h"
#include "content/ScreenStackTemplate.h"
#include "content/look/ToyIconMaker.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UnlockSpinSlot.h"
#include "game/services/theLocalizer.h"
#include "game/trading/DPResourcesManager.h"
#include "game/ui/UIHandler.h"

namespace {

bool Near(Color a, Color b, float tol = 0.04f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

class UnlockPageWindow : public WindowHarness {
protected:
    // Opens the page on the game's catalogue in a window of that size; false without GL.
    bool OpenPage(int w, int h) {
        Restart(EngineOptions{});
        if (!OpenWindow(w, h)) return false;
        engine().SetScreenSize(w, h);
        DPResourcesManager* cat = CatalogueBuilder::Catalogue(engine());
        ToyIconMaker::Install(engine());
        LoadScene("Game", [](Scene& s) {
            theLocalizer::Initialize();
            SceneObject* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>();
            ScreenStackTemplate::Build(s);
        });
        cat->Initialized();
        UIHandler::I()->GotoMenu<UIShowUnlockObj>();
        page = UIHandler::I()->GetMenu<UIShowUnlockObj>();
        StepFrames(90);
        return true;
    }
    void Shot(const std::string& name) { WindowSupport::KeepShot(ReadFrame(), name); }
    // The screen point of a graphic's centre.
    static Vector2 Centre(const Graphic* g) { return g->screenRect().center(); }

    UIShowUnlockObj* page = nullptr;
};

// At phone and desktop sizes: the backdrop fills the screen around the reel, the window shows
// the middle cell in a rarity colour, and after a spin the won toy fills the page.
TEST_F(UnlockPageWindow, TheReelAndTheResultAreDrawnAtPhoneAndDesktopSizes) {
    const Color backdrop(0.22f, 0.17f, 0.40f, 1.0f);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        if (!OpenPage(w, h)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
        Shot("unlock_reel_" + size);
        Frame f = ReadFrame();
        // Beside the window, and above it where the strip goes on behind the cover.
        const Graphic* window =
            page->m_spinHolder->transform()->Find("Window")->gameObject()->GetComponent<Graphic>();
        const Rect wr = window->screenRect();
        EXPECT_TRUE(Near(f.At(wr.xMin() - wr.width * 0.5f, wr.center().y), backdrop));
        EXPECT_TRUE(Near(f.At(wr.center().x, wr.yMax() + wr.height * 0.25f), backdrop))
            << "the strip shows above the window";
        const Color middle = f.At(wr.center().x + wr.width * 0.4f, wr.center().y);
        EXPECT_FALSE(Near(middle, backdrop)) << "the middle cell is drawn";

        page->Spin();
        ASSERT_TRUE(StepUntil([this] { return page->m_showObjHolder->activeSelf(); }, 900));
        StepFrames(40);
        Shot("unlock_result_" + size);
        f = ReadFrame();
        // The won toy stands large in the middle of the page, on its rays, not in a small card.
        const Rect ir = page->m_fidgetIcon->screenRect();
        EXPECT_GT(std::min(ir.width, ir.height), 0.22f * h) << "over a fifth of the height";
        EXPECT_NEAR(ir.center().x, w * 0.5f, w * 0.02f) << "in the middle";
        EXPECT_FALSE(Near(f.At(ir.center().x, ir.center().y), backdrop)) << "the toy is drawn";
        EXPECT_FALSE(Near(f.At(ir.xMin() - ir.width * 0.15f, ir.center().y), backdrop))
            << "its light and rays reach past it";
    }
}

}  // namespace
