/*
 * Builds small physics scenes, steps them a fixed number of frames and compares poses and
 * velocities with values worked out by hand. Sixty frames make one second, and MakeDesk provides a
 * static surface with its top at y = 0.5, so a unit box rests with its centre at 1.0. Tests that
 * need a fresh engine call Restart and load a scene again, installing Bullet between the two
 * unless the null world is wanted. Poses compared exactly are ones the simulation must not touch
 * or must repeat.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

class PhysicsBodies : public PhysicsFixture {};

// The resting height is measured at the object's origin: desk top plus half the scaled height,
// less any collider offset. The half-scale box gives 0.5 + 0.25 = 0.75; the offset box has its
// centre 0.5 above the origin, so 0.5 + 0.5 - 0.5 = 0.5.
struct RestCase {
    const char* what;
    std::function<void(SceneObject*)> shape;  // adds the collider
    Vector3 scale;
    float restY;  // centre height at rest on the desk top (y = 0.5)
};

TEST_F(PhysicsBodies, DroppedShapesComeToRestOnTheDeskAtTheirScaledSize) {
    const RestCase cases[] = {
        {"unit box", [](SceneObject* o) { o->AddComponent<BoxCollider>(); }, Vector3(1.0f), 1.0f},
        {"box scaled to half", [](SceneObject* o) { o->AddComponent<BoxCollider>(); },
         Vector3(0.5f), 0.75f},
        {"flat box from size",
         [](SceneObject* o) { o->AddComponent<BoxCollider>()->size = Vector3(2, 0.4f, 2); },
         Vector3(1.0f), 0.7f},
        {"box with centre offset",
         [](SceneObject* o) { o->AddComponent<BoxCollider>()->center = Vector3(0, 0.5f, 0); },
         Vector3(1.0f), 0.5f},
        {"sphere scaled by 2", [](SceneObject* o) { o->AddComponent<SphereCollider>(); },
         Vector3(2.0f), 1.5f},
        {"upright capsule",
         [](SceneObject* o) {
             auto* c = o->AddComponent<CapsuleCollider>();
             c->radius = 0.25f;
             // The height includes both round ends, so the capsule rests at 0.5 + 1.5 / 2 = 1.25.
             c->height = 1.5f;
         },
         Vector3(1.0f), 1.25f},
        {"convex hull of a cube",
         [](SceneObject* o) {
             auto* m = o->AddComponent<MeshCollider>();
             // Adds the eight corners of a unit cube, so the hull must rest just where the unit
             // box does.
             for (float x : {-0.5f, 0.5f})
                 for (float y : {-0.5f, 0.5f})
                     for (float z : {-0.5f, 0.5f}) m->points.Edit().emplace_back(x, y, z);
         },
         Vector3(1.0f), 1.0f},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine per case leaves no toy or desk from the one before, but it needs physics
        // installed again.
        Restart(EngineOptions{});
        InstallBulletPhysics(engine());
        LoadScene("Physics", [](Scene&) {});
        MakeDesk();
        SceneObject* toy = engine().CreateObject("Toy");
        toy->transform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
        toy->transform()->SetLocalScale(c.scale);
        {
            CreationBatch batch(engine());
            c.shape(toy);
            toy->AddComponent<Rigidbody>();
        }
        // Four seconds: the longest fall, 2.5 units, takes about 0.7 s and the rest is for
        // settling.
        StepFrames(240);
        EXPECT_NEAR(toy->transform()->position().y, c.restY, 0.02f);
        EXPECT_NEAR(toy->transform()->position().x, 0.0f, 0.01f);
        EXPECT_LT(glm::length(toy->GetComponent<Rigidbody>()->velocity), 0.05f);
    }
}

TEST_F(PhysicsBodies, VelocityIsSetDirectlyAndKinematicBodiesIgnoreIt) {
    SceneObject* a = MakeBox("Free", Vector3(0, 5, 0), Vector3(1.0f), true);
    SceneObject* k = MakeBox("Kinematic", Vector3(0, 5, 5), Vector3(1.0f), true);
    auto* ra = a->GetComponent<Rigidbody>();
    auto* rk = k->GetComponent<Rigidbody>();
    // Without gravity only the set velocity acts, so one second at 1.5 must give x = 1.5 with y
    // unchanged.
    ra->useGravity = false;
    rk->isKinematic = true;
    ra->velocity = rk->velocity = Vector3(1.5f, 0, 0);
    StepFrames(60);  // one second of fixed steps
    EXPECT_NEAR(a->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(ra->velocity.x, 1.5f, 1e-4f);
    EXPECT_EQ(k->transform()->position(), Vector3(0, 5, 5));

    // Gravity comes back on; and the world's gravity is the game's to change.
    ra->useGravity = true;
    Physics::SetGravity(Vector3(0, 0, 10));
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 10));
    ra->velocity = Vector3(0.0f);
    StepFrames(30);
    // Half a second at 10 gives 5; y staying at zero shows that the new gravity replaced the old
    // one.
    EXPECT_NEAR(ra->velocity.z, 5.0f, 0.01f);
    EXPECT_NEAR(ra->velocity.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsBodies, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 1.0f, 0), Vector3(1.0f), true);
    SceneObject* pusher = MakeBox("Pusher", Vector3(-3, 1.0f, 0), Vector3(1.0f), true);
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    StepFrames(10);
    // 90 moves of 0.05 carry the pusher 4.5 units, from -3 to 1.5. Its face starts 2 units short
    // of the toy, so contact comes after about 40 of them.
    for (int i = 0; i < 90; ++i) {  // 3 units per second toward +x for 1.5 s
        pusher->transform()->Translate(Vector3(3.0f / 60.0f, 0, 0));
        StepFrames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.5f, 1e-3f);
    // The toy was shoved ahead of the pusher's face, not passed through.
    EXPECT_GT(toy->transform()->position().x, pusher->transform()->position().x + 0.9f);
    // With the pusher's face at 2.0, a unit box touching it has its centre at about 2.5.
    EXPECT_GT(toy->transform()->position().x, 2.3f);
}

TEST_F(PhysicsBodies, ConstraintsFreezeTheAxesTheyName) {
    SceneObject* o = MakeBox("Toy", Vector3(0, 5, 0), Vector3(1.0f), true);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->constraints = RigidbodyConstraints::FreezePositionY |
                      RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    rb->velocity = Vector3(2, 3, 0);
    rb->angularVelocity = Vector3(4, 1, 4);
    StepFrames(30);
    // Gravity and the upward push don't move y; x moves; only the free rotation axis turns.
    EXPECT_FLOAT_EQ(o->transform()->position().y, 5.0f);
    EXPECT_NEAR(o->transform()->position().x, 1.0f, 1e-3f);
    const Vector3 up = o->transform()->up();
    // A turn of 4 radians per second about x or z would have tilted this axis well away from
    // upright.
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    // 1 radian per second for half a second is about 29 degrees, so a bound of 20 leaves a margin.
    EXPECT_GT(std::fabs(Mathf::WrapAngle(o->transform()->eulerAngles().y)), 20.0f);

    // Dropping the constraint lets gravity in again.
    rb->constraints = RigidbodyConstraints::None;
    StepFrames(10);
    // The frozen upward speed of 3 must not come back: it would lift the toy by about 0.36 in
    // these ten frames.
    EXPECT_LT(o->transform()->position().y, 5.0f);
}

TEST_F(PhysicsBodies, GameMovesOfDynamicBodiesAndStaticCollidersAreFollowed) {
    SceneObject* desk = MakeDesk();
    SceneObject* toy = MakeBox("Toy", Vector3(0, 1.0f, 0), Vector3(1.0f), true);
    StepFrames(30);
    // Teleport the resting toy: it continues from there.
    toy->transform()->SetPosition(Vector3(2, 4, 1));
    StepFrames(1);
    EXPECT_NEAR(toy->transform()->position().x, 2.0f, 1e-3f);
    // One frame of free fall is only about 0.003 units, so the teleported height is nearly
    // unchanged.
    EXPECT_GT(toy->transform()->position().y, 3.9f);
    StepFrames(120);
    EXPECT_NEAR(toy->transform()->position().y, 1.0f, 0.02f);
    // Lower the desk: the toy resting on it follows it down.
    desk->transform()->SetPosition(Vector3(0, -2, 0));
    StepFrames(120);
    // The desk top is now at -1.5, so the toy's centre belongs at -1.0; a toy left asleep would
    // hang at 1.0.
    EXPECT_NEAR(toy->transform()->position().y, -1.0f, 0.02f);
}

TEST_F(PhysicsBodies, CollidersBelowABodyMoveWithIt) {
    MakeDesk();
    SceneObject* toy = engine().CreateObject("Toy");
    toy->transform()->SetPosition(Vector3(0, 3, 0));
    SceneObject* part = engine().scenes().GetActiveScene()->CreateObject("Part", toy->transform());
    part->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
    part->AddComponent<BoxCollider>();
    SceneObject* knob = engine().scenes().GetActiveScene()->CreateObject("Knob", toy->transform());
    knob->transform()->SetLocalPosition(Vector3(0, 0.25f, 0));
    knob->AddComponent<SphereCollider>()->radius = 0.25f;
    // Added after both child colliders, so the body has to take in colliders that already exist
    // below it.
    auto* rb = toy->AddComponent<Rigidbody>();
    StepFrames(240);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // The part's box rests on the desk; the body's origin sits half a unit above its centre.
    EXPECT_NEAR(toy->transform()->position().y, 1.5f, 0.02f);
    // Rays name the very collider they strike, and its body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{Vector3(0, 10, 0), Vector3(0, -1, 0)}, 100.0f, &hit));
    EXPECT_EQ(hit.gameObject, knob);
    EXPECT_EQ(hit.rigidbody, rb);
    // The body's origin at 1.5, plus the knob's offset of 0.25 and its radius of 0.25.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
    // At x = 0.4 the ray passes outside the knob's radius of 0.25 but within the box's half width
    // of 0.5.
    ASSERT_TRUE(Physics::Raycast(Ray{Vector3(0.4f, 10, 0), Vector3(0, -1, 0)}, 100.0f, &hit));
    EXPECT_EQ(hit.gameObject, part);
}

TEST_F(PhysicsBodies, ForcesAndImpulsesChangeVelocity) {
    SceneObject* o = MakeBox("Toy", Vector3(0, 5, 0), Vector3(1.0f), true);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2.0f;
    rb->AddForce(Vector3(0, 0, 4), ForceMode::Impulse);
    // An impulse changes velocity at once, before any step: 4 / 2 = 2.
    EXPECT_FLOAT_EQ(rb->velocity.z, 2.0f);
    for (int i = 0; i < 60; ++i) {
        // A force acts for one step and has to be added again each frame; 60 steps then add up to
        // 1, where a single call would give about 0.017.
        rb->AddForce(Vector3(2, 0, 0));  // 1 unit/s² on 2 kg
        StepFrames(1);
    }
    EXPECT_NEAR(rb->velocity.x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity.z, 2.0f, 1e-4f);
}

// A body at rest falls asleep: its transform is then left alone (nothing is written back), and
// each way the game can disturb it wakes it and is followed.
TEST_F(PhysicsBodies, ASleepingBodyIsLeftAloneUntilTheGameDisturbsIt) {
    MakeDesk();
    SceneObject* holder = engine().CreateObject("Holder");
    SceneObject* toy = engine().scenes().GetActiveScene()->CreateObject("Toy", holder->transform());
    toy->transform()->SetPosition(Vector3(0, 1.5f, 0));
    toy->AddComponent<BoxCollider>();
    auto* rb = toy->AddComponent<Rigidbody>();
    Transform* t = toy->transform();
    // Waits until a second of steps leaves the transform untouched: the body sleeps.
    auto fallAsleep = [&] {
        for (int second = 0; second < 20; ++second) {
            // The count goes up when the transform is written, so an equal count means that 60
            // frames wrote nothing.
            const uint64_t before = t->changeCount();
            StepFrames(60);
            if (t->changeCount() == before) return true;
        }
        return false;
    };
    struct Case {
        const char* name;
        std::function<void()> disturb;
        std::function<bool()> followed;  // checked on the frame after
    };
    // Expected after one frame of 1/60 s: raising the parent by 2 takes the toy from 1.0 to about
    // 3.0, a throw at 5 loses about 0.16 to gravity, and a force of 240 on a mass of 1 adds 4. The
    // cases share one body and run in order, each starting where the last came to rest.
    const Case cases[] = {
        {"its parent is raised", [&] { holder->transform()->SetPosition(Vector3(0, 2, 0)); },
         [&] { return t->position().y > 2.9f; }},
        {"it is put somewhere else", [&] { t->SetPosition(Vector3(3, 4, 0)); },
         [&] { return std::fabs(t->position().x - 3.0f) < 1e-3f && t->position().y > 3.9f; }},
        {"it is thrown up", [&] { rb->velocity = Vector3(0, 5, 0); },
         [&] { return rb->velocity.y > 4.0f; }},
        {"it is pushed sideways", [&] { rb->AddForce(Vector3(0, 0, 240)); },
         [&] { return rb->velocity.z > 2.0f; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(fallAsleep());
        // Exactly zero beforehand, so the checks after the disturbance can't pass on leftover
        // motion.
        EXPECT_EQ(rb->velocity, Vector3(0.0f));
        k.disturb();
        StepFrames(1);
        EXPECT_TRUE(k.followed());
        // Back at rest on the desk top (y = 0.5) however it was disturbed.
        ASSERT_TRUE(fallAsleep());
        EXPECT_NEAR(t->position().y, 1.0f, 0.02f);
    }
}

TEST_F(PhysicsBodies, TheSameSceneSimulatesTheSameEveryRun) {
    // A heap of tumbling boxes, run twice in fresh engines: every pose must match exactly, so
    // seeded runs of the game repeat.
    auto run = [this] {
        Restart(EngineOptions{});
        InstallBulletPhysics(engine());
        LoadScene("Physics", [](Scene&) {});
        MakeDesk();
        std::vector<SceneObject*> toys;
        for (int i = 0; i < 12; ++i) {
            // For i = 5 this gives position (0.6, 5.0, 0.2), and the angles below become (50, 125,
            // 25).
            SceneObject* t =
                MakeBox("Toy", Vector3(0.3f * (i % 3), 1.0f + 0.8f * i, 0.2f * (i % 2)),
                        Vector3(0.6f), true);
            t->transform()->SetEulerAngles(Vector3(10.0f * i, 25.0f * i, 5.0f * i));
            toys.push_back(t);
        }
        StepFrames(150);
        std::vector<float> out;
        for (SceneObject* t : toys) {
            const Vector3 p = t->transform()->position();
            const Quaternion q = t->transform()->rotation();
            // Seven floats per box are copied out, since the objects themselves go away with the
            // next Restart.
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    const std::vector<float> first = run();
    // Compared with no tolerance: even a tiny difference in one of the 84 floats fails.
    EXPECT_EQ(first, run());
}

TEST_F(PhysicsBodies, NullWorldLeavesComponentsInert) {
    Restart(EngineOptions{});  // no physics installed
    LoadScene("Physics", [](Scene&) {});
    SceneObject* o = MakeBox("Toy", Vector3(0, 5, 0), Vector3(1.0f), true);
    StepFrames(30);
    // Under gravity the box would have fallen about 1.2 units in these 30 frames.
    EXPECT_EQ(o->transform()->position(), Vector3(0, 5, 0));
    // The ray points straight down through the box, yet the null world reports no hit.
    EXPECT_FALSE(Physics::Raycast(Ray{Vector3(0, 10, 0), Vector3(0, -1, 0)}));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

}  // namespace
