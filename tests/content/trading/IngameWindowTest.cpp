#include <string>

#include "content/trading/IngameUiFixture.h"
#include "engine/render/Camera.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/FinishBin.h"
#include "game/trading/PBCameraView.h"
#include "support/WindowSupport.h"

namespace {

using B = CharacterEntity::Button;

struct Shape {
    const char* name;
    int w, h;
};

// The in-game scene drawn in a real window on SDL's offscreen driver at phone, tablet and desktop
// sizes, while trading and at the closing. With DW_SHOT_DIR set, each picture is also written
// there as a PNG for a look. The pictures are checked where the camera says things are.
class IngameWindow : public IngameUiFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        WindowSupport::UseOffscreenDrivers();
        IngameUiFixture::SetUp();
    }
    WindowSupport::Frame Shot(const std::string& what) {
        WindowSupport::Frame f = WindowSupport::ReadFrame(engine());
        WindowSupport::KeepShot(
            f, what + "_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
        return f;
    }
    // The colour drawn where a world point projects.
    static Color At(const WindowSupport::Frame& f, Vector3 world) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return f.At(p.x, p.y);
    }
};

TEST_P(IngameWindow, TheDeskAndTheBinsShowWhereTheCameraProjectsThem) {
    const Shape& s = GetParam();
    if (!WindowSupport::OpenWindow(engine(), s.w, s.h))
        GTEST_SKIP() << "no OpenGL context can be had on this machine";
    ASSERT_EQ(engine().screenWidth(), s.w);
    ASSERT_EQ(engine().screenHeight(), s.h);
    UseCatalogue({Toy(0, 100), Toy(1, 200), Toy(2, 150), Toy(3, 120)});
    Own({0, 1, 2, 3});
    LoadUiRound();
    lm->OnGameStart();
    Put({0, 1}, {2});
    ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
    StepFrames(60);
    const WindowSupport::Frame trading = Shot("ingame");
    // Each cancel button's cap is red beside its cross, on the side away from the desk's rim, for
    // the player and the opponent.
    for (ButtonEntity* b : engine().FindObjectsOfType<ButtonEntity>()) {
        if (b->m_buttonType != B::X) continue;
        const bool mine = b->GetCharacterOwned()->IsPlayer();
        const Vector3 beside(0.0f, mine ? -0.2f : 0.2f, -0.125f);
        const Color c = At(trading, b->transform()->position() + beside);
        EXPECT_TRUE(c.r > c.g + 0.25f && c.r > c.b + 0.25f)
            << (mine ? "the player's" : "the opponent's") << " cancel button shows " << c.r << " "
            << c.g << " " << c.b;
    }

    TakeButtons(B::V, B::V);
    FinishBin* bins[] = {player->m_finishBin, opp->m_finishBin};
    ASSERT_TRUE(StepUntil([&] { return bins[0]->IsFinished() && bins[1]->IsFinished(); }, 600));
    ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
    StepFrames(1);
    const WindowSupport::Frame closing = Shot("closing");
    // The bins' outer walls (toward their screen edges) in their trays' colours: blue for the
    // player's, red for the opponent's.
    const Vector3 wallTop(0.0f, 0.9f, -0.2f);
    const Color mine = At(closing, bins[0]->m_holder->position() - Vector3(0, wallTop.y, 0) +
                                       Vector3(0, 0, wallTop.z));
    EXPECT_GT(mine.b, mine.r + 0.2f) << mine.r << " " << mine.g << " " << mine.b;
    const Color theirs = At(closing, bins[1]->m_holder->position() + wallTop);
    EXPECT_GT(theirs.r, theirs.b + 0.2f) << theirs.r << " " << theirs.g << " " << theirs.b;
}

INSTANTIATE_TEST_SUITE_P(
    ScreenShapes, IngameWindow,
    ::testing::Values(Shape{"SmallPhone", 540, 960}, Shape{"Phone", 720, 1280},
                      Shape{"FullHdPhone", 1080, 1920}, Shape{"TallPhone", 1080, 2400},
                      Shape{"Tablet", 1536, 2048}, Shape{"Landscape", 1920, 1080}),
    [](const ::testing::TestParamInfo<Shape>& row) { return std::string(row.param.name); });

}  // namespace
