#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/RadiusRaycaster.h"
#include "game/ui/RadiusTouchUI.h"
#include "support/EngineHarness.h"

using namespace UiTestKit;

namespace {

class UiRadiusRaycaster : public EngineHarness {
protected:
    Scene* scene = nullptr;
    EventSystem* events = nullptr;
    RadiusRaycastHandler* handler = nullptr;

    void SetUp() override {
        EngineHarness::SetUp();
        BuildScene();
    }
    void BuildScene() {
        scene = LoadScene("Ui", [](Scene&) {});
        SceneObject* es = scene->CreateObject("EventSystem");
        events = es->AddComponent<EventSystem>();
        handler = es->AddComponent<RadiusRaycastHandler>();
    }
    RadiusRaycaster* Page(const std::string& name, int sortingOrder = 0) {
        Canvas* c = MakeCanvas(*scene, name, sortingOrder);
        return c->gameObject()->AddComponent<RadiusRaycaster>();
    }
    // A 100 x 100 target (unless sized) at a screen point, optionally with a touch UI.
    Image* Target(RadiusRaycaster* page, const std::string& name, Vector2 center, bool touchUi,
                  Vector2 size = Vector2(100, 100)) {
        Image* img = MakeImage(*scene, page->transform(), name, center, size);
        if (touchUi) img->gameObject()->AddComponent<RadiusTouchUI>();
        return img;
    }
    // The one hit the event system sees at a screen point ("" for none).
    std::string HitAt(Vector2 p) {
        PointerEventData e;
        e.position = p;
        std::vector<RaycastResult> results;
        events->RaycastAll(e, results);
        EXPECT_LE(results.size(), 1u);
        return results.empty() ? std::string() : results.front().gameObject->name();
    }
};

TEST_F(UiRadiusRaycaster, TouchRadiusReachesBesideAButton) {
    RadiusRaycaster* page = Page("Page");
    Image* img = Target(page, "Button", Vector2(500, 500), true);  // right edge at 550
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap(Vector2(580, 500));  // 30 to the right: within the default 35
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitAt(Vector2(584, 500)), "Button");
    EXPECT_EQ(HitAt(Vector2(586, 500)), "");
    EXPECT_EQ(HitAt(Vector2(500, 586)), "");
    EXPECT_EQ(HitAt(Vector2(500, 584)), "Button");

    auto* t = img->GetComponent<RadiusTouchUI>();
    t->m_touchRadiusRight = 0;  // each side has its own margin
    EXPECT_EQ(HitAt(Vector2(551, 500)), "");
    EXPECT_EQ(HitAt(Vector2(416, 500)), "Button");
    t->m_overloadGlobalTouchRadius = false;  // the global margins (10) instead
    EXPECT_EQ(HitAt(Vector2(416, 500)), "");
    EXPECT_EQ(HitAt(Vector2(558, 500)), "Button");
    t->m_useInnerBorderOffset = true;  // the inner border widens the reach as well
    t->m_innerBorderOffsetRight = 20;
    EXPECT_EQ(HitAt(Vector2(578, 500)), "Button");

    engine().Destroy(img->GetComponent<RadiusTouchUI>());
    StepFrames(1);
    EXPECT_EQ(HitAt(Vector2(580, 500)), "");  // neither a touch UI nor the global overload
    EXPECT_EQ(HitAt(Vector2(549, 500)), "Button");
    page->m_globalRadiusOverload = true;  // every graphic gets the global margins
    EXPECT_EQ(HitAt(Vector2(559, 500)), "Button");
    EXPECT_EQ(HitAt(Vector2(561, 500)), "");
}

TEST_F(UiRadiusRaycaster, OverlappingMarginsNearestWinsAndFingerOnBeatsDepth) {
    RadiusRaycaster* page = Page("Page");
    Target(page, "Left", Vector2(400, 500), true);   // 350..450
    Target(page, "Right", Vector2(520, 500), true);  // 470..570, drawn later (greater depth)
    EXPECT_EQ(HitAt(Vector2(455, 500)), "Left");     // 5 from Left, 15 from Right
    EXPECT_EQ(HitAt(Vector2(466, 500)), "Right");
    EXPECT_EQ(HitAt(Vector2(445, 500)), "Left");   // on Left, in Right's margin
    EXPECT_EQ(HitAt(Vector2(475, 560)), "Right");  // near both, on neither: Right is nearer
    // Both under the finger: the one drawn on top.
    Target(page, "Over", Vector2(400, 500), true, Vector2(40, 40));
    EXPECT_EQ(HitAt(Vector2(400, 500)), "Over");
}

