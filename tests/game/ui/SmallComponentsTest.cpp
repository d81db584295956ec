/*
 * Exercises a set of small UI components one at a time on a fixture with an empty scene. A typical
 * test adds the component, sets its public fields, steps frames of 1/60 s and compares the
 * resulting transform, sprite, text or material. Components that read their fields at start-up are
 * added inside a CreationBatch, which delays that start-up until the block closes. Where a
 * component exposes its formula as a static function, the test checks that on plain numbers first
 * and then the live object.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/NoseZoneTexAnim.h"
#include "game/ui/RotateEffect.h"
#include "game/ui/ScrollRectHelper.h"
#include "game/ui/TimeClock.h"
#include "game/ui/UIFixedSize.h"
#include "game/ui/UILightEffect.h"
#include "game/ui/UIListAutoResize.h"
#include "game/ui/UIScalable.h"
#include "game/ui/UISnapItem.h"
#include "game/ui/ZevChangeFont.h"
#include "game/ui/ZevChangeTMPFont.h"
#include "game/ui/ZevFPS.h"
#include "game/ui/ZevScreenMarker.h"
#include "game/ui/ZevSpriteAnimation.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

class UiSmallComponents : public EngineHarness {
protected:
    static std::shared_ptr<Sprite> SpriteOf(int w, int h) {
        return Sprite::Create(Texture2D::Solid(w, h, Color::White()));
    }
    Scene& scene() { return *engine().scenes().GetActiveScene(); }
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Test", [](Scene&) {});
    }
};

TEST_F(UiSmallComponents, ASpriteAnimationStepsOnItsTimerAndLoopsOrPutsItselfAway) {
    struct Row {
        const char* name;
        bool loop;
        int frames;  // of 1/60 s; a 0.09 s timer steps every 6th
        int shown;
        bool active;
    };
    // Five frames make 0.083 s, short of the 0.09 s timer, and the sixth brings 0.1 s. With three
    // pictures, the 18th frame is the third step, which wraps to picture 0 when looping.
    const Row rows[] = {
        {"the first picture at once", true, 0, 0, true},
        {"not before the timer runs out", true, 5, 0, true},
        {"the next picture after it", true, 6, 1, true},
        {"the last picture", true, 12, 2, true},
        {"looping starts over", true, 18, 0, true},
        {"one-shot ends on its last picture, inactive", false, 18, 2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = nullptr;
        ZevSpriteAnimation* anim = nullptr;
        std::vector<std::shared_ptr<Sprite>> list = {SpriteOf(1, 1), SpriteOf(2, 2),
                                                     SpriteOf(3, 3)};
        {
            // The list, timer and loop flag have to be in place before the component starts,
            // because the row with 0 frames already expects the first picture to be showing.
            CreationBatch batch(engine());
            obj = scene().CreateObject(r.name);
            obj->AddComponent<SpriteRenderer>();
            anim = obj->AddComponent<ZevSpriteAnimation>();
            anim->m_list = list;
            anim->m_timer = 0.09f;
            anim->m_loop = r.loop;
        }
        // For the one-shot row the third step finds no next picture, so the frame stays at 2 and
        // the object switches itself off.
        StepFrames(r.frames);
        EXPECT_EQ(anim->frame(), r.shown);
        EXPECT_EQ(obj->GetComponent<SpriteRenderer>()->sprite, list[r.shown]);
        EXPECT_EQ(obj->activeSelf(), r.active);
    }
}

TEST_F(UiSmallComponents, AScreenMarkerSitsOnItsEdgeAtTheCamerasDistanceAndHidesItsRenderer) {
    SceneObject* camObj = scene().CreateObject("Camera");
    camObj->transform()->SetPosition(Vector3(0, 0, -12));
    Camera* cam = camObj->AddComponent<Camera>();
    struct Row {
        const char* name;
        ZevScreenMarker::Marker marker;
        Vector2 screen;
    };
    // Expected points are the middles of the edges of a 1080 by 1920 screen with y growing
    // upwards: 540 is half of 1080 and 960 half of 1920.
    const Row rows[] = {
        {"top", ZevScreenMarker::Marker::Top, Vector2(540, 1920)},
        {"left", ZevScreenMarker::Marker::Left, Vector2(0, 960)},
        {"bottom", ZevScreenMarker::Marker::Bottom, Vector2(540, 0)},
        {"right", ZevScreenMarker::Marker::Right, Vector2(1080, 960)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = scene().CreateObject(r.name);
        MeshRenderer* mesh = obj->AddComponent<MeshRenderer>();
        auto* marker = obj->AddComponent<ZevScreenMarker>();
        marker->m_marker = r.marker;
        StepFrames(1);
        EXPECT_FALSE(mesh->enabled()) << "invisible at run time";
        // The test leaves this field alone; the marker takes it from the camera, whose z of -12
        // lies 12 units from the z = 0 plane.
        EXPECT_FLOAT_EQ(marker->m_zOffest, 12.0f);
        EXPECT_NEAR(marker->GetPos().z, 0.0f, 1e-3f) << "on the z = 0 plane the game plays in";
        // Projecting the marker back through the camera tests the placement without repeating the
        // marker's own calculation.
        const Vector3 seen = cam->WorldToScreenPoint(obj->transform()->position());
        EXPECT_NEAR(seen.x, r.screen.x, 0.5f);
        EXPECT_NEAR(seen.y, r.screen.y, 0.5f);
    }
    // It follows the camera late in each frame.
    SceneObject* top = engine().FindObject("top");
    camObj->transform()->SetPosition(Vector3(3, 0, -12));
    StepFrames(1);
    EXPECT_NEAR(top->transform()->position().x, 3.0f, 1e-3f);
}

TEST_F(UiSmallComponents, AFontChangeReachesEveryLabelOfItsKindAndTheDrawList) {
    std::string error;
    std::shared_ptr<Font> font = Font::LoadUiFont(Font::kDefaultPath, error);
    ASSERT_TRUE(font) << error;
    Canvas* canvas = MakeCanvas(scene(), "Canvas");
    Text* plain = MakeRect(scene(), canvas->transform(), "Plain", Vector2(100), Vector2(100))
                      ->gameObject()
                      ->AddComponent<Text>();
    plain->text = "a";
    Text* hidden = MakeRect(scene(), canvas->transform(), "Hidden", Vector2(100), Vector2(100))
                       ->gameObject()
                       ->AddComponent<Text>();
    hidden->gameObject()->SetActive(false);
    RichText* rich = MakeRect(scene(), canvas->transform(), "Rich", Vector2(100), Vector2(100))
                         ->gameObject()
                         ->AddComponent<RichText>();

    scene().CreateObject("Plain font")->AddComponent<ZevChangeFont>()->m_newFont = font;
    engine().FindObjectOfType<ZevChangeFont>()->ChangeFont();
    EXPECT_EQ(plain->font, font);
    EXPECT_EQ(hidden->font, font) << "inactive labels too";
    EXPECT_EQ(rich->font, nullptr) << "rich-text labels have their own changer";
    scene().CreateObject("Rich font")->AddComponent<ZevChangeTMPFont>()->m_newAsset = font;
    engine().FindObjectOfType<ZevChangeTMPFont>()->ChangeFont();
    EXPECT_EQ(rich->font, font);

    const UiDrawList list = BuildUiDrawList(engine());
    ASSERT_EQ(list.canvases.size(), 1u);
    int labels = 0;
    for (const UiDrawItem& item : list.canvases[0].items)
        if (item.text) {
            ++labels;
            EXPECT_EQ(item.text->font, font) << "the renderer is told which font to draw with";
        }
    // Three labels hold the font, but the inactive one is left out of the draw list.
    EXPECT_EQ(labels, 2);
}

TEST_F(UiSmallComponents, TheFrameRateReadoutStartsOffAndShowsTheSmoothedRate) {
    SceneObject* obj = scene().CreateObject("FPS");
    Text* text = obj->AddComponent<Text>();
    ZevFPS* fps = nullptr;
    {
        // The component switches its own object off at start-up, which happens as this batch
        // closes.
        CreationBatch batch(engine());
        fps = obj->AddComponent<ZevFPS>();
        fps->fpsText = text;
    }
    EXPECT_FALSE(obj->activeSelf());
    StepFrames(5);
    EXPECT_EQ(text->text, "");
    // Switching the object on by hand does not repeat the start-up, so the readout stays on from
    // here.
    obj->SetActive(true);
    StepFrames(1);
    // A reading of 600 means a smoothed frame time of 1/600 s, a tenth of the real 1/60 s: a step
    // takes in only a tenth of the new value.
    EXPECT_EQ(text->text, "600") << "the smoothing starts from nothing";
    StepFrames(200);
    const int shown = std::stoi(text->text);
    // The smoothed time climbs towards 1/60 s from below, so the rate comes down to 60 from above
    // and may still read 61.
    EXPECT_GE(shown, 60);
    EXPECT_LE(shown, 61);
}

TEST_F(UiSmallComponents, AFixedSizeImageNarrowsAlongTheSpritesShortSideOncePerSprite) {
    struct Row {
        const char* name;
        int w, h;
        Vector3 scale;
    };
    // The short side's scale is multiplied by short over long: 200 by 100 gives y = 2 * 100 / 200
    // = 1, and 100 by 400 gives x = 2 * 100 / 400 = 0.5.
    const Row rows[] = {
        {"wide", 200, 100, Vector3(2, 1, 2)},
        {"tall", 100, 400, Vector3(0.5f, 2, 2)},
        {"square", 50, 50, Vector3(2, 2, 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = scene().CreateObject(r.name);
        obj->transform()->SetLocalScale(Vector3(2));
        // Kept inactive while the parts are added, so that the first activation already finds the
        // sprite.
        obj->SetActive(false);
        obj->AddComponent<Image>()->sprite = SpriteOf(r.w, r.h);
        obj->AddComponent<UIFixedSize>();
        obj->SetActive(true);
        EXPECT_EQ(obj->transform()->localScale(), r.scale);
        // The same sprite again leaves a scale set since alone.
        obj->transform()->SetLocalScale(Vector3(7));
        // Toggling activates the component a second time; were the factor applied again, the
        // non-square rows would end below 7 on one axis.
        obj->SetActive(false);
        obj->SetActive(true);
        EXPECT_EQ(obj->transform()->localScale(), Vector3(7));
    }
}

TEST_F(UiSmallComponents, AnAutoResizedListFollowsItsHolderButKeepsItsMinimum) {
    struct Row {
        const char* name;
        float holder, item, extra, width;
    };
    // Width is the larger of 450 and holder - item + extra: 300 - 100 + 20 = 220 gives 450, while
    // 1000 - 100 + 20 gives 920.
    const Row rows[] = {
        {"narrow holder: the minimum", 300, 100, 20, 450},
        {"wide holder less an item plus room", 1000, 100, 20, 920},
        {"exactly the minimum", 550, 100, 0, 450},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RectTransform* holder =
            MakeRect(scene(), nullptr, "Holder", Vector2(0), Vector2(r.holder, 50));
        RectTransform* list = MakeRect(scene(), holder, "List", Vector2(0), Vector2(10, 80));
        auto* resize = list->gameObject()->AddComponent<UIListAutoResize>();
        resize->m_holder = holder;
        resize->m_fItemSize = r.item;
        resize->m_fExtra = r.extra;
        StepFrames(1);
        EXPECT_FLOAT_EQ(list->sizeDelta().x, r.width);
        EXPECT_FLOAT_EQ(list->sizeDelta().y, 80) << "the height is left alone";
    }
}

TEST_F(UiSmallComponents, AScalableImageGetsANineSliceCopyAndTheOriginalStaysAsItWas) {
    SceneObject* obj = scene().CreateObject("Panel");
    Image* image = obj->AddComponent<Image>();
    std::shared_ptr<Sprite> original = SpriteOf(64, 32);
    // An off-centre pivot tells the copy from the original: the copy is given the centre instead
    // of inheriting this corner.
    original->pivot = Vector2(0, 1);
    image->sprite = original;
    obj->AddComponent<UIScalable>()->m_border = Vector4(4, 5, 6, 7);
    StepFrames(1);
    ASSERT_NE(image->sprite, original);
    EXPECT_EQ(image->sprite->texture, original->texture);
    EXPECT_EQ(image->sprite->rect.width, 64);
    EXPECT_EQ(image->sprite->border, Vector4(4, 5, 6, 7));
    EXPECT_EQ(image->sprite->pivot, Vector2(0.5f));
    EXPECT_FLOAT_EQ(image->sprite->pixelsPerUnit, 100);
    EXPECT_FALSE(original->hasBorder());
    EXPECT_EQ(original->pivot, Vector2(0, 1));
    const std::shared_ptr<Sprite> once = image->sprite;
    StepFrames(2);
    EXPECT_EQ(image->sprite, once) << "replaced once, before the first frame";
}

TEST_F(UiSmallComponents, ASnapItemScalesOnceAndTimesItsSelection) {
    struct Row {
        const char* name;
        float factor;
        Vector3 scale;
    };
    for (const Row& r : {Row{"factor 1 leaves the scale", 1.0f, Vector3(3)},
                         Row{"factor 2 doubles it", 2.0f, Vector3(6)}}) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = scene().CreateObject(r.name);
        obj->transform()->SetLocalScale(Vector3(3));
        UISnapItem* item = nullptr;
        {
            CreationBatch batch(engine());
            item = obj->AddComponent<UISnapItem>();
            item->m_scaleFactor = r.factor;
        }
        // No frame is stepped between the batch and this check, so the factor is applied at
        // start-up: 3 * 2 = 6.
        EXPECT_EQ(obj->transform()->localScale(), r.scale);
        EXPECT_EQ(item->m_nID, -1);
    }
    // Two items from the loop are still in the scene. Either will do, since neither has been
    // selected and the timing does not depend on the scale factor.
    auto* item = engine().FindObjectOfType<UISnapItem>();
    StepFrames(10);
    EXPECT_EQ(item->GetTimeSinceSelected(), 0.0f);
    item->m_isCurrItem = true;
    StepFrames(30);
    EXPECT_NEAR(item->GetTimeSinceSelected(), 0.5f, 1e-4f);
    item->m_isCurrItem = false;
    StepFrames(1);
    EXPECT_EQ(item->GetTimeSinceSelected(), 0.0f);
}

TEST_F(UiSmallComponents, TheLightSweepEasesForTwoSecondsRestsForTwoAndJumpsBack) {
    const Vector2 range(-100, 300);
    struct Row {
        const char* name;
        float time, delay, offset;
    };
    // A cycle lasts 4 s. Half way through the sweep the offset is -100 + 400 / 2 = 100, at 4 s the
    // time wraps to 0, and a delay of 1 at time 0 reads like time 1.
    const Row rows[] = {
        {"start of a cycle", 0.0f, 0.0f, -100},  {"half way through the sweep", 1.0f, 0.0f, 100},
        {"at the far end", 2.0f, 0.0f, 300},     {"resting there", 3.5f, 0.0f, 300},
        {"back at the start", 4.0f, 0.0f, -100}, {"a delay shifts the cycle", 0.0f, 1.0f, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(UILightEffect::OffsetAt(r.time, r.delay, range), r.offset, 1e-2f);
    }
    RectTransform* shine = MakeRect(scene(), nullptr, "Shine", Vector2(50, 70), Vector2(10));
    UILightEffect* effect = nullptr;
    {
        CreationBatch batch(engine());
        effect = shine->gameObject()->AddComponent<UILightEffect>();
        effect->m_range = range;
    }
    // Offsets are added to the x the object had at the start: 50 - 100 = -50.
    EXPECT_FLOAT_EQ(shine->anchoredPosition().x, -50) << "placed at the start on creation";
    StepFrames(60);
    EXPECT_NEAR(shine->anchoredPosition().x, 50 + 100, 2.0f);
    EXPECT_FLOAT_EQ(shine->anchoredPosition().y, 70);
}

TEST_F(UiSmallComponents, TheClockRockAndScrollFollowTheirFormulas) {
    struct Row {
        const char* name;
        float amount;
        bool active;
        float fill, arrow;
    };
    SceneObject* clock = scene().CreateObject("Clock");
    Image* meter = clock->AddComponent<Image>();
    SceneObject* arrow = scene().CreateObject("Arrow");
    auto* timeClock = clock->AddComponent<TimeClock>();
    timeClock->m_meter = meter;
    timeClock->m_arrow = arrow->transform();
    // Fill is one minus the amount, and the arrow turns with it: 0.25 left gives 0.75 and 0.75 *
    // 360 = 270. The row that hides the clock comes last, so no row depends on it being shown
    // again.
    for (const Row& r :
         {Row{"a quarter left", 0.25f, true, 0.75f, 270}, Row{"all left", 1.0f, true, 0.0f, 0},
          Row{"none left hides it", 0.0f, false, 1.0f, 0}}) {
        SCOPED_TRACE(r.name);
        timeClock->SetAmount(r.amount);
        EXPECT_EQ(clock->activeSelf(), r.active);
        EXPECT_FLOAT_EQ(meter->fillAmount, r.fill);
        // Adding 360 and taking the remainder makes -90 and 270 compare as the same angle.
        EXPECT_NEAR(std::fmod(arrow->transform()->localEulerAngles().z + 360.0f, 360.0f), r.arrow,
                    1e-2f);
    }

    // Time times speed sets the phase: 0.5 gives the +35 peak and 1.5 the -35 one, so speed 2 gets
    // to the first peak at 0.25.
    EXPECT_NEAR(RotateEffect::AngleAt(0.5f, 1.0f), 35.0f, 1e-4f);
    EXPECT_NEAR(RotateEffect::AngleAt(1.5f, 1.0f), -35.0f, 1e-4f);
    EXPECT_NEAR(RotateEffect::AngleAt(0.25f, 2.0f), 35.0f, 1e-4f);
    SceneObject* rock = scene().CreateObject("Rock");
    rock->AddComponent<RotateEffect>();
    StepFrames(30);  // the game clock reads 0.5 s after the frame
    EXPECT_NEAR(rock->transform()->localEulerAngles().z, 35.0f, 0.5f);

    SceneObject* stream = scene().CreateObject("Stream");
    auto shared = std::make_shared<Material>();
    MeshRenderer* mesh = stream->AddComponent<MeshRenderer>();
    mesh->sharedMaterial = shared;
    stream->AddComponent<NoseZoneTexAnim>()->m_speed = 2.0f;
    StepFrames(30);
    // The offset grows by speed times elapsed time, 2 * 0.5 = 1. Reading through material() gives
    // the renderer's own copy, which is the one that scrolls.
    EXPECT_NEAR(mesh->material()->mainTextureOffset.y, 1.0f, 1e-3f);
    EXPECT_EQ(shared->mainTextureOffset.y, 0.0f) << "the shared material does not scroll";
}

TEST_F(UiSmallComponents, TheScrollHelperLogsEachDragPhase) {
    auto* helper = scene().CreateObject("List")->AddComponent<ScrollRectHelper>();
    helper->BeginDrag();
    helper->Drag();
    helper->EndDrag();
    EXPECT_TRUE(Logged("BeginDrag"));
    EXPECT_TRUE(Logged("EndDrag"));
    bool drag = false;
    // The other two messages also contain this word, so the line's whole text is compared.
    for (const LogLine& line : engine().log().Captured()) drag = drag || line.text == "Drag";
    EXPECT_TRUE(drag);
}

}  // namespace
