#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "support/EngineHarness.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CoreTransform : public EngineHarness {};

TEST_F(CoreTransform, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},       {{30, 45, 60}, {30, 45, 60}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},     {{10, 370, -20}, {10, 10, 340}}, {{90, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) ExpectNear(Transform::ToEuler(Transform::FromEuler(c.in)), c.out, 2e-3f);
    // Yaw 90 turns forward to +x; pitch 90 turns it down.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST_F(CoreTransform, SetParentKeepsOrResetsTheWorldPose) {
    Scene* s = LoadScene("S", [](Scene&) {});
    Transform* p = s->CreateObject("P")->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    Transform* c = s->CreateObject("C")->transform();
    c->SetPosition({10, 0, 5});

    c->SetParent(p, true);
    ExpectNear(c->position(), {10, 0, 5});
    ExpectNear(c->localPosition(), {-2.5f, 0, 0});
    ExpectNear(c->lossyScale(), {1, 1, 1});

    c->SetParent(nullptr, true);
    ExpectNear(c->position(), {10, 0, 5});
    c->SetParent(p, false);
    ExpectNear(c->localPosition(), {10, 0, 5});
    ExpectNear(c->position(), p->TransformPoint({10, 0, 5}));

    // Children keep their order; sibling moves work (cycles: see the misuse tests).
    Transform* d = s->CreateObject("D", p)->transform();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), d);
    d->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), d);
}

TEST_F(CoreTransform, PlatformRoundingAndSmoothing) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    // The spring reaches its target without overshooting and then rests there.
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 1.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_NEAR(v, 0.0f, 1e-5f);
}

}  // namespace
