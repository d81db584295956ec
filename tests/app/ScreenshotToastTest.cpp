/*
 * Tests the note ScreenshotToast puts up after a picture is saved, at three levels. With the plain
 * engine harness it follows the note's text and life over counted frames, including a second Show
 * while the first note is still up. The path shortening is checked on strings alone. The last test
 * boots the game and compares pixels from before and after the note, and is skipped where no
 * OpenGL context can be had.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameWindowHarness.h"
#include "app/ScreenshotToast.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace {

class AppScreenshotToast : public EngineHarness {};

TEST_F(AppScreenshotToast, TheNoteSaysWhereThePictureWentAndGoesAfterAFewSeconds) {
    ScreenshotToast::Show(engine(), "/var/dw-shots/screenshot-1-1.png");
    ASSERT_EQ(engine().FindObjectsOfType<ScreenshotToast>(true).size(), 1u);
    ScreenshotToast* toast = engine().FindObjectOfType<ScreenshotToast>();
    ASSERT_NE(toast, nullptr) << "the note shows at once";
    const Text* text = toast->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Screenshot saved to /var/dw-shots/screenshot-1-1.png");

    // Life is counted at 60 frames to the second, and this stops ten frames short of the end.
    StepFrames(static_cast<int>(ScreenshotToast::kSeconds * 60) - 10);
    EXPECT_NE(engine().FindObjectOfType<ScreenshotToast>(), nullptr) << "gone too soon";
    // A second picture renews the same note.
    ScreenshotToast::Show(engine(), "/var/dw-shots/screenshot-2-2.png");
    EXPECT_EQ(engine().FindObjectsOfType<ScreenshotToast>(true).size(), 1u);
    // The pointer taken from the first note is read again, so a renewed note must keep its Text
    // object and change the words in it.
    EXPECT_EQ(text->text, "Screenshot saved to /var/dw-shots/screenshot-2-2.png");
    // The full time runs again from the second Show, with two frames to spare.
    StepFrames(static_cast<int>(ScreenshotToast::kSeconds * 60) + 2);
    EXPECT_EQ(engine().FindObjectOfType<ScreenshotToast>(), nullptr) << "the note stayed";
}

TEST(AppScreenshotToastPath, TheHomeFolderIsWrittenAsATilde) {
    const struct {
        const char* name;
        std::string path, home, shown;
    } rows[] = {
        {"under the home", "/home/ann/Pictures/a.png", "/home/ann", "~/Pictures/a.png"},
        {"a longer name that starts alike", "/home/anna/a.png", "/home/ann", "/home/anna/a.png"},
        {"outside the home", "/srv/shots/a.png", "/home/ann", "/srv/shots/a.png"},
        {"no home", "/home/ann/a.png", "", "/home/ann/a.png"},
    };
    // The second row needs more than a match of leading letters: its path begins with the home's
    // text but goes on with another letter, not a slash.
    for (const auto& row : rows)
        EXPECT_EQ(ScreenshotToast::Shortened(row.path, row.home), row.shown) << row.name;
}

class AppScreenshotToastWindow : public GameWindowHarness {
protected:
    AppScreenshotToastWindow() : GameWindowHarness("dw_screenshot_toast") {}
};

// The note is a dark band low over the game (above the toy strip), readable over whatever is
// there.
TEST_F(AppScreenshotToastWindow, TheNoteLiesLowOverTheGame) {
    if (!BootGame(3)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Frames(2);
    const Frame before = Shot("before");
    ScreenshotToast::Show(engine(), "/var/dw-shots/screenshot-1-1.png");
    Frames(2);
    const Frame after = Shot("toast");
    const float x = static_cast<float>(after.width) * 0.09f;  // left of the words
    // Heights are shares of the frame with y growing upward: 0.285 falls in the band and 0.5 above
    // it.
    const float y = static_cast<float>(after.height) * 0.285f;
    const auto brightness = [](Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(after.At(x, y)), 0.6f) << "the band is dark";
    EXPECT_LT(brightness(after.At(x, y)), brightness(before.At(x, y)));
    // Above the band the game is as it was.
    const float above = static_cast<float>(after.height) * 0.5f;
    EXPECT_NEAR(brightness(after.At(x, above)), brightness(before.At(x, above)), 0.05f);
}

}  // namespace
