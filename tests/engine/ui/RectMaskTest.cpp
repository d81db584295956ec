#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/WindowHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTestKit.h"

using namespace UiTestKit;

namespace {

// A 400 x 300 mask at (100, 100) on a canvas where one unit is one pixel, a red panel inside it
// that reaches 150 beyond its right edge, and a button wholly to the right of it.
class UiRectMask : public WindowHarness {
protected:
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    Image* panel = nullptr;
    Button* outside = nullptr;
    int clicks = 0;

    void Build() {
        scene = LoadScene("Ui", [](Scene&) {});
        scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas(*scene, "Canvas");
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        RectTransform* view =
            MakeRect(*scene, canvas->transform(), "View", Vector2(300, 250), Vector2(400, 300));
        mask = view->gameObject()->AddComponent<RectMask>();
        panel = MakeImage(*scene, view, "Panel", Vector2(350, 150), Vector2(400, 200));
        panel->color = Color(1, 0, 0, 1);
        Image* img = MakeImage(*scene, view, "Outside", Vector2(700, 150), Vector2(100, 100));
        outside = img->gameObject()->AddComponent<Button>();
        outside->onClick.AddListener([this] { ++clicks; });
    }
    const UiDrawItem& ItemOf(const UiDrawList& list, size_t i) const {
        return list.canvases.at(0).items.at(i);
    }
};

TEST_F(UiRectMask, ClipsTheDrawingOfEverythingBelowItToItsRectangle) {
    Build();
    UiDrawList list = BuildUiDrawList(engine());
    ASSERT_EQ(list.canvases.size(), 1u);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(ItemOf(list, i).clip.has_value());
        EXPECT_EQ(*ItemOf(list, i).clip, Rect(100, 100, 400, 300));
    }
    // A mask inside the mask clips to where both overlap; a graphic beside the masks is free.
    RectTransform* inner =
        MakeRect(*scene, RectOf(mask->gameObject()), "Inner", Vector2(350, 50), Vector2(200, 200));
    inner->gameObject()->AddComponent<RectMask>();
    MakeImage(*scene, inner, "Deep", Vector2(100, 100), Vector2(50, 50));
    MakeImage(*scene, canvas->transform(), "Free", Vector2(900, 900), Vector2(50, 50));
    list = BuildUiDrawList(engine());
    ASSERT_EQ(list.canvases[0].items.size(), 4u);
    EXPECT_EQ(*ItemOf(list, 2).clip, Rect(350, 100, 150, 150));
    EXPECT_FALSE(ItemOf(list, 3).clip.has_value());
    // A disabled mask clips nothing.
    mask->SetEnabled(false);
    list = BuildUiDrawList(engine());
    EXPECT_FALSE(ItemOf(list, 0).clip.has_value());
    EXPECT_EQ(*ItemOf(list, 2).clip, Rect(350, 50, 200, 200));
}

TEST_F(UiRectMask, TakesNoTouchOutsideItsRectangle) {
    Build();
    Tap(Vector2(800, 250));
    EXPECT_EQ(clicks, 0) << "the button lies outside the mask";
    mask->SetEnabled(false);
    Tap(Vector2(800, 250));
    EXPECT_EQ(clicks, 1);
    // Inside the mask the touch goes through as ever.
    mask->SetEnabled(true);
    RectOf(outside->gameObject())->SetAnchoredPosition(Vector2(150, 150));
    Tap(Vector2(250, 250));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiRectMask, TheRendererCutsPicturesAndLabelsAtTheMasksEdge) {
    if (!OpenWindow(1080, 1920)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    Build();
    Text* label =
        MakeRect(*scene, RectOf(mask->gameObject()), "Label", Vector2(400, 280), Vector2(600, 60))
            ->gameObject()
            ->AddComponent<Text>();
    label->text = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    label->fontSize = 48.0f;
    label->wrap = false;
    StepFrames(2);
    const Frame f = ReadFrame();
    auto red = [&](float x, float y) {
        const Color c = f.At(x, y);
        return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
    };
    EXPECT_TRUE(red(300, 250));
    EXPECT_TRUE(red(260, 250));
    EXPECT_TRUE(red(495, 250)) << "drawn up to the edge";
    EXPECT_FALSE(red(505, 250)) << "and not past it";
    EXPECT_FALSE(red(650, 250));
    // The button beside the mask is not drawn at all; the label stops at the same edge.
    const Color beside = f.At(800, 250);
    EXPECT_LT(beside.r + beside.g + beside.b, 0.3f);
    int inked = 0, past = 0;
    for (int x = 110; x < 490; ++x) inked += f.At(x, 380).r > 0.5f ? 1 : 0;
    for (int x = 510; x < 800; ++x) past += f.At(x, 380).r > 0.5f ? 1 : 0;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(past, 0);
}

}  // namespace
