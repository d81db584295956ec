/*
 * Covers three separate things: injected pointer and key events, camera projection, and seeded
 * random ranges. Injected events take effect when a frame is stepped, so each input check follows
 * a StepFrames call and holds for that frame only.
 */
#include <set>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "support/EngineHarness.h"

namespace {

class CoreInput : public EngineHarness {};

TEST_F(CoreInput, AQuickTapIsAPressInOneFrameAndAReleaseInTheNext) {
    auto& in = engine().input();
    in.InjectPointerDown({100, 200});
    // Both events arrive before a single frame. The release is held over to the second frame, and
    // the touch is gone in the third.
    in.InjectPointerUp({100, 200});
    StepFrames(1);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    StepFrames(1);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    StepFrames(1);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(CoreInput, DragReportsMovesAndDeltas) {
    auto& in = engine().input();
    in.InjectPointerDown({10, 10});
    StepFrames(1);
    in.InjectPointerMove({15, 30});
    StepFrames(1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the last frame: (15, 30) minus (10, 10).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, 20));
    StepFrames(1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectBackKey();
    StepFrames(1);
    EXPECT_TRUE(in.GetBackKeyDown());
    StepFrames(1);
    EXPECT_FALSE(in.GetBackKeyDown());
}

TEST_F(CoreInput, CameraProjectsAndUnprojectsScreenPoints) {
    Scene* s = LoadScene("S", [](Scene&) {});
    SceneObject* o = s->CreateObject("Cam");
    o->SetTag("MainCamera");
    Camera* cam = o->AddComponent<Camera>();
    o->transform()->SetPosition({0, 5, -10});
    ASSERT_EQ(Camera::main(), cam);
    // The camera sits at z -10 and looks along +z, so this point lies 10 units straight ahead. It
    // lands mid-screen at (540, 960), and z carries the depth.
    const Vector3 centre = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    const Vector3 up = cam->WorldToScreenPoint({0, 6, 0});
    EXPECT_GT(up.y, 960) << "screen y grows upward";
    const Vector3 back = cam->ScreenToWorldPoint({700, 300, 7});
    const Vector3 again = cam->WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 700, 1e-2);
    EXPECT_NEAR(again.y, 300, 1e-2);
    const Ray r = cam->ScreenPointToRay({540, 960});
    EXPECT_NEAR(r.direction.z, 1.0f, 1e-5);
}

TEST(CoreRandom, RangesFollowThePlatformRules) {
    RandomSource a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(0, 5);
        ASSERT_EQ(v, b.Range(0, 5)) << "same seed, same run";
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        const float f = a.Range(1.5f, 2.5f);
        // The result is unused, but b must draw whenever a does, or the next Range(0, 5) would
        // differ.
        b.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty integer range gives its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
