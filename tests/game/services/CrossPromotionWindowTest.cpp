/*
 * Shows the promotion popup in a real window and reads the pixels back, covering the path from a
 * clip on disk to the picture on screen. The test writes a small red clip to a temporary
 * directory, builds a canvas around a video image and hands the handler one app that points at the
 * clip. The frame read after the popup opens must be red inside the picture and black beside it.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevStreamVideo.h"
#include "game/ui/UIZevCrossPromotion.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;
using Zev::AppInfo;
using Zev::ZevCrossPromotionHandler;
using Zev::ZevStreamVideo;

namespace {

// Compares the three colour channels and ignores alpha. The tolerance leaves room for lossy video
// coding: a red of 0.9 still matches 1, while 0.85 does not.
bool Near(const Color& c, const Color& want) {
    return std::fabs(c.r - want.r) <= 0.12f && std::fabs(c.g - want.g) <= 0.12f &&
           std::fabs(c.b - want.b) <= 0.12f;
}

class CrossPromotionWindow : public WindowHarness {
protected:
    void TearDown() override {
        WindowHarness::TearDown();
        // The path is still empty when the test is skipped for want of a window, and then there is
        // nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(CrossPromotionWindow, ThePopupShowsADecodedFrameOfTheCachedClipOnScreen) {
    SKIP_WITHOUT_WINDOW();
    // The process id keeps test processes running at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("dw_promo_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string clip = (dir / "crosspromotion_a_1.mp4").string();
    ASSERT_EQ(WriteTestClip(clip, {Color(1, 0, 0), Color(1, 0, 0)}, 7, 64, 64), "");

    UIZevCrossPromotion* popup = nullptr;
    LoadScene("Promo", [&](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
        SceneObject* canvasObj = s.CreateObject<RectTransform>("Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>();
        SceneObject* page = s.CreateObject<RectTransform>("CrossPromotion", canvasObj->transform());
        static_cast<RectTransform*>(page->transform())->SetAnchors(Vector2(0.0f), Vector2(1.0f));
        page->AddComponent<CanvasGroup>();
        SceneObject* holder = s.CreateObject<RectTransform>("VideoImage", page->transform());
        auto* rt = static_cast<RectTransform*>(holder->transform());
        // Both anchors sit in one corner, so the size delta is the full size and the position is
        // an offset from that corner: 540 by 960 units land on pixel 270 by 480, the point sampled
        // below.
        rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt->SetSizeDelta(Vector2(400, 400));
        rt->SetAnchoredPosition(Vector2(540, 960));
        holder->AddComponent<ZevStreamVideo>()->m_frameImage = holder->AddComponent<Image>();
        popup = page->AddComponent<UIZevCrossPromotion>();
    });
    ZevCrossPromotionHandler* handler = ZevCrossPromotionHandler::Instance();
    ASSERT_NE(handler, nullptr);
    AppInfo app;
    app.m_name = "a";
    app.m_bundleID = "a.id";
    app.m_videoPath = clip;
    handler->m_apps = {app};
    handler->m_finished = true;

    // The popup comes up on the tenth request.
    for (int i = 0; i < 9; ++i) ASSERT_FALSE(popup->ShowCrossPromotion());
    ASSERT_TRUE(popup->ShowCrossPromotion());
    StepFrames(60);  // the page fades in over its first frames
    // Canvas units are half a pixel here: the picture covers 170..370 by 380..580 on screen.
    const WindowHarness::Frame f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 480), Color(1, 0, 0)))
        << "the clip's red in the picture, got " << f.At(270, 480).r << "," << f.At(270, 480).g
        << "," << f.At(270, 480).b;
    EXPECT_TRUE(Near(f.At(100, 480), Color(0, 0, 0))) << "nothing beside the picture";
}

}  // namespace
