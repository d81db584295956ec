#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

namespace {

// The hash of the final poses of the seeded scene below. It pins the simulation across builds
// (debug, release, sanitizers) and across refactors: change it only on purpose, in the commit
// that changes how bodies move, and say so in that commit's message.
constexpr uint64_t kGoldenPoseHash = 0xc73eef88a1aade95ull;

// FNV-1a over the quantised pose numbers.
struct PoseHash {
    uint64_t value = 0xcbf29ce484222325ull;
    void Add(int64_t n) {
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(n >> (8 * i)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
    // Millimetres and ten-thousandths: fine enough to see a changed step, coarse enough that
    // the last bits of a float never decide.
    void Add(const Vector3& p) {
        for (int i = 0; i < 3; ++i) Add(std::llround(p[i] * 1000.0f));
    }
    void Add(Quaternion q) {
        if (q.w < 0.0f) q = -q;  // q and -q are the same turn
        for (float f : {q.w, q.x, q.y, q.z}) Add(std::llround(f * 10000.0f));
    }
};

class PhysicsGolden : public PhysicsFixture {};

TEST_F(PhysicsGolden, ASeededSceneEndsInThePinnedPoses) {
    RandomSource& random = engine().random();
    random.Seed(1234);
    MakeBox("Floor", Vector3(0.0f), Vector3(16.0f, 1.0f, 16.0f), false);

    // Draws in a fixed order (argument evaluation order is the compiler's choice).
    auto point = [&random](float lowY, float highY) {
        const float x = random.Range(-1.5f, 1.5f);
        const float y = random.Range(lowY, highY);
        const float z = random.Range(-1.5f, 1.5f);
        return Vector3(x, y, z);
    };
    std::vector<SceneObject*> moving;
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = point(1.5f, 5.0f);
        const float side = random.Range(0.4f, 0.9f);
        const float height = random.Range(0.3f, 0.8f);
        SceneObject* box = MakeBox("Box", at, Vector3(side, height, side), true);
        const float tilt = random.Range(0.0f, 90.0f);
        box->transform()->SetEulerAngles(Vector3(tilt, random.Range(0.0f, 360.0f), 0.0f));
        moving.push_back(box);
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject* ball = engine().CreateObject("Ball");
        ball->transform()->SetPosition(point(2.0f, 6.0f));
        ball->AddComponent<SphereCollider>()->radius = random.Range(0.2f, 0.45f);
        ball->AddComponent<Rigidbody>()->mass = random.Range(0.5f, 2.0f);
        moving.push_back(ball);
    }
    // A kinematic pusher sweeping across the floor and a kinematic paddle turning on it.
    SceneObject* pusher =
        MakeBox("Pusher", Vector3(-4.0f, 1.0f, 0.0f), Vector3(0.5f, 1.0f, 4.0f), true);
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    SceneObject* paddle =
        MakeBox("Paddle", Vector3(2.5f, 0.75f, 2.5f), Vector3(3.0f, 0.5f, 0.3f), true);
    paddle->GetComponent<Rigidbody>()->isKinematic = true;
    moving.push_back(pusher);
    moving.push_back(paddle);

    const float dt = 1.0f / 60.0f;
    for (int step = 0; step < 360; ++step) {
        const float t = dt * static_cast<float>(step);
        pusher->transform()->SetPosition(Vector3(-4.0f + 1.25f * std::min(t, 4.0f), 1.0f, 0.0f));
        paddle->transform()->SetEulerAngles(Vector3(0.0f, 40.0f * t, 0.0f));
        engine().physics().Step(dt);
        engine().physics().DispatchContacts();
    }

    PoseHash hash;
    for (SceneObject* o : moving) {
        hash.Add(o->transform()->position());
        hash.Add(o->transform()->rotation());
    }
    char got[32];
    std::snprintf(got, sizeof got, "0x%016llxull", static_cast<unsigned long long>(hash.value));
    EXPECT_EQ(hash.value, kGoldenPoseHash) << "final poses hash to " << got;
}

}  // namespace
