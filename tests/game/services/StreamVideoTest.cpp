#include <unistd.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/services/ZevStreamVideo.h"
#include "support/EngineHarness.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;
using Zev::ZevStreamVideo;

namespace {

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

// A stream video showing its frames in an image, and a red-green-blue clip at 7 fps (its
// frame times never fall on a 1/60 s frame's end).
class ServicesStreamVideo : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        engine().log().SetCapture(true);
        dir = fs::temp_directory_path() /
              ("dw_stream_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        clip = (dir / "crosspromotion_x_3.mp4").string();
        ASSERT_EQ(WriteTestClip(clip, {kRed, kGreen, kBlue}, 7), "");
        SceneObject* obj = engine().CreateObject("Video");
        image = obj->AddComponent<Image>();
        video = obj->AddComponent<ZevStreamVideo>();
        video->m_frameImage = image;
    }
    void TearDown() override {
        EngineHarness::TearDown();
        fs::remove_all(dir);
    }
    // The dominant channel of the picture's middle: 'r', 'g', 'b', or '-' without a picture.
    char Shown() const {
        if (!image->sprite || !image->sprite->texture) return '-';
        const Texture2D& t = *image->sprite->texture;
        const Color c = t.GetPixel(t.width() / 2, t.height() / 2);
        if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) return 'r';
        if (c.g > 0.8f && c.r < 0.2f && c.b < 0.2f) return 'g';
        if (c.b > 0.8f && c.r < 0.2f && c.g < 0.2f) return 'b';
        return '?';
    }

    fs::path dir;
    std::string clip;
    Image* image = nullptr;
    ZevStreamVideo* video = nullptr;
};

TEST_F(ServicesStreamVideo, ACachedClipPlaysLoopingIntoTheImageOnTheUnscaledClock) {
    engine().clock().SetTimeScale(0.0f);  // a paused game still plays its promotion
    video->PlayVideo(clip, false);
    EXPECT_FALSE(video->m_firstRun);
    EXPECT_TRUE(Logged("Video path " + clip));
    EXPECT_TRUE(Logged("Done Preparing Video"));
    EXPECT_TRUE(Logged("Playing Video"));
    EXPECT_EQ(Shown(), 'r');
    // Frames of 1/60 s: green from 0.15 s, blue from 0.30 s, and red again from 0.43 s
    // although the caller asked for no loop.
    std::string seen;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        seen += Shown();
    }
    EXPECT_EQ(seen, "rrrrrrrrgggggggggbbbbbbbbrrrrr");
}

TEST_F(ServicesStreamVideo, PlayPauseStartsThenHoldsAndResumesThePicture) {
    video->SetVideoSource(clip);
    EXPECT_EQ(Shown(), '-') << "setting the source alone plays nothing";
    video->PlayPause();
    EXPECT_EQ(Shown(), 'r') << "the first toggle starts the video";
    video->Toggle();
    EXPECT_TRUE(video->m_isPaused);
    StepFrames(12);
    EXPECT_EQ(Shown(), 'r') << "paused";
    video->PlayPause();
    StepFrames(9);
    EXPECT_EQ(Shown(), 'g') << "resumed where it stood";
    video->Play();
    EXPECT_EQ(Shown(), 'r') << "Play starts from the beginning";
}

TEST_F(ServicesStreamVideo, AFileThatCannotBePlayedIsLoggedAndLeavesThePictureAlone) {
    video->PlayVideo(clip);
    const auto before = image->sprite;
    const std::string broken = (dir / "broken.mp4").string();
    fs::copy_file(clip, broken);
    fs::resize_file(broken, 100);
    engine().log().ClearCaptured();
    video->PlayVideo(broken);
    EXPECT_EQ(video->player(), nullptr);
    EXPECT_EQ(image->sprite, before);
    EXPECT_TRUE(Logged("video: cannot play " + broken + ": "));
    EXPECT_FALSE(Logged("Done Preparing Video"));
    StepFrames(30);  // nothing to advance, nothing breaks
    EXPECT_EQ(video->videoPath(), broken);
}

}  // namespace
