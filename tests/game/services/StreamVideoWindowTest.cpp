/*
 * Checks on real rendered pixels that a stream video puts its decoded frames on screen through a
 * UI image. The test writes a two-colour clip to a temporary directory, builds a camera, a canvas
 * and a video object, plays the clip and reads the window back at two moments. It is skipped when
 * no window is available.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ZevStreamVideo.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;
using Zev::ZevStreamVideo;

namespace {

// Compares with a tolerance per channel, because video coding is lossy and pure colours do not
// come back exactly. Alpha is ignored.
bool Near(const Color& c, const Color& want) {
    return std::fabs(c.r - want.r) <= 0.12f && std::fabs(c.g - want.g) <= 0.12f &&
           std::fabs(c.b - want.b) <= 0.12f;
}

class StreamVideoWindow : public WindowHarness {
protected:
    void TearDown() override {
        WindowHarness::TearDown();
        // TearDown also runs after a skipped test, when dir is still empty and there is nothing to
        // remove.
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(StreamVideoWindow, TheImageOnScreenShowsTheDecodedFramesOfTheClip) {
    SKIP_WITHOUT_WINDOW();
    dir = fs::temp_directory_path() / ("dw_stream_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string clip = (dir / "clip.mp4").string();
    // At 7 frames a second each colour lasts 1/7 s, about 0.143 s.
    ASSERT_EQ(WriteTestClip(clip, {Color(1, 0, 0), Color(0, 1, 0)}, 7, 64, 64), "");

    ZevStreamVideo* video = nullptr;
    LoadScene("Video", [&](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
        SceneObject* canvasObj = s.CreateObject<RectTransform>("Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>();
        SceneObject* holder = s.CreateObject<RectTransform>("Video", canvasObj->transform());
        auto* rt = static_cast<RectTransform*>(holder->transform());
        // Both anchors sit in the canvas corner at zero, so the position below is measured from
        // there. The centre (540, 960) falls on pixel (270, 480), and 400 units make 200 pixels.
        rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt->SetSizeDelta(Vector2(400, 400));
        rt->SetAnchoredPosition(Vector2(540, 960));
        video = holder->AddComponent<ZevStreamVideo>();
        video->m_frameImage = holder->AddComponent<Image>();
    });
    video->PlayVideo(clip);
    StepFrames(1);
    // Canvas units are half a pixel here: the image covers 170..370 by 380..580 on screen.
    WindowHarness::Frame f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 480), Color(1, 0, 0))) << "the first frame";
    EXPECT_TRUE(Near(f.At(100, 480), Color(0, 0, 0))) << "nothing beside the image";
    // Ten frames since the start are about 0.167 s, inside the second colour, which lasts until
    // about 0.286 s.
    StepFrames(9);  // past 1/7 s
    f = ReadFrame();
    EXPECT_TRUE(Near(f.At(270, 480), Color(0, 1, 0))) << "the second frame";
}

}  // namespace
