/*
 * Boots the real game in an offscreen window and checks the full-screen fade overlay and the
 * screenshot helper by what reaches the frame or the disk. Each test boots first, then advances
 * time only by stepping frames, so the fade checks depend on exact frame counts. The overlay is
 * reached through its shared instance, which exists once the game has started.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "GameWindowHarness.h"
#include "game/services/FadeOutScreen.h"
#include "game/ui/ZevScreenShotHelper.h"

namespace {

class AppFadeWindow : public GameWindowHarness {
protected:
    AppFadeWindow() : GameWindowHarness("fade_window") {}

    // Mean brightness of a frame, sampled on a grid.
    static float Brightness(const Frame& f) {
        float sum = 0.0f;
        int n = 0;
        // Samples start 8 pixels in and step by 40, so a 100-pixel width is read at 8, 48 and 88;
        // a frame too small to hit yields 0.
        for (int y = 8; y < f.height; y += 40)
            for (int x = 8; x < f.width; x += 40, ++n) {
                const Color c = f.At(static_cast<float>(x), static_cast<float>(y));
                sum += (c.r + c.g + c.b) / 3.0f;
            }
        return n ? sum / n : 0.0f;
    }
};

TEST_F(AppFadeWindow, TheOverlayCoversTheGameInBlackAndClearsOverItsDuration) {
    if (!BootGame(3)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Frames(2);
    const float clear = Brightness(Shot("1-clear"));
    // The later bounds are fractions of this value, so a nearly black scene would make them
    // meaningless.
    ASSERT_GT(clear, 0.2f);
    FadeOutScreen* fade = FadeOutScreen::Instance();
    ASSERT_NE(fade, nullptr);
    fade->Reset(1.0f);
    EXPECT_FLOAT_EQ(fade->BeginFade(-1, 1.0f), 0.5f);
    Frame1();
    EXPECT_LT(Brightness(Shot("2-black")), 0.05f) << "the whole screen under the overlay";
    // With the frame above this makes 15 since the fade began, near its middle; the 16 below bring
    // it to 31, past its end.
    Frames(14);
    const float half = Brightness(Shot("3-half"));
    EXPECT_GT(half, 0.25f * clear);
    EXPECT_LT(half, 0.75f * clear);
    Frames(16);
    EXPECT_TRUE(fade->IsFinished(-1));
    EXPECT_NEAR(Brightness(Shot("4-clear-again")), clear, 0.1f * clear);
}

TEST_F(AppFadeWindow, AScreenshotOfTheGameIsWrittenIntoTheDataDirectory) {
    if (!BootGame(3)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Frames(2);
    const std::string path =
        ZevScreenShotHelper::TakeScreenshotStatic(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(path, (m_dir / "data" / "sceenshot.png").string());
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const std::vector<uint8_t> png = ZevScreenShotHelper::ReadPng(Rect(10, 20, 30, 40));
    // Guards the indexing below: width fills bytes 16 to 19 and height 20 to 23, so the last byte
    // of each holds any value under 256.
    ASSERT_GT(png.size(), 24u);
    // PNG header: width 30, height 40 (big-endian in the IHDR chunk).
    EXPECT_EQ(png[19], 30);
    EXPECT_EQ(png[23], 40);
}

TEST_F(AppFadeWindow, TheTimedScreenshotFlashesAndKeepsItsPath) {
    if (!BootGame(3)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Frames(2);
    auto* shooter = engine().CreateObject("Shooter")->AddComponent<ZevScreenShotHelper>();
    EXPECT_TRUE(shooter->m_isProcessing) << "from construction";
    shooter->StartRoutine(shooter->TakeScreenshot2());
    Frame1();
    EXPECT_FALSE(shooter->m_isProcessing);
    EXPECT_EQ(shooter->m_screenShotPath, (m_dir / "data" / "sceenshot.png").string());
    FadeOutScreen* fade = FadeOutScreen::Instance();
    EXPECT_TRUE(fade->IsDir(-1));
    EXPECT_GT(fade->m_fAlpha, 0.9f) << "the flash starts white-hot and clears slowly";
    // The first test's fade is over in 31 frames; this one must still be mostly opaque after about
    // twice as many.
    Frames(60);
    EXPECT_GT(fade->m_fAlpha, 0.6f);
    EXPECT_FALSE(fade->IsFinished(-1));
}

}  // namespace