TEST_F(UiRadiusRaycaster, HighPriorityWinsWheneverInReach) {
    RadiusRaycaster* page = Page("Page");
    Target(page, "Normal", Vector2(400, 500), true);
    Image* high = Target(page, "High", Vector2(520, 500), true);
    high->GetComponent<RadiusTouchUI>()->m_priority = RadiusTouchUI::Priority::High;
    EXPECT_EQ(HitAt(Vector2(440, 500)), "High");    // finger on Normal, High's margin reaches
    EXPECT_EQ(HitAt(Vector2(420, 500)), "Normal");  // High out of reach
    // Against a graphic without a touch UI: Low goes last, High first.
    Image* plain = Target(page, "Plain", Vector2(800, 500), false);
    Image* low = Target(page, "Low", Vector2(800, 500), true, Vector2(60, 60));
    low->GetComponent<RadiusTouchUI>()->m_priority = RadiusTouchUI::Priority::Low;
    EXPECT_EQ(HitAt(Vector2(800, 500)), "Plain");
    low->GetComponent<RadiusTouchUI>()->m_priority = RadiusTouchUI::Priority::Normal;
    EXPECT_EQ(HitAt(Vector2(800, 500)), "Low");    // on it, and drawn above
    EXPECT_EQ(HitAt(Vector2(835, 500)), "Plain");  // Normal but the finger is not on it
    (void)plain;
}

TEST_F(UiRadiusRaycaster, NoHitOutsideTheScreenOrFacingAway) {
    RadiusRaycaster* page = Page("Page");
    Image* edge = Target(page, "Edge", Vector2(50, 500), true);  // margin reaches past x = 0
    EXPECT_EQ(HitAt(Vector2(1, 500)), "Edge");
    EXPECT_EQ(HitAt(Vector2(-5, 500)), "");
    EXPECT_EQ(HitAt(Vector2(50, 1925)), "");
    edge->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));  // its back to the viewer
    EXPECT_EQ(HitAt(Vector2(50, 500)), "");
    page->ignoreReversedGraphics = false;
    EXPECT_EQ(HitAt(Vector2(50, 500)), "Edge");
    edge->raycastTarget = false;
    EXPECT_EQ(HitAt(Vector2(50, 500)), "");
}

TEST_F(UiRadiusRaycaster, BestHitAcrossPagesAndSwitchedOffPagesDropOut) {
    RadiusRaycaster* low = Page("LowPage", 1);
    RadiusRaycaster* high = Page("HighPage", 5);
    Target(low, "Under", Vector2(500, 500), true);
    Target(high, "Beside", Vector2(620, 500), true);  // 570..670
    EXPECT_EQ(HitAt(Vector2(540, 500)), "Under");     // on Under, only near Beside
    EXPECT_EQ(HitAt(Vector2(562, 500)), "Beside");    // nearer to Beside
    Target(high, "Cover", Vector2(500, 500), true);
    EXPECT_EQ(HitAt(Vector2(500, 500)), "Cover");  // both on it: the higher canvas
    high->SetEnabled(false);
    EXPECT_EQ(handler->m_enabledList, (std::vector<RadiusRaycaster*>{low}));
    EXPECT_EQ(HitAt(Vector2(500, 500)), "Under");
    EXPECT_EQ(HitAt(Vector2(640, 500)), "");
    high->SetEnabled(true);
    EXPECT_EQ(handler->m_enabledList, (std::vector<RadiusRaycaster*>{low, high}));
    // Page raycasters never register with the event system while the handler exists.
    const auto& reg = BaseRaycaster::RegisteredRaycasters();
    EXPECT_EQ(std::count(reg.begin(), reg.end(), low), 0);
    EXPECT_EQ(std::count(reg.begin(), reg.end(), handler), 1);
}

TEST_F(UiRadiusRaycaster, PoolGrowsByOneRecordWhenItRunsDry) {
    EXPECT_EQ(handler->m_pool.size(), 50u);
    for (int i = 0; i < 55; ++i)
        Target(Page("Page" + std::to_string(i), i), "T" + std::to_string(i), Vector2(500, 500),
               true);
    EXPECT_EQ(HitAt(Vector2(500, 500)), "T54");  // every page answers; the highest canvas wins
    EXPECT_EQ(handler->m_pool.size(), 55u);      // five made on the way, all returned
    EXPECT_TRUE(handler->m_rayCasterResults.empty());
    EXPECT_EQ(HitAt(Vector2(500, 500)), "T54");
    EXPECT_EQ(handler->m_pool.size(), 55u);  // reused, never shrinks
    EXPECT_EQ(HitAt(Vector2(900, 1500)), "");
    EXPECT_EQ(handler->m_pool.size(), 55u);
}

