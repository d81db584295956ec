/*
 * Pins the UI easing, stepping, wobble, segment and movement helpers to worked values. The plain
 * tests call functions whose answers depend on their arguments alone. The framed ones need a
 * running engine, because the squash and the move take their pace from the frame time and the
 * random numbers come from the engine's source. They therefore step a frame before asking for a
 * paced value.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/RandomSource.h"
#include "game/ui/ZevMath.h"
#include "support/EngineHarness.h"

namespace {

using Zev::Math;

// SmoothStep matches 6t^5 - 15t^4 + 10t^3: at 0.25 that is 0.15625 - 0.05859375 + 0.005859375 =
// 0.103515625. The fast one matches 3t^2 - 2t^3, which gives 0.1875 - 0.03125 = 0.15625. Input
// outside 0..1 is held at the ends.
TEST(UiZevMath, SmoothCurves) {
    const struct {
        float t, smooth, fast;
    } rows[] = {{-0.5f, 0.0f, 0.0f},
                {0.0f, 0.0f, 0.0f},
                {0.25f, 0.103515625f, 0.15625f},
                {0.5f, 0.5f, 0.5f},
                {0.75f, 0.896484375f, 0.84375f},
                {1.0f, 1.0f, 1.0f},
                {2.0f, 1.0f, 1.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.t);
        EXPECT_FLOAT_EQ(Math::SmoothStep(r.t), r.smooth);
        EXPECT_FLOAT_EQ(Math::SmoothIn(r.t), r.smooth);
        // SmoothOut is the same curve run backwards, so feeding it 1 - t must give SmoothIn's
        // answer.
        EXPECT_FLOAT_EQ(Math::SmoothOut(1.0f - r.t), r.smooth);
        EXPECT_FLOAT_EQ(Math::SmoothStepFast(r.t), r.fast);
    }
    // In over 1..2, held, out over 3..4.
    const struct {
        float time, factor;
    } inOut[] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {2.5f, 1.0f},
                 {3.0f, 1.0f}, {3.5f, 0.5f}, {4.0f, 0.0f}, {5.0f, 0.0f}};
    for (const auto& r : inOut)
        EXPECT_FLOAT_EQ(Math::SmoothInOutFactor(r.time, 1.0f, 1.0f, 3.0f, 1.0f), r.factor)
            << r.time;
}

TEST(UiZevMath, SteppingAnswersTheStepNotTheValue) {
    EXPECT_FLOAT_EQ(Math::StepToDesiredValue(5.0f, 3.0f, 0.5f), -0.5f);
    EXPECT_NEAR(Math::StepToDesiredValue(5.0f, 5.2f, 0.5f), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(Math::StepToDesiredValue(5.0f, 9.0f, 0.5f), 0.5f);

    // The distance is 5, so a step of 2 along (3, 4, 0) / 5 is (1.2, 1.6, 0).
    const Vector3 far = Math::StepToDesiredVector3(Vector3(0.0f), Vector3(3.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_NEAR(glm::length(far - Vector3(1.2f, 1.6f, 0.0f)), 0.0f, 1e-6f);
    // Here 0.5 is left, less than the step of 2, so the whole difference comes back.
    const Vector3 near = Math::StepToDesiredVector3(Vector3(1.0f), Vector3(1.3f, 1.4f, 1.0f), 2.0f);
    EXPECT_NEAR(glm::length(near - Vector3(0.3f, 0.4f, 0.0f)), 0.0f, 1e-6f);
    // Start and target coincide, so there is no direction to normalise; the answer must be a plain
    // zero.
    EXPECT_EQ(Math::StepToDesiredVector3(Vector3(2.0f), Vector3(2.0f), 1.0f), Vector3(0.0f));

    // A colour steps as a four-part vector, alpha included: the difference (1, 1, 1, 1) has length
    // 2, so a step of 1 moves each channel by 0.5.
    const Color big = Math::StepToDesiredColor(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(big.r, 0.5f);
    EXPECT_FLOAT_EQ(big.a, 0.5f);
    const Color small =
        Math::StepToDesiredColor(Color(0.5f, 0.5f, 0.5f, 1), Color(0.6f, 0.5f, 0.5f, 1), 1.0f);
    EXPECT_NEAR(small.r, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(small.g, 0.0f);
    EXPECT_EQ(Math::StepToDesiredColor(Color::White(), Color::White(), 1.0f), Color(0, 0, 0, 0));
}

TEST(UiZevMath, PopInWobble) {
    for (float t : {-5.0f, -0.5f, -1e-4f})
        EXPECT_EQ(Math::ScaleHandler2(true, 2.0f, t, 0.4f), 0.0f) << t;
    // The wobble starts 0.4 * sin(45 degrees) = 0.28284 below 1.
    EXPECT_NEAR(Math::ScaleHandler2(true, 2.0f, 0.0f, 0.4f), 0.71716f, 1e-4f);
    // From a third of a second on the scale must be exactly 1, hence the exact comparison.
    for (float t : {1.0f / 3.0f, 0.34f, 1.0f, 10.0f}) {
        EXPECT_EQ(Math::ScaleHandler2(true, 2.0f, t, 0.4f), 1.0f) << t;
        EXPECT_EQ(Math::ScaleHandler2(false, 2.0f, t, 0.4f), 1.0f) << t;
    }
    // Zooming in wobbles the other way round 1, and never hides during a delay.
    EXPECT_NEAR(Math::ScaleHandler2(false, 2.0f, 0.0f, 0.4f), 1.28284f, 1e-4f);
    EXPECT_GT(Math::ScaleHandler2(false, 2.0f, -0.1f, 0.4f), 0.0f);
}

TEST(UiZevMath, SegmentsCrossInThePlane) {
    const struct {
        const char* name;
        Vector3 p1, p2, p3, p4;
        bool hit;
        Vector3 at;
    } cases[] = {
        {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, {1, 1, 0}},
        {"touching at an end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, true, {1, 0, 0}},
        {"depth ignored", {0, 0, 5}, {2, 2, 5}, {0, 2, -3}, {2, 0, 9}, true, {1, 1, 0}},
        {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {0, 0, 0}},
        {"collinear", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {0, 0, 0}},
        {"short of each other", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {0, 0, 0}},
    };
    // The point starts at 7 so that a miss has to write zero into it rather than leave it alone.
    // In the last case the endless lines would meet at (2, 0), but the first segment ends at x =
    // 1.
    for (const auto& c : cases) {
        Vector3 at(7.0f);
        EXPECT_EQ(Math::LineSegmentsIntersection(c.p1, c.p2, c.p3, c.p4, at), c.hit) << c.name;
        EXPECT_NEAR(glm::length(at - c.at), 0.0f, 1e-6f) << c.name;
    }
}

// The squash and the move are paced by the frame time.
class UiZevMathFramed : public EngineHarness {};

TEST_F(UiZevMathFramed, SquashAndMoveAtSixtyFramesASecond) {
    StepFrames(1);
    // At 60 frames a second the scale changes by 0.14142126 * 60, about 8.485 a second, so the 0.3
    // from 1 down to 0.7 takes about 0.0354 s.
    const float tEnd = 0.3f / (0.14142126f * 60.0f);
    EXPECT_FLOAT_EQ(Math::ScaleHandler(true, 1.0f, 0.0f), 1.0f);
    EXPECT_NEAR(Math::ScaleHandler(true, 1.0f, tEnd), 0.7f, 1e-5f);
    EXPECT_NEAR(Math::ScaleHandler(false, 1.0f, tEnd), 1.0f, 1e-5f);
    EXPECT_NEAR(Math::ScaleHandler(true, 1.0f, tEnd + 0.7f), 0.7f, 1e-6f);
    EXPECT_NEAR(Math::ScaleHandler(false, 1.0f, tEnd + 0.7f), 1.0f, 1e-6f);

    // From 0 to 1 along x: 6 units a second, so it arrives at 1/6 s.
    const Vector3 o(0.0f), d(1.0f, 0.0f, 0.0f);
    // The way out pulls back before it leaves: the rows fit x = 60t^2 - 6t, which is -0.15 at 0.05
    // s, 0 at 0.1 s and 0.45 at 0.15 s. The answer is 1 - x on the way, then -1 once it has
    // arrived.
    const struct {
        bool in;
        float t, answer, x;
    } rows[] = {
        {true, -1.0f, 0.0f, 0.0f},    {true, 1.0f / 12.0f, 0.5f, 0.5f}, {true, 1.0f, 1.0f, 1.0f},
        {false, -1.0f, 1.0f, 0.0f},   {false, 0.05f, 1.15f, -0.15f},    {false, 0.1f, 1.0f, 0.0f},
        {false, 0.15f, 0.55f, 0.45f}, {false, 0.3f, -1.0f, 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.in ? "in" : "out") << " t=" << r.t);
        Vector3 out(9.0f);
        EXPECT_NEAR(Math::MoveHandler(r.in, o, d, out, 1.0f, r.t), r.answer, 1e-4f);
        EXPECT_NEAR(out.x, r.x, 1e-4f);
        EXPECT_FLOAT_EQ(out.y, 0.0f);
    }
    // Past the arrival it wobbles about the destination along the way it came.
    Vector3 out(0.0f);
    Math::MoveHandler(true, o, d, out, 1.0f, 1.0f / 6.0f + 0.1f);
    EXPECT_NE(out.x, 1.0f);
    // 0.1 s after arriving the point is off the destination, but by less than a tenth of the
    // distance travelled.
    EXPECT_LT(std::fabs(out.x - 1.0f), 0.1f);
    // Already there.
    EXPECT_FLOAT_EQ(Math::MoveHandler(true, o, Vector3(0.005f, 0, 0), out, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(out.x, 0.005f);
}

TEST_F(UiZevMathFramed, AFrameWithoutGameTimeNeverMakesNaN) {
    // A time scale of 0 gives a frame with no game time, where a division by the frame time could
    // turn into NaN.
    engine().clock().SetTimeScale(0.0f);
    StepFrames(1);
    Vector3 out(0.0f);
    const float a = Math::MoveHandler(true, Vector3(0.0f), Vector3(1, 0, 0), out, 1.0f, 0.0f);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_FALSE(std::isnan(out.x));
    EXPECT_FALSE(std::isnan(Math::ScaleHandler(true, 1.0f, 0.01f)));
}

TEST_F(UiZevMathFramed, Random01ComesFromTheEnginesSource) {
    engine().random().Seed(5);
    const float a = Math::Random01();
    // Seeding again with the same number must replay the same value, which shows that the helper
    // draws from this source and not one of its own.
    engine().random().Seed(5);
    EXPECT_EQ(Math::Random01(), a);
    for (int i = 0; i < 200; ++i) {
        const float v = Math::Random01();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

}  // namespace
