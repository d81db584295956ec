/*
 * Checks two sets of easing functions against each other and against fixed numbers. The normalised
 * curves map progress k from 0 to 1 and are reached through one dispatch by type and direction.
 * They are first held to a table, then to their end points and to the dispatch's handling of
 * unknown values. The four-argument tween functions are then compared with those same curves,
 * scaled to a start, a change and a duration, so an error in the normalised set would also show up
 * there. Elastic is the exception and has its own table.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/ui/MovHelper.h"
#include "game/ui/ZevTween.h"

namespace {

using M = MovHelper::MovType;
using T = MovHelper::Easing::EasingType;

// The classic curves at quarter points: In, Out and InOut.
struct Row {
    // Expected values of one curve at progress k, one for each direction. They may leave the range
    // 0 to 1, as Elastic and Back do.
    T type;
    float k, in, out, inOut;
};
const Row kCurves[] = {
    {T::Quadratic, 0.25f, 0.0625000f, 0.4375000f, 0.1250000f},
    {T::Quadratic, 0.50f, 0.2500000f, 0.7500000f, 0.5000000f},
    {T::Quadratic, 0.75f, 0.5625000f, 0.9375000f, 0.8750000f},
    {T::Cubic, 0.25f, 0.0156250f, 0.5781250f, 0.0625000f},
    {T::Cubic, 0.50f, 0.1250000f, 0.8750000f, 0.5000000f},
    {T::Cubic, 0.75f, 0.4218750f, 0.9843750f, 0.9375000f},
    {T::Quartic, 0.25f, 0.0039062f, 0.6835938f, 0.0312500f},
    {T::Quartic, 0.50f, 0.0625000f, 0.9375000f, 0.5000000f},
    {T::Quartic, 0.75f, 0.3164062f, 0.9960938f, 0.9687500f},
    {T::Quintic, 0.25f, 0.0009766f, 0.7626953f, 0.0156250f},
    {T::Quintic, 0.50f, 0.0312500f, 0.9687500f, 0.5000000f},
    {T::Quintic, 0.75f, 0.2373047f, 0.9990234f, 0.9843750f},
    {T::Sinusoidal, 0.25f, 0.0761205f, 0.3826834f, 0.1464466f},
    {T::Sinusoidal, 0.50f, 0.2928932f, 0.7071068f, 0.5000000f},
    {T::Sinusoidal, 0.75f, 0.6173166f, 0.9238795f, 0.8535534f},
    {T::Exponential, 0.25f, 0.0055243f, 0.8232233f, 0.0156250f},
    {T::Exponential, 0.50f, 0.0312500f, 0.9687500f, 0.5000000f},
    {T::Exponential, 0.75f, 0.1767767f, 0.9944757f, 0.9843750f},
    {T::Circular, 0.25f, 0.0317542f, 0.6614378f, 0.0669873f},
    {T::Circular, 0.50f, 0.1339746f, 0.8660254f, 0.5000000f},
    {T::Circular, 0.75f, 0.3385622f, 0.9682458f, 0.9330127f},
    {T::Elastic, 0.25f, 0.0039062f, 1.1250000f, 0.0000000f},
    {T::Elastic, 0.50f, 0.0000000f, 1.0000000f, 0.5000000f},
    {T::Elastic, 0.75f, -0.1250000f, 0.9960938f, 1.0000000f},
    {T::Back, 0.25f, -0.0641366f, 0.8174097f, -0.0996818f},
    {T::Back, 0.50f, -0.0876975f, 1.0876975f, 0.5000000f},
    {T::Back, 0.75f, 0.1825903f, 1.0641366f, 1.0996818f},
    {T::Bounce, 0.25f, 0.0273438f, 0.4726562f, 0.1171875f},
    {T::Bounce, 0.50f, 0.2343750f, 0.7656250f, 0.5000000f},
    {T::Bounce, 0.75f, 0.5273438f, 0.9726562f, 0.8828125f},
};

TEST(UiEasing, CurvesAtQuarterPoints) {
    for (const Row& r : kCurves) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(r.type) << " at " << r.k);
        // The tolerance leaves room for the table's seven decimals and for float rounding.
        EXPECT_NEAR(MovHelper::H::Get(r.type, M::In, r.k), r.in, 1e-5f);
        EXPECT_NEAR(MovHelper::H::Get(r.type, M::Out, r.k), r.out, 1e-5f);
        EXPECT_NEAR(MovHelper::H::Get(r.type, M::InOut, r.k), r.inOut, 1e-5f);
    }
}

TEST(UiEasing, EveryCurveRunsFromZeroToOneAndTheDispatchPassesTheRestThrough) {
    // The types are walked by number, 0 to 10. The values 11 and -1 tried after the loop lie just
    // outside that range.
    for (int t = 0; t <= 10; ++t) {
        for (M m : {M::In, M::Out, M::InOut}) {
            SCOPED_TRACE(testing::Message() << t << " " << static_cast<int>(m));
            // The ends must be exact, not just close. The bare exponential formula 1024^(k - 1)
            // gives about 0.001 at k = 0, which this tolerance rejects, so such a curve has to
            // treat its ends separately.
            EXPECT_NEAR(MovHelper::H::Get(static_cast<T>(t), m, 0.0f), 0.0f, 1e-6f);
            EXPECT_NEAR(MovHelper::H::Get(static_cast<T>(t), m, 1.0f), 1.0f, 1e-6f);
        }
        // A direction that is none of the three leaves k as it is.
        EXPECT_FLOAT_EQ(MovHelper::H::Get(static_cast<T>(t), M::Invalid, 0.3f), 0.3f);
    }
    EXPECT_FLOAT_EQ(MovHelper::H::Get(T::Linear, M::In, 0.3f), 0.3f);
    // A type that is not known returns k unchanged, the same result as Linear, rather than
    // failing.
    EXPECT_FLOAT_EQ(MovHelper::H::Get(static_cast<T>(11), M::Out, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(MovHelper::H::Get(static_cast<T>(-1), M::Out, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(MovHelper::Easing::Linear(0.42f), 0.42f);
    // Calls the curve directly, without the dispatch: 1 - 0.5 x 0.5 = 0.75, the same as in the
    // table.
    EXPECT_FLOAT_EQ(MovHelper::Easing::Quadratic::Get(M::Out, 0.5f), 0.75f);
}

// The four-argument curves are the normalised ones scaled: b + c x curve(t / d).
TEST(UiEasing, TweenFamiliesMatchTheNormalisedCurves) {
    using Z = Zev::Tween;
    using F = float (*)(float, float, float, float);
    // Pairs three tween functions with the normalised type they should match. Plain function
    // pointers are enough, as the functions are static and share one signature.
    struct Pair {
        const char* name;
        F in, out, inOut;
        T type;
    } pairs[] = {
        {"Quad", Z::Quad::EaseIn, Z::Quad::EaseOut, Z::Quad::EaseInOut, T::Quadratic},
        {"Cubic", Z::Cubic::EaseIn, Z::Cubic::EaseOut, Z::Cubic::EaseInOut, T::Cubic},
        {"Quart", Z::Quart::EaseIn, Z::Quart::EaseOut, Z::Quart::EaseInOut, T::Quartic},
        {"Quint", Z::Quint::EaseIn, Z::Quint::EaseOut, Z::Quint::EaseInOut, T::Quintic},
        {"Sine", Z::Sine::EaseIn, Z::Sine::EaseOut, Z::Sine::EaseInOut, T::Sinusoidal},
        {"Expo", Z::Expo::EaseIn, Z::Expo::EaseOut, Z::Expo::EaseInOut, T::Exponential},
        {"Circ", Z::Circ::EaseIn, Z::Circ::EaseOut, Z::Circ::EaseInOut, T::Circular},
        {"Back", Z::Back::EaseIn, Z::Back::EaseOut, Z::Back::EaseInOut, T::Back},
        {"Bounce", Z::Bounce::EaseIn, Z::Bounce::EaseOut, Z::Bounce::EaseInOut, T::Bounce},
        {"Linear", Z::Linear::EaseIn, Z::Linear::EaseOut, Z::Linear::EaseInOut, T::Linear},
    };
    // Start, change and duration. A curve therefore runs from 2 to 5, since c is the distance to
    // cover and not the final value.
    const float b = 2.0f, c = 3.0f, d = 4.0f;
    for (const Pair& p : pairs) {
        // These give k = 0, 0.125, 0.25, 0.5, 0.75, 0.875 and 1: both ends, the middle where the
        // halves of InOut meet, and points on either side of it.
        for (float t : {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 3.5f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << p.name << " t=" << t);
            const float k = t / d;
            const float tol = 1e-4f;
            // For Quad at t = 1, k is 0.25 and the curve gives 0.0625, so 2 + 3 x 0.0625 = 2.1875
            // is expected.
            EXPECT_NEAR(p.in(t, b, c, d), b + c * MovHelper::H::Get(p.type, M::In, k), tol);
            EXPECT_NEAR(p.out(t, b, c, d), b + c * MovHelper::H::Get(p.type, M::Out, k), tol);
            EXPECT_NEAR(p.inOut(t, b, c, d), b + c * MovHelper::H::Get(p.type, M::InOut, k), tol);
        }
    }
    EXPECT_FLOAT_EQ(Z::Linear::easeNone(1.0f, b, c, d), 2.75f);
}

// Elastic cannot be checked by scaling the normalised curve. At t = 1 that would give 2 + 3 x
// 0.0039 = 2.0117, while the tween version gives 1.9834, below its start.
TEST(UiEasing, TweenElasticHasItsOwnPeriod) {
    using E = Zev::Tween::Elastic;
    const float b = 2.0f, c = 3.0f, d = 4.0f;
    // In and Out mirror each other around the middle value 3.5, so In at t and Out at 4 - t add up
    // to 7: 1.9834272 + 5.0165728 for t = 1. InOut mirrors itself in the same way.
    const struct {
        float t, in, out, inOut;
    } rows[] = {
        {0.0f, 2.0f, 2.0f, 2.0f},
        {1.0f, 1.9834272f, 4.7348350f, 2.0359083f},
        {2.0f, 1.9531250f, 5.0468750f, 3.5000000f},
        {3.0f, 2.2651650f, 5.0165728f, 4.9640917f},
        {4.0f, 5.0f, 5.0f, 5.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(E::EaseIn(r.t, b, c, d), r.in, 1e-4f);
        EXPECT_NEAR(E::EaseOut(r.t, b, c, d), r.out, 1e-4f);
        EXPECT_NEAR(E::EaseInOut(r.t, b, c, d), r.inOut, 1e-4f);
    }
}

}  // namespace
