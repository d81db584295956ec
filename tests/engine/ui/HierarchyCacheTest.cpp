/*
 * Checks that typed component look-ups and the cached answers about activity, interaction,
 * raycasts and depth stay right while the hierarchy changes. Apart from the look-up test, each
 * test walks a table whose rows pair a change with the expected answer. The changes run in order
 * on one shared scene, so a row starts from the state the previous row left, and rows cannot be
 * reordered or removed on their own. Some tables are checked at once, some after stepped frames
 * and some both ways, to catch an answer that is stale as well as one that a frame spoils.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

// Component identities and the caches kept behind the engine's hierarchy version. A canvas
// with two panels; panel A holds a group with a button on an image, panel B two images.
class UiHierarchyCache : public EngineHarness {
protected:
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    RectTransform *panelA = nullptr, *panelB = nullptr;
    CanvasGroup* group = nullptr;
    Image* face = nullptr;  // the button's graphic
    Button* button = nullptr;
    Image *first = nullptr, *second = nullptr;

    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("Ui", [](Scene&) {});
        canvas = MakeCanvas(*scene, "Canvas");
        panelA = MakeRect(*scene, canvas->transform(), "A", Vector2(300, 300), Vector2(200, 200));
        panelB = MakeRect(*scene, canvas->transform(), "B", Vector2(700, 700), Vector2(200, 200));
        group = panelA->gameObject()->AddComponent<CanvasGroup>();
        // In screen terms the face is centred at (300, 300): the panel's corner at (200, 200) plus
        // 100 each way. The raycast test relies on that point.
        face = MakeImage(*scene, panelA, "Face", Vector2(100, 100), Vector2(50, 50));
        button = face->gameObject()->AddComponent<Button>();
        first = MakeImage(*scene, panelB, "First", Vector2(50, 50), Vector2(40, 40));
        second = MakeImage(*scene, panelB, "Second", Vector2(150, 150), Vector2(40, 40));
        // One frame passes before a test touches anything, so the changes meet a hierarchy that
        // has already been through a frame.
        StepFrames(1);
    }
};

// Each row lists which casts must succeed for one component, so a cast that wrongly succeeds is
// caught as well as one that fails. The button row also covers an interface: it is no graphic, yet
// it must be found as a click handler.
TEST_F(UiHierarchyCache, ComponentAsFollowsTheDeclaredBaseChain) {
    Text* label = scene->CreateObject<RectTransform>("Label", panelB)->AddComponent<Text>();
    Transform* plain = scene->CreateObject("Plain")->transform();
    struct Row {
        const char* name;
        Component* c;
        bool graphic, image, text, button, transform, rect, clickable;
    };
    const Row rows[] = {
        {"an image is itself and a graphic", face, true, true, false, false, false, false, false},
        {"a text is a graphic two bases up", label, true, false, true, false, false, false, false},
        {"a button is no graphic but takes clicks", button, false, false, false, true, false, false,
         true},
        {"a rectangle is a transform and nothing drawn", face->transform(), false, false, false,
         false, true, true, false},
        {"a plain transform is no rectangle", plain, false, false, false, false, true, false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Component::As<Graphic>(r.c) != nullptr, r.graphic);
        EXPECT_EQ(Component::As<Image>(r.c) != nullptr, r.image);
        EXPECT_EQ(Component::As<Text>(r.c) != nullptr, r.text);
        EXPECT_EQ(Component::As<Button>(r.c) != nullptr, r.button);
        EXPECT_EQ(Component::As<Transform>(r.c) != nullptr, r.transform);
        EXPECT_EQ(Component::As<RectTransform>(r.c) != nullptr, r.rect);
        EXPECT_EQ(Component::As<IPointerClickHandler>(r.c) != nullptr, r.clickable);
        EXPECT_EQ(Component::As<Component>(r.c), r.c) << "everything is a component";
        if (r.graphic) {
            // The result must be the very pointer dynamic_cast gives, not merely something other
            // than null.
            EXPECT_EQ(Component::As<Graphic>(r.c), dynamic_cast<Graphic*>(r.c));
        }
    }
    // The cast gives the null a component type for As to work on; null in gives null out.
    EXPECT_EQ(Component::As<Image>(static_cast<Component*>(nullptr)), nullptr);
    // Look-ups go past the transform and find a derived class by its base, in order.
    EXPECT_EQ(face->gameObject()->GetComponent<Graphic>(), face);
    // The three are the rectangle transform, the image and the button, so asking for the common
    // base also returns the transform.
    EXPECT_EQ(face->gameObject()->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(panelB->gameObject()->GetComponentsInChildren<Graphic>(),
              (std::vector<Graphic*>{first, second, label}));
    // The name is a C string, so its text is compared. The base is compared by address, as a type
    // is identified by its one descriptor object.
    EXPECT_STREQ(face->componentType()->name, "Image");
    EXPECT_EQ(face->componentType()->base, &Graphic::kComponentType);
}

// An object is active only if it and all its ancestors are switched on, and its own switch is
// remembered while a parent is off.
TEST_F(UiHierarchyCache, ActiveInHierarchyFollowsEveryChangeAbove) {
    SceneObject* leaf = second->gameObject();
    SceneObject* elsewhere = scene->CreateObject("Elsewhere");
    struct Row {
        const char* name;
        std::function<void()> change;
        bool active;
    };
    // The last four rows separate the two switches: the leaf goes off, then its parent. Turning
    // the leaf on changes nothing while the parent is off, and turning the parent on then makes it
    // active without touching the leaf again.
    const Row rows[] = {
        {"a parent switched off", [&] { panelB->gameObject()->SetActive(false); }, false},
        {"the parent back on", [&] { panelB->gameObject()->SetActive(true); }, true},
        {"the root switched off", [&] { canvas->gameObject()->SetActive(false); }, false},
        {"the root back on", [&] { canvas->gameObject()->SetActive(true); }, true},
        {"an inactive new parent",
         [&] {
             // The new parent is switched off before the leaf moves, so it is the move itself that
             // has to turn the leaf inactive.
             elsewhere->SetActive(false);
             leaf->transform()->SetParent(elsewhere->transform());
         },
         false},
        {"back under an active parent", [&] { leaf->transform()->SetParent(panelB); }, true},
        {"itself switched off", [&] { leaf->SetActive(false); }, false},
        {"its parent off while it is off", [&] { panelB->gameObject()->SetActive(false); }, false},
        {"itself on under the inactive parent", [&] { leaf->SetActive(true); }, false},
        {"the parent on again", [&] { panelB->gameObject()->SetActive(true); }, true},
    };
    for (const Row& r : rows) {
        r.change();
        EXPECT_EQ(leaf->activeInHierarchy(), r.active) << r.name;
        // The component is never disabled here, so its answer must match that of its object.
        EXPECT_EQ(second->isActiveAndEnabled(), r.active) << r.name;
        // The first checks run before any frame, so a change must show immediately; the repeat
        // makes sure that a frame does not bring back an old answer.
        StepFrames(1);
        EXPECT_EQ(leaf->activeInHierarchy(), r.active) << r.name << ", a frame later";
    }
}

TEST_F(UiHierarchyCache, ButtonTintFollowsWhatDecidesInteraction) {
    // An unusual colour, so the disabled tint cannot be mistaken for a default one.
    button->disabledColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    // This object is a sibling of the panels. A group on it has no effect on the button until the
    // button is moved below it.
    SceneObject* outside = scene->CreateObject<RectTransform>("Outside", canvas->transform());
    struct Row {
        const char* name;
        std::function<void()> change;
        bool interactable;
    };
    // Only groups above the button, or on its own object, count. The closed group on the sibling
    // leaves the result true until the move makes it an ancestor. A group on the face that ignores
    // its parents then shields the button, destroying that group exposes it to the closed one, and
    // moving back to panel A puts it under the group that was reopened earlier.
    const Row rows[] = {
        {"the group above stops interaction", [&] { group->SetInteractable(false); }, false},
        {"the group switched off", [&] { group->SetEnabled(false); }, true},
        {"the group on again", [&] { group->SetEnabled(true); }, false},
        {"the group lets interaction through", [&] { group->SetInteractable(true); }, true},
        {"the button itself not interactable", [&] { button->interactable = false; }, false},
        {"and interactable again", [&] { button->interactable = true; }, true},
        {"a closed group added beside it",
         [&] { outside->AddComponent<CanvasGroup>()->SetInteractable(false); }, true},
        {"moved under that group", [&] { face->transform()->SetParent(outside->transform()); },
         false},
        {"a group below it ignores the ones above",
         [&] { face->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); },
         true},
        {"that group destroyed",
         [&] { engine().Destroy(face->gameObject()->GetComponent<CanvasGroup>()); }, false},
        {"moved back out", [&] { face->transform()->SetParent(panelA); }, true},
    };
    for (const Row& r : rows) {
        r.change();
        StepFrames(2);  // a destroyed group goes at the end of the first
        EXPECT_EQ(button->IsInteractable(), r.interactable) << r.name;
        // The tint is set on the image, while the flags belong to the button and the groups, so
        // this shows that a change far above reaches the picture.
        EXPECT_EQ(face->tint(), r.interactable ? button->normalColor : button->disabledColor)
            << r.name;
    }
}

// No frame is stepped between a change and its checks, so a cached answer has to be dropped by the
// change itself.
TEST_F(UiHierarchyCache, RaycastsSkipWhatAGroupHidesUntilItShowsAgain) {
    struct Row {
        const char* name;
        std::function<void()> change;
        bool takes;
    };
    // The move to panel B is expected to keep the face where it is on the screen. If it kept its
    // offset in the panel instead, its centre would go to (700, 700) and the ray at (300, 300)
    // would miss.
    const Row rows[] = {
        {"the group above blocks raycasts", [&] { group->SetBlocksRaycasts(false); }, false},
        {"moved out from under it", [&] { face->transform()->SetParent(panelB); }, true},
        {"moved back under it", [&] { face->transform()->SetParent(panelA); }, false},
        {"the group switched off", [&] { group->SetEnabled(false); }, true},
        {"the group on again", [&] { group->SetEnabled(true); }, false},
        {"the group lets raycasts through", [&] { group->SetBlocksRaycasts(true); }, true},
        {"the graphic no raycast target", [&] { face->raycastTarget = false; }, false},
        {"a raycast target again", [&] { face->raycastTarget = true; }, true},
        {"its panel switched off", [&] { panelA->gameObject()->SetActive(false); }, false},
        {"its panel on again", [&] { panelA->gameObject()->SetActive(true); }, true},
    };
    for (const Row& r : rows) {
        r.change();
        EXPECT_EQ(face->TakesRaycasts(), r.takes) << r.name;
        // The point stays the same throughout, so only the target flag, the groups and the
        // activity can change the outcome.
        EXPECT_EQ(face->raycastTarget && face->Raycast(Vector2(300, 300), nullptr), r.takes)
            << r.name;
    }
}

TEST_F(UiHierarchyCache, DepthsFollowSiblingOrderActivityAndParents) {
    // The depths are read afresh on each call, always in the order face, first, second, whatever
    // the order on screen.
    const auto depths = [&] {
        return std::vector<int>{face->depth(), first->depth(), second->depth()};
    };
    EXPECT_EQ(depths(), (std::vector<int>{0, 1, 2}));
    struct Row {
        const char* name;
        std::function<void()> change;
        std::vector<int> depths;  // face, first, second
    };
    // With panel A last, the drawing order is second, first, face, which reads as {2, 1, 0}.
    // Disabling second closes the gap and gives {1, 0, -1}. Moving first into panel A appends it
    // after the face, for {1, 2, 0}. The late image then lands in panel B behind second and takes
    // depth 1, which pushes the face to 2 and first to 3.
    const Row rows[] = {
        {"siblings swapped", [&] { second->transform()->SetSiblingIndex(0); }, {0, 2, 1}},
        {"panels swapped", [&] { panelA->SetAsLastSibling(); }, {2, 1, 0}},
        {"a panel switched off", [&] { panelB->gameObject()->SetActive(false); }, {0, -1, -1}},
        {"the panel back on", [&] { panelB->gameObject()->SetActive(true); }, {2, 1, 0}},
        {"a graphic disabled", [&] { second->SetEnabled(false); }, {1, 0, -1}},
        {"the graphic enabled", [&] { second->SetEnabled(true); }, {2, 1, 0}},
        {"moved into the other panel", [&] { first->transform()->SetParent(panelA); }, {1, 2, 0}},
        {"an image added in front",
         [&] { MakeImage(*scene, panelB, "Late", Vector2(10, 10), Vector2(5, 5)); },
         {2, 3, 0}},
    };
    for (const Row& r : rows) {
        r.change();
        EXPECT_EQ(depths(), r.depths) << r.name;
        StepFrames(1);
        EXPECT_EQ(depths(), r.depths) << r.name << ", a frame later";
    }
}

}  // namespace
