/*
 * Casts rays at boxes the fixture builds and compares the hits with positions worked out by hand.
 * In all but one place no frame is stepped between moving, scaling or switching a collider and the
 * next query, so a query has to see the change at once rather than after a simulation step. Rays
 * come from a camera's screen point or are written out directly as an origin and a direction.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/render/Camera.h"

namespace {

class PhysicsQueries : public PhysicsFixture {
protected:
    // A camera at z = -10 looking down +z.
    Camera* MakeCamera() {
        SceneObject* o = engine().CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition(Vector3(0, 0, -10));
        return o->AddComponent<Camera>();
    }
    // The conversion to Vector2 drops the third component, leaving just the pixel position that
    // ScreenPointToRay takes.
    Vector2 ScreenOf(Camera* cam, SceneObject* o) {
        return Vector2(cam->WorldToScreenPoint(o->transform()->position()));
    }
};

TEST_F(PhysicsQueries, CameraRayThroughAScreenPointHitsTheNearestCollider) {
    Camera* cam = MakeCamera();
    SceneObject* nearBox = MakeBox("Near", Vector3(0, 0, 0), Vector3(1.0f), false);
    // Far has a body, but no frame is stepped here, so it stays at z = 5 and spans z from 3.5 to
    // 6.5, behind Near.
    MakeBox("Far", Vector3(0, 0, 5), Vector3(3.0f), true);
    const Ray ray = cam->ScreenPointToRay(ScreenOf(cam, nearBox));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, &hit));
    EXPECT_EQ(hit.gameObject, nearBox);
    EXPECT_EQ(hit.collider, nearBox->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Near is a unit cube at the origin, so its face toward the camera lies at z = -0.5 with its
    // normal along -z.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, glm::length(hit.point - ray.origin), 1e-3f);

    const std::vector<RaycastHit> all = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "Near");
    EXPECT_EQ(all[1].gameObject->name(), "Far");
    EXPECT_NE(all[1].rigidbody, nullptr);

    // Too short a ray, a mask without the layer, or a point beside both hit nothing.
    EXPECT_FALSE(Physics::Raycast(ray, 5.0f, &hit));
    nearBox->SetLayer(3);
    // Near is now on layer 3 and the mask clears just bit 3, so the ray passes through it and
    // reaches Far.
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, &hit, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay(Vector2(5.0f, 5.0f)), 100.0f, &hit));
}

TEST_F(PhysicsQueries, DisabledColliderIsNeitherHitNorCollides) {
    SceneObject* desk = MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 3, 0), Vector3(1.0f), true);
    // At x = 3 the ray meets the desk, which spans x from -5 to 5, but misses the toy, which spans
    // -0.5 to 0.5.
    const Ray down{Vector3(3, 10, 0), Vector3(0, -1, 0)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, 100.0f, &hit));

    desk->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(down, 100.0f, &hit));
    StepFrames(60);
    EXPECT_LT(toy->transform()->position().y, 0.0f);  // fell through where the desk was

    // Back on, the desk is solid and hit again; a deactivated object counts as disabled too.
    desk->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(down, 100.0f, &hit));
    desk->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, 100.0f, &hit));
}

TEST_F(PhysicsQueries, StaticCollidersFollowTheirTransformAndScale) {
    SceneObject* box = MakeBox("Box", Vector3(0, 0, 0), Vector3(1.0f), false);
    const Ray ray{Vector3(4, 0, -10), Vector3(0, 0, 1)};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, &hit));
    box->transform()->SetLocalScale(Vector3(10, 1, 4));  // now spans x in [-5, 5], z in [-2, 2]
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, &hit));
    EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);
    box->transform()->SetPosition(Vector3(0, 0, 3));
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, &hit));
    // The box is 4 deep after scaling, so moving its centre to z = 3 puts the near face at 3 - 2 =
    // 1.
    EXPECT_NEAR(hit.point.z, 1.0f, 1e-3f);
}

}  // namespace
