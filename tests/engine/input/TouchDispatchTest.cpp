#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "support/EngineHarness.h"

namespace {

// The null world, but every ray hits one chosen collider (when set); keeps the rays it was asked.
class FakeWorld final : public NullPhysicsWorld {
public:
    Collider* answer = nullptr;
    std::vector<Ray> rays;

    std::vector<RaycastHit> RaycastAll(const Ray& ray, float, int) override {
        rays.push_back(ray);
        if (!answer) return {};
        RaycastHit hit;
        hit.collider = answer;
        hit.gameObject = answer->gameObject();
        return {hit};
    }
};

// Keeps the order of the touch callbacks it gets, a run of drags once.
class TouchRecorder : public Component {
    DW_COMPONENT(TouchRecorder, Component)
public:
    std::vector<std::string> calls;
    int drags = 0;
    void OnTouchDown() override { calls.push_back("down"); }
    void OnTouchDrag() override {
        if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
        ++drags;
    }
    void OnTouchUp() override { calls.push_back("up"); }
};

class TouchDispatch : public EngineHarness {
protected:
    // An empty scene with a main camera at z = -10 looking down +z.
    void Build() {
        LoadScene("Touch", [](Scene&) {});
        SceneObject* o = engine().CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition(Vector3(0, 0, -10));
        camera = o->AddComponent<Camera>();
    }
    // A static box collider with a recorder.
    TouchRecorder* MakeBox(const std::string& name, Vector3 pos, Vector3 size) {
        SceneObject* o = engine().CreateObject(name);
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
        return o->AddComponent<TouchRecorder>();
    }
    Vector2 ScreenOf(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }
    Camera* camera = nullptr;
};

TEST_F(TouchDispatch, ATouchGoesToTheColliderTheWorldsRayFinds) {
    auto owned = std::make_unique<FakeWorld>();
    FakeWorld* world = owned.get();
    InstallPhysics(engine(), std::move(owned));
    Build();
    // A toy whose collider sits on a child below its body.
    SceneObject* toy = engine().CreateObject("Toy");
    toy->AddComponent<Rigidbody>();
    auto* onBody = toy->AddComponent<TouchRecorder>();
    SceneObject* model =
        engine().scenes().GetActiveScene()->CreateObject("Model", toy->transform());
    world->answer = model->AddComponent<BoxCollider>();
    auto* onModel = model->AddComponent<TouchRecorder>();

    const Vector2 at(300.0f, 700.0f);
    Drag(at, at + Vector2(50.0f, 0.0f), 3);
    // One ray, cast when the touch began, from the main camera through the touch point.
    ASSERT_EQ(world->rays.size(), 1u);
    const Ray expected = camera->ScreenPointToRay(at);
    EXPECT_EQ(world->rays[0].origin, expected.origin);
    EXPECT_EQ(world->rays[0].direction, expected.direction);
    const std::vector<std::string> all{"down", "drag", "up"};
    EXPECT_EQ(onModel->calls, all);
    EXPECT_EQ(onBody->calls, all);  // the body's object hears of its child collider's touch
}

TEST_F(TouchDispatch, TheNullWorldHitsNothingSoNoColliderIsTouched) {
    Build();  // the engine's own null world
    TouchRecorder* rec = MakeBox("Toy", Vector3(0.0f), Vector3(1.0f));
    Drag(ScreenOf(Vector3(0.0f)), ScreenOf(Vector3(1.0f, 0.0f, 0.0f)), 3);
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(TouchDispatch, OnBulletATouchOnAColliderGivesDownDragUpInOrder) {
    InstallBulletPhysics(engine());
    Build();
    TouchRecorder* rec = MakeBox("Toy", Vector3(0.0f), Vector3(1.0f));
    const Vector2 on = ScreenOf(Vector3(0.0f));

    engine().input().InjectPointerDown(on);
    StepFrames(1);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"down"});
    for (int i = 1; i <= 5; ++i) {
        engine().input().InjectPointerMove(
            on + Vector2(40.0f * i, 0.0f));  // off the box: still its touch
        StepFrames(1);
    }
    StepFrames(2);  // held still: the drag goes on every frame
    engine().input().InjectPointerUp(on + Vector2(200.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(rec->drags, 7);

    // A touch that begins beside the box is not the box's, even when it moves onto it.
    rec->calls.clear();
    Drag(on + Vector2(300.0f, 0.0f), on, 5);
    EXPECT_TRUE(rec->calls.empty());
    // The nearest collider takes the touch.
    TouchRecorder* front = MakeBox("Front", Vector3(0, 0, -2), Vector3(0.5f));
    Tap(on);
    EXPECT_EQ(front->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(rec->calls.empty());
}

}  // namespace
