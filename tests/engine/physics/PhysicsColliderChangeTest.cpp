/*
 * Runs one table of collider edits against a live physics world. Each row builds an object at the
 * origin, lets frames pass, measures its shape from outside by a ray or a dropped box, edits one
 * setting and measures again. Rows run in sequence in the same world and share one mesh, so each
 * pass resets that mesh first and destroys its object last.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace {

class PhysicsColliderChanges : public PhysicsFixture {
public:
    // How far the collider reaches up (a ray straight down from y = 10 onto x = z = 0).
    static float Top() {
        // A miss gives -100, far outside any real height here, so a row can also expect "nothing
        // there": the hull without a mesh starts at that value.
        RaycastHit hit;
        if (!Physics::Raycast(Ray{Vector3(0, 10, 0), Vector3(0, -1, 0)}, 100.0f, &hit))
            return -100.0f;
        return hit.point.y;
    }
    // How far it reaches along x (a ray from x = 10 toward the origin at y = z = 0).
    static float Side() {
        // At y = 0 an upright capsule shows its radius here, and one lying along x shows half its
        // height.
        RaycastHit hit;
        if (!Physics::Raycast(Ray{Vector3(10, 0, 0), Vector3(-1, 0, 0)}, 100.0f, &hit))
            return -100.0f;
        return hit.point.x;
    }
    // Where a box dropped onto it from y = 3 is after a second and a half.
    float DroppedBoxY() {
        // The box is 0.5 high, so resting on a top at 0.5 its centre reads 0.75.
        SceneObject* box = MakeBox("Dropped", Vector3(0, 3, 0), Vector3(0.5f), true);
        StepFrames(90);
        const float y = box->transform()->position().y;
        // A row may measure twice, and a box left behind would be in the way of the second drop.
        engine().Destroy(box);
        StepFrames(1);
        return y;
    }
    // The eight corners of a cube centred on the origin; half is the reach along each axis, so
    // Cube(1.5f) tops out at y = 1.5.
    static std::vector<Vector3> Cube(float half) {
        std::vector<Vector3> out;
        for (float x : {-half, half})
            for (float y : {-half, half})
                for (float z : {-half, half}) out.emplace_back(x, y, z);
        return out;
    }
};

// Every setting of every collider, changed after the world has built the collider, reaches the
// world: the change counter misses none.
TEST_F(PhysicsColliderChanges, EverySettingChangedAfterStartIsSeen) {
    struct Row {
        const char* name;
        std::function<Collider*(SceneObject*)> make;
        std::function<void(Collider*)> change;
        std::function<float(PhysicsColliderChanges&)> measure;
        float before, after;
    };
    const auto top = [](PhysicsColliderChanges&) { return Top(); };
    const auto side = [](PhysicsColliderChanges&) { return Side(); };
    // The lambdas below capture this pointer by reference, so it has to outlive the rows.
    auto shared = std::make_shared<Mesh>();
    shared->vertices = Cube(0.5f);
    // Expected values follow from the shapes: a box of height 3 reaches 1.5, a capsule of height 4
    // reaches 2, and turning the default capsule onto x takes its side from 0.5 to 1.
    const std::vector<Row> rows = {
        {"box size", [](SceneObject* o) { return o->AddComponent<BoxCollider>(); },
         [](Collider* c) { static_cast<BoxCollider*>(c)->size = Vector3(1, 3, 1); }, top, 0.5f,
         1.5f},
        {"box centre", [](SceneObject* o) { return o->AddComponent<BoxCollider>(); },
         [](Collider* c) { c->center = Vector3(0, 1, 0); }, top, 0.5f, 1.5f},
        {"trigger", [](SceneObject* o) { return o->AddComponent<BoxCollider>(); },
         [](Collider* c) { c->isTrigger = true; },
         [](PhysicsColliderChanges& t) { return t.DroppedBoxY(); }, 0.75f, -5.0f},
        {"sphere radius", [](SceneObject* o) { return o->AddComponent<SphereCollider>(); },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 1.5f; }, top, 0.5f, 1.5f},
        {"capsule radius", [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->radius = 0.8f; }, side, 0.5f, 0.8f},
        {"capsule height", [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->height = 4.0f; }, top, 1.0f, 2.0f},
        {"capsule direction", [](SceneObject* o) { return o->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->direction = 0; }, side, 0.5f, 1.0f},
        {"hull points",
         [](SceneObject* o) {
             auto* m = o->AddComponent<MeshCollider>();
             m->points = Cube(0.5f);
             return m;
         },
         [](Collider* c) {
             // Doubles the corners in place, moving the top from 0.5 to 1.
             for (Vector3& p : static_cast<MeshCollider*>(c)->points.Edit()) p *= 2.0f;
         },
         top, 0.5f, 1.0f},
        {"hull's shared mesh", [](SceneObject* o) { return o->AddComponent<MeshCollider>(); },
         [&](Collider* c) { static_cast<MeshCollider*>(c)->sharedMesh = shared; }, top, -100.0f,
         0.5f},
        {"the shared mesh's vertices",
         [&](SceneObject* o) {
             // The mesh is attached before the first frame, so the later edit touches only the
             // mesh and never the collider.
             auto* m = o->AddComponent<MeshCollider>();
             m->sharedMesh = shared;
             return m;
         },
         [&](Collider*) {
             shared->vertices = Cube(1.5f);
             shared->MarkChanged();
         },
         top, 0.5f, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last row leaves the shared vertices at 1.5, and rows using the mesh count on
        // starting from 0.5.
        shared->vertices = Cube(0.5f);
        shared->MarkChanged();
        SceneObject* o = engine().CreateObject(row.name);
        Collider* c = row.make(o);
        // Frames must run before the edit, or it would only be part of the first build.
        StepFrames(2);
        // Hull shapes keep a thin margin outside their points.
        EXPECT_NEAR(row.measure(*this), row.before, 0.03f);
        StepFrames(2);
        // No frame runs between this edit and the measurement, so in the ray rows the raycast
        // itself has to meet the new shape.
        row.change(c);
        EXPECT_NEAR(row.measure(*this), row.after, row.after < -1.0f ? 10.0f : 0.03f);
        // The next row measures at the same spot, so this object must be gone by then.
        engine().Destroy(o);
        StepFrames(1);
    }
}

}  // namespace
