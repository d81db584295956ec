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
#include "support/GameHarness.h"

namespace {

// A world with no simulation that answers every ray with one chosen collider (or nothing),
// and keeps the rays it was asked.
class FakeWorld final : public PhysicsWorld {
public:
    Collider* answer = nullptr;
    std::vector<Ray> rays;

    void Step(float) override {}
    void DispatchContacts() override {}
    void AddCollider(Collider&) override {}
    void RemoveCollider(Collider&) override {}
    void AddBody(Rigidbody&) override {}
    void RemoveBody(Rigidbody&) override {}
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float, int) override {
        rays.push_back(ray);
        if (!answer) return {};
        RaycastHit hit;
        hit.collider = answer;
        hit.gameObject = answer->gameObject();
        return {hit};
    }
    Vector3 gravity() const override { return kDefaultGravity; }
    void SetGravity(const Vector3&) override {}
};

// Keeps the touch callbacks it gets, a held drag counted once.
class TouchRecorder : public Component {
public:
    std::vector<std::string> calls;
    void OnTouchDown() override { calls.push_back("down"); }
    void OnTouchDrag() override {
        if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
    }
    void OnTouchUp() override { calls.push_back("up"); }
};

class TouchDispatch : public GameHarness {
protected:
    // A main camera, and a toy whose collider sits on a child below its body.
    void Build() {
        LoadScene("Touch", [](Scene&) {});
        SceneObject* cam = engine().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
        SceneObject* toy = engine().CreateObject("Toy");
        toy->AddComponent<Rigidbody>();
        onBody = toy->AddComponent<TouchRecorder>();
        SceneObject* model =
            engine().scenes().GetActiveScene()->CreateObject("Model", toy->transform());
        collider = model->AddComponent<BoxCollider>();
        onModel = model->AddComponent<TouchRecorder>();
    }
    Camera* camera = nullptr;
    Collider* collider = nullptr;
    TouchRecorder* onBody = nullptr;
    TouchRecorder* onModel = nullptr;
};

TEST_F(TouchDispatch, ATouchReachesTheColliderTheWorldsRayFindsWhateverTheWorld) {
    auto owned = std::make_unique<FakeWorld>();
    FakeWorld* world = owned.get();
    InstallPhysics(engine(), std::move(owned));
    Build();
    world->answer = collider;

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
    Drag(Vector2(300.0f, 700.0f), Vector2(350.0f, 700.0f), 3);
    EXPECT_TRUE(onModel->calls.empty());
    EXPECT_TRUE(onBody->calls.empty());
}

}  // namespace
