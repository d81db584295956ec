/*
 * Sends injected taps and drags through the event system and checks which object answers and with
 * which events. The fixture puts an event system and one canvas with a raycaster into an empty
 * scene; buttons count their clicks in variables of the test, and a recorder component logs the
 * order of pointer events. The tests cover overlap, selection, interaction flags, bubbling to a
 * parent, the drag threshold and hit testing by pixel alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

// Writes down every pointer event it gets, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    DW_COMPONENT(Recorder, Component)
public:
    std::vector<std::string> events;
    // The handlers only append, so the list holds the exact order of delivery; a test clears it
    // between gestures.
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class UiEventSystem : public EngineHarness {
protected:
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("Ui", [](Scene&) {});
        events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas(*scene, "Canvas");
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
    }
    // The image and the button share one object, so a hit on the 200 x 100 picture reaches the
    // button. The listener keeps the bare pointer, so the counter has to outlive every tap on this
    // button.
    Button* MakeButton(const std::string& name, Vector2 center, int* clicks) {
        Image* img = MakeImage(*scene, canvas->transform(), name, center, Vector2(200, 100));
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Lower covers x from 400 to 600 and Upper from 450 to 650. The tap at 560 lies in both and must
// go to Upper alone; the one at 420 lies in Lower only.
TEST_F(UiEventSystem, TapClicksTheTopMostButton) {
    int below = 0, above = 0;
    Button* lower = MakeButton("Lower", Vector2(500, 500), &below);
    Button* upper =
        MakeButton("Upper", Vector2(550, 500), &above);  // drawn later, overlapping on the right
    Tap(Vector2(560, 500));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(events->currentSelectedGameObject(),
              upper->gameObject());  // a pressed button selects itself
    Tap(Vector2(420, 500));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), lower->gameObject());
    Tap(Vector2(50, 50));  // a press on nothing drops the selection
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiEventSystem, ClickNeedsPressAndReleaseOnTheSameObject) {
    int clicks = 0;
    MakeButton("Button", Vector2(500, 500), &clicks);
    engine().input().InjectPointerDown(Vector2(500, 500));
    // A frame runs between press and release, so the two are handled as separate steps, and the
    // release lands far outside the button.
    StepFrames(1);
    engine().input().InjectPointerUp(Vector2(900, 1500));
    StepFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystem, ButtonListenersAndInteractable) {
    int clicks = 0, other = 0;
    Button* b = MakeButton("Button", Vector2(500, 500), &clicks);
    // The handle removes this one listener later, while the counting listener added by MakeButton
    // stays and brings clicks to 2.
    const int handle = b->onClick.AddListener([&] { ++other; });
    Tap(Vector2(500, 500));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    b->onClick.RemoveListener(handle);
    Tap(Vector2(500, 500));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    b->interactable = false;
    Tap(Vector2(500, 500));
    EXPECT_EQ(clicks, 2);
    b->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);  // a group above switches interaction off for all below
    Tap(Vector2(500, 500));
    EXPECT_EQ(clicks, 2);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);  // ...or takes the whole subtree out of hit testing
    Tap(Vector2(500, 500));
    EXPECT_EQ(clicks, 2);
    // The last tap was on the button's rectangle, but with raycasts off the pointer counts as
    // being over nothing.
    EXPECT_FALSE(events->IsPointerOverGameObject());
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

// The child's centre is at (540, 960), the panel's corner (240, 660) plus 300 each way. The child
// takes the hit but handles nothing, so the events climb to the recorder on the panel, which has
// no graphic of its own.
TEST_F(UiEventSystem, EventsBubbleToTheNearestHandlerAndDragsPassTheThreshold) {
    RectTransform* panel =
        MakeRect(*scene, canvas->transform(), "Panel", Vector2(540, 960), Vector2(600, 600));
    auto* rec = panel->gameObject()->AddComponent<Recorder>();
    MakeImage(*scene, panel, "Child", Vector2(300, 300),
              Vector2(100, 100));  // no handlers of its own

    Tap(Vector2(540, 960));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));

    rec->events.clear();
    // The way is 6 across and 2 up, about 6.3 pixels.
    Drag(Vector2(540, 960), Vector2(546, 962), 3);  // under the 10-pixel threshold: still a click
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));

    rec->events.clear();
    // Four steps of 15 pixels each: the first already passes the threshold, so it brings both
    // "begin" and a "drag", and the other three bring one "drag" each. The release reports "up"
    // before "end".
    Drag(Vector2(540, 960), Vector2(600, 960), 4);
    // A drag is never a click.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag",
                                                     "drag", "up", "end"}));
}

TEST_F(UiEventSystem, TransparentPixelsLetTouchesThroughWhenAsked) {
    int below = 0, ring = 0;
    MakeButton("Below", Vector2(500, 500), &below);
    Button* top = MakeButton("Ring", Vector2(500, 500), &ring);
    auto* img = top->GetComponent<Image>();
    img->sprite = Sprite::Create(Texture2D::Circle(64, Color::White()));
    img->alphaHitTestMinimumThreshold = 0.5f;
    Tap(Vector2(500, 500));  // the circle's middle
    EXPECT_EQ(ring, 1);
    // The rectangle runs from (400, 450) to (600, 550), so this point is 0.075 across and 0.05 up.
    // That is about 0.62 from the middle, beyond the circle's radius of 0.5, so the alpha there is
    // under the threshold and the button below gets the tap.
    Tap(Vector2(415, 455));  // the clear corner of the ring's rectangle
    EXPECT_EQ(ring, 1);
    EXPECT_EQ(below, 1);
}

}  // namespace
