/*
 * Checks rotation conventions, cached world poses, change counts, reparenting and a few numeric
 * helpers. The two table tests build a small hierarchy once and run their cases in order on it, so
 * a case starts from the state the earlier ones left and can't be moved or removed alone. One
 * table reads the world pose around its changes and the other mostly avoids that, because a cached
 * pose and a change count can go stale in different ways.
 */
#include <cmath>
#include <functional>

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
    // Angles come back in the range from 0 up to 360: -10 returns as 350, 370 as 10 and -20 as
    // 340. A pitch of 90 is the degenerate case, where yaw and roll turn about the same axis.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},   {{30, 45, 60}, {30, 45, 60}},    {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{10, 370, -20}, {10, 10, 340}}, {{90, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(Transform::ToEuler(Transform::FromEuler(c.in)), c.out, 2e-3f);
    // Yaw 90 turns forward to +x; pitch 90 turns it down.
    ExpectNear(Transform::FromEuler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::FromEuler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

// World poses are kept between changes: after each change anywhere above, a grandchild that was
// read before must report the pose that follows from the new chain.
TEST_F(CoreTransform, AKeptWorldPoseFollowsEveryChangeAbove) {
    Scene* s = LoadScene("S", [](Scene&) {});
    Transform* a = s->CreateObject("A")->transform();
    Transform* b = s->CreateObject("B", a)->transform();
    Transform* c = s->CreateObject("C", b)->transform();
    Transform* other = s->CreateObject("Other")->transform();
    other->SetPosition({0, 0, 100});
    c->SetLocalPosition({1, 0, 0});
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 expected;  // c's world position afterwards
    };
    const Case cases[] = {
        {"the root moves",
         [&] {
             a->SetLocalPosition({5, 0, 0});
         },
         {6, 0, 0}},
        {"the middle turns",
         [&] {
             // The yaw turns c's local offset (1, 0, 0) into (0, 0, -1), and the root at x = 5 is
             // added: (5, 0, -1).
             b->SetLocalEulerAngles({0, 90, 0});
         },
         {5, 0, -1}},
        {"the root grows",
         [&] {
             // The scale stretches what lies below the root, so c's offset from b doubles from -1
             // to -2 along z.
             a->SetLocalScale({2, 2, 2});
         },
         {5, 0, -2}},
        {"the middle is put at a world place",
         [&] {
             // Under a root at x = 5 with scale 2, this world place is stored as local x = (0 - 5)
             // / 2 = -2.5. That local value is what the parent changes further down keep: -2.5 and
             // c's turned offset of -1 make -3.5.
             b->SetPosition({0, 0, 0});
         },
         {0, 0, -2}},
        {"the middle is turned in the world",
         [&] { b->SetRotation(Quaternion(1, 0, 0, 0)); },
         {2, 0, 0}},
        {"the middle turns again",
         [&] {
             b->Rotate({0, 180, 0});
         },
         {-2, 0, 0}},
        {"the middle changes parent", [&] { b->SetParent(other, false); }, {-3.5f, 0, 100}},
        {"the middle is left at the root", [&] { b->SetParent(nullptr, false); }, {-3.5f, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (void)c->position();  // read, so a stale copy would be kept
        k.change();
        ExpectNear(c->position(), k.expected);
        // The inverse matrix has to follow the change too; a stale one would not map c's own
        // position back to zero.
        ExpectNear(c->InverseTransformPoint(c->position()), {0, 0, 0});
    }
}

// The count is read with no world pose read in between (nothing keeps a cached matrix), so a
// change has to reach it through counts alone, also the second and third change above in a row.
TEST_F(CoreTransform, TheChangeCountMovesWithEachChangeAboveAndOnlyThen) {
    Scene* s = LoadScene("S", [](Scene&) {});
    Transform* a = s->CreateObject("A")->transform();
    Transform* b = s->CreateObject("B", a)->transform();
    Transform* c = s->CreateObject("C", b)->transform();
    Transform* sibling = s->CreateObject("Sibling", b)->transform();
    Transform* other = s->CreateObject("Other")->transform();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moves;  // whether c's count moves on
    };
    const Case cases[] = {
        {"the root moves",
         [&] {
             a->SetLocalPosition({1, 0, 0});
         },
         true},
        {"the root moves again",
         [&] {
             a->SetLocalPosition({2, 0, 0});
         },
         true},
        {"the middle turns",
         [&] {
             b->SetLocalEulerAngles({0, 90, 0});
         },
         true},
        {"the root grows",
         [&] {
             a->SetLocalScale({2, 2, 2});
         },
         true},
        {"c itself moves",
         [&] {
             // A transform's own change counts like one above it.
             c->SetLocalPosition({0, 1, 0});
         },
         true},
        {"a sibling moves",
         [&] {
             sibling->SetLocalPosition({3, 0, 0});
         },
         false},
        {"another root moves",
         [&] {
             other->SetPosition({0, 0, 9});
         },
         false},
        {"world poses are read", [&] { (void)c->position(), (void)c->worldToLocalMatrix(); },
         false},
        {"the middle moves after a read",
         [&] {
             // The read just before may have refreshed cached state, and a change after it must
             // still be noticed.
             b->SetLocalPosition({0, 2, 0});
         },
         true},
        {"the middle changes parent", [&] { b->SetParent(other, true); }, true},
        {"the old root moves",
         [&] {
             // b now hangs below the other root, so its former root no longer reaches c.
             a->SetLocalPosition({7, 0, 0});
         },
         false},
        {"the new root moves",
         [&] {
             other->SetLocalPosition({0, 0, 1});
         },
         true},
        {"c leaves for the root", [&] { c->SetParent(nullptr, true); }, true},
        {"its old parent moves",
         [&] {
             b->SetLocalPosition({0, 5, 0});
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Taken afresh for each case, so earlier changes don't leak in. Only a difference is
        // tested, as the size of the step is not part of the rule.
        const uint64_t before = c->changeCount();
        k.change();
        EXPECT_EQ(c->changeCount() != before, k.moves);
    }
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
    // The world offset is 5 along z. The parent's yaw of 90 maps its local +x to world -z, which
    // gives local x = -5, and its scale of 2 halves that to -2.5.
    ExpectNear(c->localPosition(), {-2.5f, 0, 0});
    ExpectNear(c->lossyScale(), {1, 1, 1});

    c->SetParent(nullptr, true);
    ExpectNear(c->position(), {10, 0, 5});
    c->SetParent(p, false);
    ExpectNear(c->localPosition(), {10, 0, 5});
    // The old numbers are now read in the parent's space: scaled to (20, 0, 10), turned to (10, 0,
    // -20) and moved by 10 in x, which makes (20, 0, -20).
    ExpectNear(c->position(), p->TransformPoint({10, 0, 5}));

    // Children keep their order; sibling moves work (cycles: see the misuse tests).
    Transform* d = s->CreateObject("D", p)->transform();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), d);
    d->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), d);
}

TEST_F(CoreTransform, PlatformRoundingAndSmoothing) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    // The factor is clamped to 1, so 1.5 yields the end value and not 15.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    // The spring reaches its target without overshooting and then rests there.
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        // v is passed back in on each step, as the spring keeps its speed there between calls. 600
        // steps make ten seconds, long against the smoothing time of 0.3 s.
        x = Mathf::SmoothDamp(x, 1.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_NEAR(v, 0.0f, 1e-5f);
}

}  // namespace
