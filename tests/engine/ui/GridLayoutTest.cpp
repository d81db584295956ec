/*
 * Checks where a grid puts its children, first by calling Rebuild directly and then by letting
 * frames pass after a change. The fixture builds a 500 x 400 box with seven children, and TopLeft
 * measures a child from the box's top-left corner, so the expected places are padding plus whole
 * steps of cell and spacing. A step is 100 + 5 = 105 across and 50 + 6 = 56 down unless a test
 * changes it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

// The members are public because the change functions in the last test reach into the fixture from
// outside the class.
class UiGridLayout : public EngineHarness {
public:
    Scene* scene = nullptr;
    RectTransform* box = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> kids;
    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("Ui", [](Scene&) {});
        Canvas* canvas = MakeCanvas(*scene, "Canvas");
        box = MakeRect(*scene, canvas->transform(), "Box", Vector2(540, 960), Vector2(500, 400));
        grid = box->gameObject()->AddComponent<GridLayoutGroup>();
        grid->padding.left = 10;
        grid->padding.top = 20;
        grid->cellSize = Vector2(100, 50);
        grid->spacing = Vector2(5, 6);
        // The children start at 1 x 1, so a size of 100 x 50 seen later can only come from the
        // grid.
        for (int i = 0; i < 7; ++i)
            kids.push_back(
                MakeRect(*scene, box, "Item" + std::to_string(i), Vector2(0), Vector2(1)));
    }
    // A cell's top-left corner from the box's top-left, x right and y down.
    Vector2 TopLeft(int i) const {
        // Corner 1 is the top left. World y goes up, so the child's y is taken from the box's to
        // make down positive.
        const auto c = kids[static_cast<size_t>(i)]->GetWorldCorners();
        const auto b = box->GetWorldCorners();
        return Vector2(c[1].x - b[1].x, b[1].y - c[1].y);
    }
};

TEST_F(UiGridLayout, FixedColumnsFillRowsFromTheTopLeft) {
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->Rebuild();
    for (int i = 0; i < 7; ++i) {
        // Column is i % 3 and row is i / 3: child 4 lands in column 1 of row 1, at (115, 76).
        EXPECT_EQ(TopLeft(i), Vector2(10 + 105 * (i % 3), 20 + 56 * (i / 3))) << i;
        EXPECT_EQ(kids[static_cast<size_t>(i)]->rect().size(), Vector2(100, 50));
    }
    // An inactive child leaves no gap; the layout runs again after every frame.
    kids[1]->gameObject()->SetActive(false);
    StepFrames(1);
    // Child 2 moves from the third cell, x 220, into the second.
    EXPECT_EQ(TopLeft(2), Vector2(10 + 105, 20));
}

TEST_F(UiGridLayout, FlexibleFitsTheWidthAndAlignmentSharesTheSurplus) {
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->Rebuild();
    // (500 - 10 + 5) / 105 = 4 columns; 4 x 100 + 3 x 5 = 415 wide, 75 spare, half to the left.
    EXPECT_EQ(TopLeft(0), Vector2(10 + 37.5f, 20));
    // The last row holds only three children but starts at the same x: the surplus is shared out
    // once for the whole grid, not row by row.
    EXPECT_EQ(TopLeft(4), Vector2(10 + 37.5f, 20 + 56));
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    grid->Rebuild();
    // Filling now starts at the right, so child 0 takes the fourth column, 3 steps further at x
    // 362.5.
    EXPECT_EQ(TopLeft(0), Vector2(10 + 37.5f + 3 * 105, 20));
}

TEST_F(UiGridLayout, ContentSizeFitterGrowsAStripWithItsItems) {
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->padding.right = 30;
    auto* fitter = box->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    grid->Rebuild();
    // Seven steps hold one spacing too many, since no gap follows the last cell: 10 + 735 - 5 + 30
    // = 770.
    EXPECT_FLOAT_EQ(box->rect().width, 10 + 7 * 105 - 5 + 30);
    EXPECT_FLOAT_EQ(box->rect().height, 20 + 50);
    EXPECT_EQ(TopLeft(6), Vector2(10 + 6 * 105, 20));
}

// The grid is placed again only when something it reads changed; each row changes one thing
// after a settled frame and expects the grid to answer in the next one.
TEST_F(UiGridLayout, ASettledGridAnswersEveryChangeOfWhatItReads) {
    // A change gets the fixture as an argument and must not keep pointers of its own: the table is
    // built once, while the scene, box and children are replaced before each row.
    struct Case {
        const char* name;
        std::function<void(UiGridLayout&)> change;
        int watched;      // the child whose place is checked
        Vector2 topLeft;  // where it must be after the next frame
    };
    // The grid is flexible here, with 4 columns in the 500 wide box. At 300 wide, (300 - 10 + 5) /
    // 105 leaves 2 columns, so child 3 goes to column 1 of row 1. The new child has index 7, the
    // fourth cell of the second row.
    const Case cases[] = {
        {"a child moved by hand goes back",
         [](UiGridLayout& t) { t.kids[3]->SetAnchoredPosition(Vector2(333, -77)); }, 3,
         Vector2(10 + 105 * 3, 20)},
        {"a child resized by hand gets its cell size",
         [](UiGridLayout& t) { t.kids[2]->SetSizeDelta(Vector2(7, 7)); }, 2,
         Vector2(10 + 105 * 2, 20)},
        {"a hidden child closes its gap",
         [](UiGridLayout& t) { t.kids[0]->gameObject()->SetActive(false); }, 1, Vector2(10, 20)},
        {"a new setting applies", [](UiGridLayout& t) { t.grid->spacing = Vector2(15, 6); }, 1,
         Vector2(10 + 115, 20)},
        {"a narrower box wraps sooner",
         [](UiGridLayout& t) { t.box->SetSizeDelta(Vector2(300, 400)); }, 3,
         Vector2(10 + 105, 20 + 56)},
        {"a new child takes the next cell",
         [](UiGridLayout& t) {
             // Added to kids as well, because TopLeft looks the watched child up there.
             t.kids.push_back(MakeRect(*t.scene, t.box, "Extra", Vector2(0), Vector2(1)));
         },
         7, Vector2(10 + 105 * 3, 20 + 56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh scene. Tearing down first keeps the calls paired with the ones the
        // test framework makes around the test. The list must be emptied too, as SetUp appends to
        // it and the old pointers would otherwise stay in front.
        TearDown();
        kids.clear();
        SetUp();
        StepFrames(2);  // settled
        c.change(*this);
        // No Rebuild is called: the grid has to notice the change by itself within this one frame.
        StepFrames(1);
        EXPECT_EQ(TopLeft(c.watched), c.topLeft);
    }
}

}  // namespace
