#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

// A 600 x 200 window on a 1800-wide strip, left ends together.
class UiScrollRect : public EngineHarness {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        EngineHarness::SetUp();
        Scene* scene = LoadScene("Ui", [](Scene&) {});
        scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
        Canvas* canvas = MakeCanvas(*scene, "Canvas");
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        Image* view = MakeImage(*scene, canvas->transform(), "Viewport", Vector2(540, 960),
                                Vector2(600, 200));
        content = RectOf(scene->CreateObject<RectTransform>("Content", view->transform()));
        content->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
        content->SetPivot(Vector2(0, 0.5f));
        content->SetSizeDelta(Vector2(1800, 200));
        content->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float X() const { return content->anchoredPosition().x; }
};

TEST_F(UiScrollRect, DragMovesTheContentThenItCoastsAndStops) {
    engine().input().InjectPointerDown(Vector2(540, 960));
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        engine().input().InjectPointerMove(Vector2(540.0f - 30.0f * i, 960));
        StepFrames(1);
    }
    // The content follows the finger from the point the drag began (30 units in).
    EXPECT_NEAR(X(), -270.0f, 1e-3f);
    EXPECT_LT(scroll->velocity().x, -1000.0f);
    engine().input().InjectPointerUp(Vector2(240, 960));
    StepFrames(10);
    EXPECT_LT(X(), -280.0f);  // still coasting
    EXPECT_TRUE(StepUntil([&] { return scroll->velocity().x == 0.0f; }, 600));
    const float rest = X();
    StepFrames(5);
    EXPECT_EQ(X(), rest);
    EXPECT_GE(rest, -1200.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-4f);  // not vertical
}

TEST_F(UiScrollRect, PastTheEndItStretchesLessThanTheFingerAndSpringsBack) {
    scroll->inertia = false;
    engine().input().InjectPointerDown(Vector2(300, 960));
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        engine().input().InjectPointerMove(Vector2(300.0f + 20.0f * i, 960));
        StepFrames(1);
    }
    // 180 units of pull past the left end show as the rubber band's share only.
    EXPECT_NEAR(X(), -ScrollRect::RubberDelta(-180.0f, 600.0f), 1e-3f);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), 90.0f);
    engine().input().InjectPointerUp(Vector2(500, 960));
    StepFrames(1);
    EXPECT_TRUE(StepUntil([&] { return std::fabs(X()) < 1e-3f; }, 120));
}

TEST_F(UiScrollRect, ClampedStopsAtTheEndsAndNormalizedPositionSpansThem) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(Vector2(300, 960), Vector2(700, 960), 10);
    EXPECT_EQ(X(), 0.0f);
    scroll->SetNormalizedPosition(Vector2(1.0f, 0.0f));
    EXPECT_NEAR(X(), -1200.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-5f);
    scroll->SetNormalizedPosition(Vector2(0.5f, 0.0f));
    EXPECT_NEAR(X(), -600.0f, 1e-3f);
}

TEST_F(UiScrollRect, AnotherHandlerCanHandTheGestureOver) {
    // As a draggable item does once it decides the gesture is a scroll.
    PointerEventData e;
    e.position = Vector2(540, 960);
    scroll->OnBeginDrag(e);
    e.position = Vector2(440, 960);
    scroll->OnDrag(e);
    EXPECT_NEAR(X(), -100.0f, 1e-3f);
    EXPECT_TRUE(scroll->isDragging());
    scroll->OnEndDrag(e);
    EXPECT_FALSE(scroll->isDragging());
}

// The bounds are worked out again only when something they read changed; each row changes one
// thing after settled frames and reads the scroll position at once.
TEST_F(UiScrollRect, SettledBoundsAnswerEveryChangeOfWhatTheyRead) {
    struct Case {
        const char* name;
        std::function<void()> change;
        float normalizedX;  // (view left - content left) / (content width - view width)
    };
    const Case cases[] = {
        {"content moved by hand", [this] { content->SetAnchoredPosition(Vector2(-900, 0)); },
         0.75f},
        {"wider content", [this] { content->SetSizeDelta(Vector2(2400, 200)); }, 600.0f / 1800.0f},
        {"scaled content", [this] { content->SetLocalScale(Vector3(2, 1, 1)); }, 600.0f / 3000.0f},
        {"wider viewport",
         [this] { RectOf(scroll->gameObject())->SetSizeDelta(Vector2(1200, 200)); }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        content->SetAnchoredPosition(Vector2(-600, 0));
        StepFrames(2);  // settled
        ASSERT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-4f);
        c.change();
        EXPECT_NEAR(scroll->normalizedPosition().x, c.normalizedX, 1e-4f);
    }
}

}  // namespace
