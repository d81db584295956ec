#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pages/ResultScreenFixture.h"
#include "engine/ui/Image.h"
#include "game/pages/UIRankList.h"
#include "support/WindowSupport.h"

namespace {

using B = CharacterEntity::Button;

// The result page after a real round, drawn in a real window on SDL's offscreen driver. With
// DW_SHOT_DIR set, each picture is also written there as a PNG for a look.
class PagesResultWindow : public ResultScreenFixture {
protected:
    void SetUp() override {
        WindowSupport::UseOffscreenDrivers();
        ResultScreenFixture::SetUp();
    }
    bool OpenWindow(int w, int h) { return WindowSupport::OpenWindow(engine(), w, h); }

    using Frame = WindowSupport::Frame;
    Frame Shot(const std::string& name) {
        Frame f = WindowSupport::ReadFrame(engine());
        WindowSupport::KeepShot(f, name);
        return f;
    }
    static bool Near(Color c, Color want) {
        return std::fabs(c.r - want.r) < 0.08f && std::fabs(c.g - want.g) < 0.08f &&
               std::fabs(c.b - want.b) < 0.08f;
    }

    // Plays a round to the result page in a w x h window and checks the picture: the lists'
    // panel colour at the top of the panel, and the verdict's colour on the ribbon's tail.
    void ShootRound(int w, int h, B mine, B theirs, Color verdictColor, const std::string& name) {
        if (!OpenWindow(w, h)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
        Start(8);
        Put({0, 1}, {2, 3, 3, 4, 5, 6, 7});
        CloseToResult(mine, theirs);
        StepFrames(60);
        const Frame f = Shot(name);
        const Rect panel = Shown("Lists")->screenRect();
        EXPECT_GT(panel.width, 0.3f * std::min(w, h)) << "the panel is large on screen";
        EXPECT_GE(panel.xMin(), -1.0f);
        EXPECT_LE(panel.xMax(), w + 1.0f);
        const Color top = f.At(Vector2(panel.center().x, panel.yMax() - 0.01f * panel.height));
        EXPECT_TRUE(Near(top, Color(0.97f, 0.96f, 0.93f)))
            << "panel colour at its top, got " << top.r << " " << top.g << " " << top.b;
        Graphic* verdict = nullptr;
        for (const char* v : {"TradeGood", "TradeBad", "TradeCanceled"})
            if (Graphic* g = Shown(v)) verdict = g;
        ASSERT_TRUE(verdict);
        const Rect r = verdict->screenRect();
        EXPECT_GE(r.yMin(), panel.yMax() - 1.0f) << "the verdict sits above the lists";
        EXPECT_LE(r.yMax(), h + 1.0f) << "and on screen";
        const Color tail = f.At(Vector2(r.xMin() + 0.905f * r.width, r.yMin() + 0.48f * r.height));
        EXPECT_TRUE(Near(tail, verdictColor))
            << "verdict tail, got " << tail.r << " " << tail.g << " " << tail.b;
        Graphic* button = Shown(mine == B::X || theirs == B::X ? "NextButton" : "NoThanksButton");
        ASSERT_TRUE(button);
        EXPECT_GE(button->screenRect().yMin(), 0.0f) << "the lowest button is on screen";
        EXPECT_LE(button->screenRect().yMax(), panel.yMin() + 1.0f) << "below the lists";
    }
};

// The tails are the verdict colour at 62 % (probed beside the notch cut into their ends).
constexpr Color kGoodTail(0.30f * 0.62f, 0.76f * 0.62f, 0.38f * 0.62f);
constexpr Color kBadTail(0.90f * 0.62f, 0.27f * 0.62f, 0.28f * 0.62f);
constexpr Color kCancelTail(0.52f * 0.62f, 0.55f * 0.62f, 0.62f * 0.62f);

TEST_F(PagesResultWindow, AGoodTradeOnAPhone) {
    ShootRound(540, 960, B::V, B::V, kGoodTail, "result_good_540x960");
}

TEST_F(PagesResultWindow, AGoodTradeOnADesktopWindow) {
    ShootRound(1920, 1080, B::V, B::V, kGoodTail, "result_good_1920x1080");
}

TEST_F(PagesResultWindow, ABadTradeOnATallPhone) {
    // Give 400 + 350 for 100.
    if (!OpenWindow(540, 1200)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Start(8);
    Put({5, 6}, {0});
    CloseToResult(B::V, B::V);
    StepFrames(60);
    const Frame f = Shot("result_bad_540x1200");
    const Rect r = Shown("TradeBad")->screenRect();
    const Color tail = f.At(Vector2(r.xMin() + 0.905f * r.width, r.yMin() + 0.48f * r.height));
    EXPECT_TRUE(Near(tail, kBadTail)) << tail.r << " " << tail.g << " " << tail.b;
    EXPECT_TRUE(Shown("CancelButton"));
}

TEST_F(PagesResultWindow, ACancelledTradeOnAPhone) {
    ShootRound(540, 960, B::PLUS, B::X, kCancelTail, "result_cancelled_540x960");
}

}  // namespace
