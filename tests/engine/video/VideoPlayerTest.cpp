/*
 * Writes tiny clips into a temporary folder, plays them through FfmpegVideoPlayer and reads pixels
 * back from its texture to tell which frame is on show. The tests move playback themselves by
 * passing seconds to Advance, so frame timing does not depend on how fast the machine runs.
 * Damaged or oversized files must leave the player closed, without a texture and with a one-line
 * error. The last test covers the VideoPlayers service, which hands out players through a
 * replaceable maker held per engine.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/video/FfmpegVideoPlayer.h"
#include "engine/video/VideoPlayers.h"
#include "support/EngineHarness.h"
#include "support/TestClip.h"

namespace fs = std::filesystem;

namespace {

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

// A clip of three frames at 10 fps (red, green, blue) in a folder of its own.
class VideoPlayerClip : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests running at the same time, in one process or
        // several, out of each other's folder.
        dir = fs::temp_directory_path() /
              ("dw_video_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        clip = (dir / "clip.mp4").string();
        // WriteTestClip answers an empty string on success and the error otherwise. A fatal
        // failure in SetUp skips the test body, but TearDown still removes the folder.
        ASSERT_EQ(WriteTestClip(clip, {kRed, kGreen, kBlue}, 10), "");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The colour in the middle of the picture on show.
    Color Middle() const {
        // A missing texture yields a colour instead of a null dereference, so a closed player
        // shows up as a failed comparison and not as a crash.
        auto t = player.texture();
        return t ? t->GetPixel(t->width() / 2, t->height() / 2) : Color::Clear();
    }
    static void ExpectNear(Color got, Color want, const char* when) {
        // 0.08 is about 20 of 255 levels, room for the colour shift of encoding and decoding.
        // Alpha gets no such room.
        EXPECT_NEAR(got.r, want.r, 0.08f) << when;
        EXPECT_NEAR(got.g, want.g, 0.08f) << when;
        EXPECT_NEAR(got.b, want.b, 0.08f) << when;
        EXPECT_FLOAT_EQ(got.a, 1.0f) << when;
    }

    fs::path dir;
    std::string clip;
    // Destroyed only after TearDown has run, so the folder may be removed while the player still
    // has the clip open, which POSIX permits.
    FfmpegVideoPlayer player;
};

TEST_F(VideoPlayerClip, EachFrameIsShownWhenItsTimeHasComeAndTheClipLoops) {
    ASSERT_TRUE(player.Open(clip)) << player.error();
    EXPECT_EQ(player.error(), "");
    ASSERT_NE(player.texture(), nullptr);
    EXPECT_EQ(player.texture()->width(), 32);
    EXPECT_EQ(player.texture()->height(), 32);
    EXPECT_NEAR(player.duration(), 0.3, 0.02);

    // Times are the play position after each step, in seconds.
    struct Step {
        const char* when;
        // Seconds added by this step, not the position reached: 0.05 and then 0.06 make 0.11.
        double advance;
        Color shown;
    };
    const Step steps[] = {
        {"0.00: the first frame at once", 0.0, kRed},
        {"0.05: still the first", 0.05, kRed},
        {"0.11: the second", 0.06, kGreen},
        {"0.21: the third", 0.10, kBlue},
        {"0.29: the last stays its own length", 0.08, kBlue},
        {"0.31: the clip starts over", 0.02, kRed},
        {"0.42: second frame of the second pass", 0.11, kGreen},
        {"30.42: a long step skips whole passes", 30.0, kGreen},
    };
    // One player runs through all rows, so their order matters. The last lands at 30.42 s: 101
    // passes of 0.3 s take 30.3, and the remaining 0.12 falls in the second frame, green.
    for (const Step& s : steps) {
        player.Advance(s.advance);
        ExpectNear(Middle(), s.shown, s.when);
    }
}

TEST_F(VideoPlayerClip, RowsRunFromTheBottomAndEveryShownFrameCountsAsAChange) {
    ASSERT_TRUE(player.Open(clip)) << player.error();
    const uint64_t before = player.texture()->version();
    // 0.01 s is still inside the first frame's 0.1 s; the next step reaches 0.11 and brings the
    // second frame.
    player.Advance(0.01);
    EXPECT_EQ(player.texture()->version(), before) << "no new frame, no new upload";
    player.Advance(0.1);
    EXPECT_GT(player.texture()->version(), before);
    // Each frame is one solid colour, so opposite corners show that the whole 32 x 32 picture was
    // filled.
    ExpectNear(player.texture()->GetPixel(0, 0), kGreen, "bottom-left corner");
    ExpectNear(player.texture()->GetPixel(31, 31), kGreen, "top-right corner");
}

TEST_F(VideoPlayerClip, AFileThatIsNoPlayableClipIsRefusedInOneLine) {
    // The damaged files are cut from a clip that does play, so only the damage can be the reason
    // for a refusal.
    std::ifstream in(clip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::string content;  // written to the file; "-" leaves it missing
    };
    // The zeroed case keeps 48 bytes at each end and the original length. It needs a clip of at
    // least 96 bytes, since the unsigned subtraction would wrap below that.
    const Case cases[] = {
        {"missing", "-"},
        {"empty", ""},
        {"text", "this is not a video at all\n"},
        {"first half of a clip", bytes.substr(0, bytes.size() / 2)},
        {"clip with its middle zeroed", bytes.substr(0, 48) + std::string(bytes.size() - 96, '\0') +
                                            bytes.substr(bytes.size() - 48)},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / (std::string(c.name) + ".mp4")).string();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Open reads it.
        if (c.content != "-") std::ofstream(path, std::ios::binary) << c.content;
        FfmpegVideoPlayer bad;
        EXPECT_FALSE(bad.Open(path)) << c.name;
        EXPECT_FALSE(bad.IsOpen()) << c.name;
        EXPECT_EQ(bad.texture(), nullptr) << c.name;
        EXPECT_NE(bad.error().find("video: cannot play " + path + ": "), std::string::npos)
            << c.name << ": " << bad.error();
        EXPECT_EQ(bad.error().find('\n'), std::string::npos) << c.name;
        bad.Advance(1.0);  // harmless on a player that holds nothing
    }
}

TEST_F(VideoPlayerClip, APictureWiderThanTheLimitIsRefusedBeforeAnyTextureIsMade) {
    const std::string wide = (dir / "wide.mp4").string();
    // 16 past the limit of 4096 gives the 4112 in the expected message; the height stays small, so
    // the width alone is the cause.
    ASSERT_EQ(WriteTestClip(wide, {kRed}, 10, FfmpegVideoPlayer::kMaxSide + 16, 16), "");
    EXPECT_FALSE(player.Open(wide));
    EXPECT_EQ(player.error(), "video: cannot play " + wide +
                                  ": the picture is 4112 x 16, larger than 4096 on a side");
    EXPECT_EQ(player.texture(), nullptr);
}

TEST_F(VideoPlayerClip, OpeningAgainAfterARefusalPlaysTheNewClip) {
    // Leaves an error behind, which the successful Open below has to clear.
    EXPECT_FALSE(player.Open((dir / "nothing.mp4").string()));
    ASSERT_TRUE(player.Open(clip)) << player.error();
    EXPECT_EQ(player.error(), "");
    // No Advance comes before this: Open itself puts the first frame on show.
    ExpectNear(Middle(), kRed, "first frame");
}

class VideoPlayersOfAnEngine : public EngineHarness {};

TEST_F(VideoPlayersOfAnEngine, MakeDecodersUntilARunInstallsTheNullTwin) {
    auto& players = engine().Service<VideoPlayers>();
    EXPECT_NE(dynamic_cast<FfmpegVideoPlayer*>(players.Create().get()), nullptr);
    // Replaces the maker for this engine's service only; players created from here on refuse every
    // clip with a reason and never hold a texture.
    players.SetMaker([] { return std::make_unique<NullVideoPlayer>(); });
    auto null = players.Create();
    EXPECT_FALSE(null->Open("clip.mp4"));
    EXPECT_EQ(null->error(), "video: no decoder in this run, clip.mp4 is not played");
    EXPECT_EQ(null->texture(), nullptr);

    Engine second;  // a second engine keeps its own maker
    EXPECT_NE(dynamic_cast<FfmpegVideoPlayer*>(second.Service<VideoPlayers>().Create().get()),
              nullptr);
}

}  // namespace
