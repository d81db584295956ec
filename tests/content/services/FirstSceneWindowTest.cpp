/*
 * Drives the real start-up in a real window as far as the loading scene. Three signs are compared
 * along the way: the captured log line, the pixels read back from the frame, and the presence of
 * the loading scene.
 */
#include <memory>

#include <gtest/gtest.h>

#include "content/FirstScene.h"
#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/render/WindowHarness.h"
#include "support/FakeAnalytics.h"

namespace {

class ServicesFirstSceneWindow : public WindowHarness {
protected:
    int SplashLines() {
        int n = 0;
        for (const LogLine& line : engine().log().Captured())
            n += line.text == FirstScene::SPLASH_GONE ? 1 : 0;
        return n;
    }
    bool Loading() { return engine().scenes().GetSceneByName(LoadingScene::NAME) != nullptr; }
};

TEST_F(ServicesFirstSceneWindow,
       TheSplashDetectorSeesTheFirstScenesRedLineWithoutHoldingTheStartUp) {
    SKIP_WITHOUT_WINDOW();
    Analytics::Set(std::make_unique<FakeAnalytics>());
    RegisterGameScenes(engine());
    engine().scenes().LoadNow(FirstScene::NAME);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames, SplashLines() > 0; }, 5))
        << "no splash on a desktop: the line shows in the first drawn frame";
    const Frame f = ReadFrame();
    const Color bottom = f.At(f.width / 2.0f, 0.0f);
    EXPECT_EQ(bottom.r, 1.0f);
    EXPECT_EQ(bottom.g, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Loading(); }, 10)) << "the first loader never waits for it";
    // SplashLines() counts over everything captured so far, so a second detection in these extra
    // frames would raise the count to 2 and fail the check below.
    StepFrames(5);
    EXPECT_EQ(SplashLines(), 1) << "raised once, then it stops sampling";
}

}  // namespace
