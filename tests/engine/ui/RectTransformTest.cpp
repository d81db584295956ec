#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

class UiRectTransform : public EngineHarness {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("Ui", [](Scene&) {});
    }
    RectTransform* NewRect(const std::string& name, Transform* parent = nullptr) {
        return RectOf(scene->CreateObject<RectTransform>(name, parent));
    }
};

TEST_F(UiRectTransform, RectFollowsAnchorsSizeAndPivot) {
    RectTransform* parent = NewRect("Parent");
    parent->SetSizeDelta(Vector2(400, 200));
    RectTransform* child = NewRect("Child", parent);
    child->SetAnchors(Vector2(0.25f, 0.0f), Vector2(0.75f, 1.0f));  // half the width, full height
    child->SetSizeDelta(Vector2(20, -40));
    child->SetPivot(Vector2(0.0f, 1.0f));
    EXPECT_EQ(child->rect(), Rect(0, -160, 220, 160));
    // The anchored position is measured from the pivot's point of the anchor area.
    child->SetAnchoredPosition(Vector2(5, -7));
    EXPECT_FLOAT_EQ(child->localPosition().x, -100 + 5);  // left anchor edge at -100
    EXPECT_FLOAT_EQ(child->localPosition().y, 100 - 7);   // top of the parent at +100
    EXPECT_FLOAT_EQ(child->offsetMin().x, 5);
    EXPECT_FLOAT_EQ(child->offsetMax().x, 5 + 20);
}

TEST_F(UiRectTransform, ChildrenKeepTheirAnchoringWhenTheParentResizes) {
    RectTransform* parent = NewRect("Parent");
    parent->SetSizeDelta(Vector2(400, 200));
    RectTransform* corner = NewRect("Corner", parent);  // pinned 10 in from the top-right
    corner->SetAnchors(Vector2(1.0f), Vector2(1.0f));
    corner->SetPivot(Vector2(1.0f));
    corner->SetSizeDelta(Vector2(50, 50));
    corner->SetAnchoredPosition(Vector2(-10, -10));
    RectTransform* fill = NewRect("Fill", parent);
    fill->StretchToParent(10, 20, 30, 40);
    RectTransform* inner = NewRect("Inner", fill);  // centred in the stretched one
    inner->SetSizeDelta(Vector2(10, 10));

    parent->SetSizeDelta(Vector2(800, 600));
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_FLOAT_EQ(corner->localPosition().x, 400 - 10);
    EXPECT_FLOAT_EQ(corner->localPosition().y, 300 - 10);
    EXPECT_EQ(fill->rect().size(), Vector2(800 - 40, 600 - 60));
    const auto c = fill->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, -400 + 10);
    EXPECT_FLOAT_EQ(c[0].y, -300 + 20);
    EXPECT_FLOAT_EQ(c[2].x, 400 - 30);
    EXPECT_FLOAT_EQ(c[2].y, 300 - 40);
    // The grandchild stays at the centre of its (moved) parent.
    const Vector3 mid = inner->position();
    EXPECT_NEAR(mid.x, (c[0].x + c[2].x) * 0.5f, 1e-4f);
    EXPECT_NEAR(mid.y, (c[0].y + c[2].y) * 0.5f, 1e-4f);
}

TEST_F(UiRectTransform, LocalPositionStaysTheTruth) {
    RectTransform* parent = NewRect("Parent");
    RectTransform* child = NewRect("Child", parent);
    child->SetLocalPosition(Vector3(12, 34, 5));
    EXPECT_EQ(child->anchoredPosition(), Vector2(12, 34));
    child->SetAnchoredPosition(Vector2(1, 2));
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 5));  // z is kept
}

// Growing a rectangle by moving each side out by its margin (size up by the margins, the
// pivot shifted by the margins weighted with it) covers exactly GrownRect, and putting the
// stored values back leaves the rectangle bit for bit as it was.
TEST_F(UiRectTransform, GrowingBySidesMatchesGrownRectAndRestoresExactly) {
    RectTransform* canvas = NewRect("Canvas");
    canvas->SetSizeDelta(Vector2(1080, 1920));
    for (Vector2 pivot : {Vector2(0.5f), Vector2(0.0f, 1.0f), Vector2(0.3f, 0.8f)}) {
        RectTransform* rt = NewRect("Button", canvas);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(Vector2(100.3f, 57.7f));
        rt->SetAnchoredPosition(Vector2(123.45f, -67.89f));
        rt->SetLocalScale(Vector3(1.5f, 0.75f, 1.0f));
        rt->SetLocalEulerAngles(Vector3(0, 0, 30));
        const float l = 35, t = 12, r = 7.5f, b = 20;

        const auto expected = rt->WorldCornersOf(rt->GrownRect(l, t, r, b));
        const Vector3 savedPos = rt->localPosition();
        const Vector2 savedSize = rt->sizeDelta();
        // The literal growth, done on the stored values.
        const Vector2 shift((pivot.x * r - (1 - pivot.x) * l) * 1.5f,
                            (pivot.y * t - (1 - pivot.y) * b) * 0.75f);
        const Vector3 along = rt->localRotation() * Vector3(shift, 0.0f);
        rt->SetLocalPosition(savedPos + along);
        rt->SetSizeDelta(savedSize + Vector2(l + r, t + b));
        const auto grown = rt->GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(grown[i].x, expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(grown[i].y, expected[i].y, 1e-3f) << i;
        }
        rt->SetSizeDelta(savedSize);
        rt->SetLocalPosition(savedPos);
        EXPECT_EQ(rt->localPosition(), savedPos);
        EXPECT_EQ(rt->sizeDelta(), savedSize);
    }
}

TEST_F(UiRectTransform, ScreenPointHitsThroughScaleAndRotation) {
    RectTransform* rt = NewRect("Box");
    rt->SetSizeDelta(Vector2(100, 50));
    rt->SetPosition(Vector3(500, 500, 0));
    rt->SetLocalScale(Vector3(2, 2, 1));  // 200 x 100 on screen
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(599, 549), nullptr));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(601, 500), nullptr));
    // Turned edge-on, the plane runs along the line of sight: nothing hits it.
    rt->SetLocalEulerAngles(Vector3(0, 90, 0));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(500, 500), nullptr));
    rt->SetLocalEulerAngles(Vector3(0, 0, 90));  // turned in the screen plane: 100 wide, 200 tall
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(540, 590), nullptr));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(590, 540), nullptr));
}

}  // namespace