TEST_F(UiRadiusRaycaster, WithoutAHandlerAPageAnswersByItself) {
    Restart(EngineOptions{});
    scene = LoadScene("Ui", [](Scene&) {});
    events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
    RadiusRaycaster* page = Page("Page");
    Target(page, "Button", Vector2(500, 500), true);
    EXPECT_EQ(HitAt(Vector2(580, 500)), "Button");
    // A handler made later takes the page over.
    handler = scene->CreateObject("Handler")->AddComponent<RadiusRaycastHandler>();
    EXPECT_EQ(handler->m_enabledList, (std::vector<RadiusRaycaster*>{page}));
    EXPECT_EQ(HitAt(Vector2(580, 500)), "Button");
}

TEST_F(UiRadiusRaycaster, CameraCanvasHitsThroughTheCameraAndBodiesInFrontBlock) {
    Restart(EngineOptions{});
    InstallBulletPhysics(engine());
    BuildScene();
    SceneObject* camObj = scene->CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    RadiusRaycaster* page = Page("Page");
    Canvas* canvas = page->GetComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 10.0f;
    canvas->UpdateLayout();
    EXPECT_EQ(page->eventCamera(), cam);
    Target(page, "Button", Vector2(540, 960), true);
    EXPECT_EQ(HitAt(Vector2(540, 960)), "Button");
    EXPECT_EQ(HitAt(Vector2(540 + 50 + 30, 960)), "Button");  // the radius is in canvas units
    EXPECT_EQ(HitAt(Vector2(540 + 50 + 40, 960)), "");

    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, 5));
    wall->AddComponent<BoxCollider>()->size = Vector3(4, 4, 1);
    StepFrames(1);
    EXPECT_EQ(HitAt(Vector2(540, 960)), "Button");  // nothing blocks by default
    page->blockingObjects = RadiusRaycaster::BlockingObjects::ThreeD;
    EXPECT_EQ(HitAt(Vector2(540, 960)), "");
    page->m_BlockingMask = ~1;  // the wall's layer 0 left out of the test
    EXPECT_EQ(HitAt(Vector2(540, 960)), "Button");
    page->m_BlockingMask = Physics::AllLayers;
    wall->transform()->SetPosition(Vector3(0, 0, 20));  // behind the canvas: no block
    StepFrames(1);
    EXPECT_EQ(HitAt(Vector2(540, 960)), "Button");
}

// Notes, in each of its frame steps, how many clicks its page has had so far.
class ClickWatcher : public Component {
    DW_COMPONENT(ClickWatcher, Component)
public:
    const int* clicks = nullptr;
    std::vector<int> seen;
    void OnFrame() override { seen.push_back(*clicks); }
};

TEST_F(UiRadiusRaycaster, APageSeesItsTapInTheSameFrameWhicheverWasMadeFirst) {
    struct Case {
        const char* name;
        bool pagesFirst;
    };
    for (const Case c : {Case{"event system first", false}, Case{"pages first", true}}) {
        SCOPED_TRACE(c.name);
        Restart(EngineOptions{});
        scene = LoadScene("Ui", [](Scene&) {});
        auto makeEventSystem = [&] {
            SceneObject* es = scene->CreateObject("EventSystem");
            events = es->AddComponent<EventSystem>();
            handler = es->AddComponent<RadiusRaycastHandler>();
        };
        if (!c.pagesFirst) makeEventSystem();
        RadiusRaycaster* page = Page("Page");
        Image* img = Target(page, "Button", Vector2(500, 500), true);
        int clicks = 0;
        img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        auto* watcher = page->gameObject()->AddComponent<ClickWatcher>();
        watcher->clicks = &clicks;
        if (c.pagesFirst) makeEventSystem();
        StepFrames(1);
        watcher->seen.clear();
        Tap(Vector2(500, 500));  // down in one frame, up (the click) in the next
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(watcher->seen, (std::vector<int>{0, 1}))
            << "the page's step in the frame of the release sees the click";
    }
}

TEST_F(UiRadiusRaycaster, ScreenRectangleMeasuresYFromTheTop) {
    RadiusRaycaster* page = Page("Page");
    Image* img = Target(page, "Box", Vector2(300, 1700), false, Vector2(200, 100));
    const Rect r = RadiusRaycaster::RectTransformToScreenSpace(img->rectTransform());
    EXPECT_FLOAT_EQ(r.x, 200.0f);
    EXPECT_FLOAT_EQ(r.y, 1920.0f - 1700.0f - 50.0f);
    EXPECT_FLOAT_EQ(r.width, 200.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
}

}  // namespace
