/*
 * Checks how canvases scale, sort and hand their graphics to the renderer, and how label markup is
 * split into runs. The fixture loads an empty scene, and the tests build what they need in it
 * through the UiTestKit helpers, change settings and read the results back. Tests that change the
 * screen size or the inset call UpdateLayout before they read rectangles. Draw order is read as
 * plain graphics from CollectDrawList and as renderer items from BuildUiDrawList, which also drops
 * what cannot be seen.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

// The scene callback adds nothing, so the canvases and graphics a test finds in a draw list are
// the ones it made. The base SetUp runs first, so the scene loads into a harness that is already
// set up.
class UiCanvas : public EngineHarness {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        EngineHarness::SetUp();
        scene = LoadScene("Ui", [](Scene&) {});
    }
};

// The expected scale is the smaller of width / 1080 and height / 1920. At 1920 x 1080 these are
// 1.78 and 0.5625, so 0.5625 wins and the canvas measures about 3413 x 1920 units. At 720 x 1920
// the width decides with 0.667, which gives 1080 x 2880 units.
TEST_F(UiCanvas, ScalerFitsTheReferenceIntoAnyWindow) {
    struct Case {
        int w, h;
        float scale;
    };
    // Expand: the whole 1080 x 1920 layout stays visible; the spare room goes to the long side.
    const Case cases[] = {{1080, 1920, 1.0f},
                          {540, 960, 0.5f},
                          {1920, 1080, 1080.0f / 1920.0f},
                          {720, 1920, 720.0f / 1080.0f}};
    Canvas* c = MakeCanvas(*scene, "Canvas");
    for (const Case& k : cases) {
        engine().SetScreenSize(k.w, k.h);
        // No frame is stepped in this loop, so the new screen size reaches the scale and the
        // rectangle through this call.
        c->UpdateLayout();
        EXPECT_FLOAT_EQ(c->scaleFactor(), k.scale) << k.w << "x" << k.h;
        const Vector2 size = c->rectTransform()->rect().size();
        EXPECT_NEAR(size.x * k.scale, static_cast<float>(k.w), 1e-2f);
        EXPECT_NEAR(size.y * k.scale, static_cast<float>(k.h), 1e-2f);
        // Neither side may fall below the reference, whichever side set the scale; the small slack
        // absorbs float rounding.
        EXPECT_GE(size.x, 1080.0f - 1e-2f);
        EXPECT_GE(size.y, 1920.0f - 1e-2f);
        // The canvas covers the screen exactly: corners at the screen's corners.
        const auto corners = c->rectTransform()->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, in screen pixels with y growing
        // upwards.
        EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(k.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(k.h), 1e-2f);
    }
    auto* scaler = c->GetComponent<CanvasScaler>();
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 0.5f;
    // The two ratios, 2 and 1, are blended as powers: 2^0.5 * 1^0.5 = 1.414. A plain average would
    // give 1.5 and fail here. The size is passed in directly, so neither the screen nor the layout
    // has to change first.
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(2160, 1920), std::sqrt(2.0f));  // 2x wide, 1x tall
}

// The inset leaves the game canvas 540 x 888 pixels. The height now decides the scale, 888 / 1920
// = 0.4625 against 540 / 1080 = 0.5, so the canvas stays 1920 units high and grows to about 1168
// units wide.
TEST_F(UiCanvas, RootCanvasesKeepClearOfTheBottomInset) {
    Canvas* game = MakeCanvas(*scene, "Game");
    Canvas* strip = MakeCanvas(*scene, "Strip");
    strip->ignoreBottomInset = true;  // what draws in the inset covers the whole screen
    engine().SetScreenSize(540, 960);
    // The inset is set on the class and not on one canvas, so both canvases see it and only
    // ignoreBottomInset tells them apart.
    Canvas::SetBottomInset(72);
    for (Canvas* c : {game, strip}) c->UpdateLayout();
    const auto corners = game->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 72.0f, 1e-2f) << "the game's canvas starts above the inset";
    EXPECT_NEAR(corners[2].y, 960.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 540.0f, 1e-2f);
    EXPECT_GE(game->rectTransform()->rect().height, 1920.0f - 1e-2f)
        << "the whole reference layout still fits";
    EXPECT_NEAR(strip->rectTransform()->GetWorldCorners()[0].y, 0.0f, 1e-2f);
    // Going back to zero shows that the canvas moves down again, and it keeps the inset from
    // staying set after this test. The checks above are EXPECTs, which do not return on failure,
    // so this line is still reached.
    Canvas::SetBottomInset(0);
    game->UpdateLayout();
    EXPECT_NEAR(game->rectTransform()->GetWorldCorners()[0].y, 0.0f, 1e-2f);
}

// Values outside -32768 to 32767 are clamped, not wrapped: cut to 16 bits, 40000 would turn into
// -25536 and sort behind everything it was meant to cover.
TEST_F(UiCanvas, SortingOrderIsSixteenBit) {
    Canvas* c = MakeCanvas(*scene, "Canvas");
    c->SetSortingOrder(32767);
    EXPECT_EQ(c->sortingOrder(), 32767);
    c->SetSortingOrder(40000);
    EXPECT_EQ(c->sortingOrder(), 32767);
    c->SetSortingOrder(-40000);
    EXPECT_EQ(c->sortingOrder(), -32768);
    // A nested canvas sorts with its root unless it overrides.
    Canvas* nested = MakeCanvas(*scene, "Nested", 5, c->transform());
    // The nested canvas was made with order 5 but reports the root's 12. Its own 5 is kept
    // meanwhile and shows again once overrideSorting is set.
    c->SetSortingOrder(12);
    EXPECT_EQ(nested->sortingOrder(), 12);
    nested->overrideSorting = true;
    EXPECT_EQ(nested->sortingOrder(), 5);
}

TEST_F(UiCanvas, CanvasGroupsMultiplyAlphaAndAndTheirFlags) {
    Canvas* c = MakeCanvas(*scene, "Canvas");
    auto* outer = c->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* panel =
        MakeRect(*scene, c->transform(), "Panel", Vector2(540, 960), Vector2(500, 500));
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* img = MakeImage(*scene, panel, "Img", Vector2(250, 250), Vector2(100, 100));
    img->color = Color(1, 0.5f, 0.5f, 0.8f);
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(img->inheritedAlpha(), 0.25f);
    // The image's own alpha joins the product of the groups: 0.5 * 0.5 * 0.8 = 0.2. The groups
    // leave the colour channels alone, so green stays 0.5.
    EXPECT_FLOAT_EQ(img->drawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(img->drawColor().g, 0.5f);
    // The panel's lower left corner is at (290, 710) and the image sits 250 further each way, so
    // this point is the image's centre. A miss below can therefore only come from the groups.
    EXPECT_TRUE(img->Raycast(Vector2(540, 960), nullptr));
    outer->SetBlocksRaycasts(false);
    EXPECT_FALSE(img->Raycast(Vector2(540, 960), nullptr));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(img->gameObject()));
    inner->SetIgnoreParentGroups(true);  // the outer group has no say below the inner one
    EXPECT_TRUE(img->Raycast(Vector2(540, 960), nullptr));
    EXPECT_FLOAT_EQ(img->inheritedAlpha(), 0.5f);
    inner->SetEnabled(false);  // a disabled group counts for nothing: the outer one decides again
    // The alpha is 0.5 as before but now comes from the outer group instead of the inner one. The
    // raycast check that follows tells the two cases apart.
    EXPECT_FLOAT_EQ(img->inheritedAlpha(), 0.5f);
    EXPECT_FALSE(img->Raycast(Vector2(540, 960), nullptr));
    // The outer group still refuses raycasts here, yet interaction is allowed: the two flags are
    // inherited separately.
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(img->gameObject()));
    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(img->gameObject()));
}

TEST_F(UiCanvas, DrawListOrdersCanvasesAndGraphics) {
    Canvas* top = MakeCanvas(*scene, "Top", 10);
    Canvas* bottom = MakeCanvas(*scene, "Bottom", 2);
    SceneObject* camObj = scene->CreateObject("Camera");
    camObj->AddComponent<Camera>();
    Canvas* world = MakeCanvas(*scene, "World", 50);
    // Despite its name this canvas draws through a camera. Its order of 50 is the highest of the
    // three, so finding it first in the list proves that the render mode is compared before the
    // order.
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = camObj->GetComponent<Camera>();
    Image* a = MakeImage(*scene, top->transform(), "A", Vector2(100, 100), Vector2(10, 10));
    RectTransform* group =
        MakeRect(*scene, top->transform(), "Group", Vector2(200, 200), Vector2(10, 10));
    Image* b = MakeImage(*scene, group, "B", Vector2(0, 0), Vector2(10, 10));
    Text* label =
        group->gameObject()->AddComponent<Text>();  // on the group itself: drawn before its child
    Image* c = MakeImage(*scene, top->transform(), "C", Vector2(300, 300), Vector2(10, 10));
    Image* d = MakeImage(*scene, bottom->transform(), "D", Vector2(0, 0), Vector2(10, 10));
    Image* w = MakeImage(*scene, world->transform(), "W", Vector2(0, 0), Vector2(10, 10));
    (void)d;
    (void)w;

    auto list = CollectDrawList(engine());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].canvas, world);  // camera canvases first, whatever their order
    EXPECT_EQ(list[1].canvas, bottom);
    EXPECT_EQ(list[2].canvas, top);
    // Graphics come parent first, then children in sibling order, and not in order of creation:
    // the label was added after B but sits on B's parent. The depths count along this list from 0,
    // so C, the fourth, has depth 3.
    EXPECT_EQ(list[2].graphics, (std::vector<Graphic*>{a, label, b, c}));
    EXPECT_EQ(a->depth(), 0);
    EXPECT_EQ(c->depth(), 3);
    EXPECT_LT(bottom->renderOrder(), top->renderOrder());

    // A hidden branch drops out and the rest close up; a moved sibling is drawn where it is now.
    group->gameObject()->SetActive(false);
    // Depth -1 marks a graphic that is not drawn. It is read before any frame is stepped, so the
    // change must show at once.
    EXPECT_EQ(b->depth(), -1);
    c->transform()->SetAsFirstSibling();
    StepFrames(1);
    list = CollectDrawList(engine());
    EXPECT_EQ(list[2].graphics, (std::vector<Graphic*>{c, a}));
    // Order 1 is now below the bottom canvas's 2, so this canvas moves from index 2 to index 1;
    // index 0 stays with the camera canvas.
    top->SetSortingOrder(1);
    list = CollectDrawList(engine());
    EXPECT_EQ(list[1].canvas, top);
}

TEST_F(UiCanvas, RendererListKeepsOnlyWhatIsSeenWhereItIsSeen) {
    SceneObject* camObj = scene->CreateObject("Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    Canvas* overlay = MakeCanvas(*scene, "Overlay", 0);
    Canvas* unplaced = MakeCanvas(*scene, "NoCamera", 1);
    unplaced->renderMode = RenderMode::ScreenSpaceCamera;
    Canvas* placed = MakeCanvas(*scene, "Placed", 2);
    placed->renderMode = RenderMode::ScreenSpaceCamera;
    placed->worldCamera = cam;
    Canvas* world = MakeCanvas(*scene, "World", 3);
    world->renderMode = RenderMode::WorldSpace;
    // The placed canvas uses this same camera and still stays in the list with it, so an inactive
    // worldCamera does not remove a canvas.
    camObj->SetActive(false);  // no main camera either: the world canvas has nobody to see it
    Image* shown =
        MakeImage(*scene, overlay->transform(), "Shown", Vector2(100, 100), Vector2(10, 10));
    shown->sprite = Sprite::Create(Texture2D::Solid(4, 4, Color::White()));
    Image* clear = MakeImage(*scene, overlay->transform(), "Clear", Vector2(0, 0), Vector2(10, 10));
    clear->color.a = 0.0f;
    RichText* label =
        MakeRect(*scene, overlay->transform(), "Label", Vector2(0, 0), Vector2(90, 30))
            ->gameObject()
            ->AddComponent<RichText>();
    label->text = "<sprite=0>x";
    label->spriteAsset = {Sprite::Create(Texture2D::Solid(4, 4, Color::White()))};
    for (Canvas* c : {unplaced, placed, world})
        MakeImage(*scene, c->transform(), "Img", Vector2(0, 0), Vector2(10, 10));

    const UiDrawList list = BuildUiDrawList(engine());
    // Camera canvases first, by sorting order: the one without a camera is drawn as an overlay,
    // the placed one through its camera; the world canvas drops out.
    ASSERT_EQ(list.canvases.size(), 3u);
    // The order is orders 1, 2, then 0: the canvas without a camera keeps its place among the
    // camera canvases and only its camera is null.
    EXPECT_EQ(list.canvases[0].camera, nullptr);
    EXPECT_EQ(list.canvases[0].items.size(), 1u);
    EXPECT_EQ(list.canvases[1].camera, cam);
    const UiCanvasDraw& top = list.canvases[2];
    EXPECT_EQ(top.camera, nullptr);
    // The see-through image is left out; the label keeps its layout inputs and inline sprites.
    ASSERT_EQ(top.items.size(), 2u);
    // One plain sprite is a rectangle of two triangles, three vertices each.
    EXPECT_EQ(top.items[0].vertices.size(), 6u);
    EXPECT_EQ(top.items[0].texture, shown->sprite->texture);
    ASSERT_TRUE(top.items[1].text.has_value());
    EXPECT_EQ(top.items[1].text->runs, label->Runs());
    EXPECT_EQ(top.items[1].text->sprites, label->spriteAsset);
    // A label travels as runs and sprites instead of geometry, so its item has text set and no
    // vertices.
    EXPECT_TRUE(top.items[1].vertices.empty());
}

TEST_F(UiCanvas, RichTextRuns) {
    const Color base(1, 1, 1, 1);
    auto runs = RichText::Parse("TRADING\n<size=145%>COMPLETED</size>", base, 40.0f);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"TRADING", base, 40.0f, -1, true}));
    EXPECT_EQ(runs[1].text, "COMPLETED");
    // The newline and the tags appear in neither text, and 145% of the base size 40 is 58.
    EXPECT_FLOAT_EQ(runs[1].size, 58.0f);

    runs = RichText::Parse("<sprite=0> <color=#FF000080>-$5</color> x<b>", base, 40.0f);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].sprite, 0);
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_EQ(runs[2].text, "-$5");
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(runs[2].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(runs[3].text, " x<b>");  // not a tag of ours: shown as written
    EXPECT_EQ(runs[3].color, base);

    // Nesting pops back to the outer look; stray closers and unclosed tags are harmless.
    runs =
        RichText::Parse("a<size=50%>b<size=200%>c</size>d</size></size>e<color=red", base, 20.0f);
    std::vector<std::pair<std::string, float>> got;
    got.reserve(runs.size());
    for (const TextRun& r : runs) got.emplace_back(r.text, r.size);
    // Percentages refer to the label's base size and not to the enclosing tag: 200% inside 50%
    // gives 40 from a base of 20, where compounding would give 20. The surplus closer vanishes,
    // while the tag that never ends stays as text.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{
                       {"a", 20}, {"b", 10}, {"c", 40}, {"d", 10}, {"e<color=red", 20}}));

    Color col;
    EXPECT_TRUE(RichText::ParseColor("#abc", col));
    // Each digit of the short form is doubled, so a becomes aa; five digits or an unknown name are
    // refused.
    EXPECT_EQ(col, Color::FromBytes(0xaa, 0xbb, 0xcc));
    EXPECT_FALSE(RichText::ParseColor("#12345", col));
    EXPECT_FALSE(RichText::ParseColor("mauve", col));

    SceneObject* obj = scene->CreateObject<RectTransform>("Label");
    auto* label = obj->AddComponent<RichText>();
    label->text = "<size=145%>5</size><sprite=0>\nSTARS";
    // Plain text drops the tags and the inline sprite but keeps the line break.
    EXPECT_EQ(label->PlainText(), "5\nSTARS");
    EXPECT_FALSE(label->raycastTarget);  // labels let touches through to what they sit on
}

}  // namespace
