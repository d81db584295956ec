/*
 * Computes easing curves: a progress k from 0 to 1 goes in and an eased progress comes out, 0 and
 * 1 mapping to themselves up to rounding. H::Get picks the family, the family's Get hands over to
 * the shared Pick template, and Pick calls the function for the direction. The InOut forms double
 * k and use one formula for each half. Elastic and Back leave the range 0 to 1 on the way, so
 * callers must accept values outside it.
 */
#include "game/ui/MovHelper.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// Every family picks its direction the same way.
template <class F>
float Pick(MovHelper::MovType mType, float k) {
    switch (mType) {
        case MovHelper::MovType::In:
            return F::In(k);
        case MovHelper::MovType::Out:
            return F::Out(k);
        case MovHelper::MovType::InOut:
            return F::InOut(k);
        default:
            return k;
    }
}
}  // namespace

using E = MovHelper::Easing;

// Defines a family's Get through Pick, so each family needs one use of it after its three curves.
#define DW_EASING_GET(Name)                                 \
    float E::Name::Get(MovHelper::MovType mType, float k) { \
        return Pick<E::Name>(mType, k);                     \
    }

float E::Quadratic::In(float k) {
    return k * k;
}
float E::Quadratic::Out(float k) {
    return k * (2.0f - k);
}
// The two halves meet at 0.5. For k = 0.75, doubling gives 1.5, the shift gives 0.5, and the
// result is 0.875.
float E::Quadratic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k;
    k -= 1.0f;
    return -0.5f * (k * (k - 2.0f) - 1.0f);
}
DW_EASING_GET(Quadratic)

float E::Cubic::In(float k) {
    return k * k * k;
}
float E::Cubic::Out(float k) {
    // Moves k into -1 to 0, so the cube climbs from -1 to 0 and adding 1 lifts it to 0 to 1: k =
    // 0.5 gives -0.125 + 1 = 0.875.
    k -= 1.0f;
    return k * k * k + 1.0f;
}
float E::Cubic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k;
    k -= 2.0f;
    return 0.5f * (k * k * k + 2.0f);
}
DW_EASING_GET(Cubic)

float E::Quartic::In(float k) {
    return k * k * k * k;
}
float E::Quartic::Out(float k) {
    k -= 1.0f;
    // An even power loses the sign of the shifted k, so it is subtracted from 1, where the cubic
    // and quintic forms add: k = 0.5 gives 1 - 0.0625 = 0.9375.
    return 1.0f - k * k * k * k;
}
float E::Quartic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k * k;
    k -= 2.0f;
    return -0.5f * (k * k * k * k - 2.0f);
}
DW_EASING_GET(Quartic)

float E::Quintic::In(float k) {
    return k * k * k * k * k;
}
float E::Quintic::Out(float k) {
    k -= 1.0f;
    return k * k * k * k * k + 1.0f;
}
float E::Quintic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k * k * k;
    // The second half is shifted by 2, not 1, so k runs from -1 to 0 and the odd power reaches
    // zero exactly at the end.
    k -= 2.0f;
    return 0.5f * (k * k * k * k * k + 2.0f);
}
DW_EASING_GET(Quintic)

float E::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * kPi / 2.0f);
}
float E::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2.0f);
}
float E::Sinusoidal::InOut(float k) {
    // Half a cosine wave covers both halves without a branch; k = 0.25 gives about 0.146.
    return 0.5f * (1.0f - std::cos(kPi * k));
}
DW_EASING_GET(Sinusoidal)

float E::Exponential::In(float k) {
    // The power alone would give 1/1024 at k = 0, so the start is set to exactly 0.
    return k == 0.0f ? 0.0f : std::pow(1024.0f, k - 1.0f);
}
float E::Exponential::Out(float k) {
    // Likewise, the formula reaches only 1 - 1/1024 at k = 1.
    return k == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * k);
}
float E::Exponential::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * std::pow(1024.0f, k - 1.0f);
    return 0.5f * (-std::pow(2.0f, -10.0f * (k - 1.0f)) + 2.0f);
}
DW_EASING_GET(Exponential)

float E::Circular::In(float k) {
    // k must not exceed 1, or the root's argument turns negative and the result is NaN. For k =
    // 0.6 the result is 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(1.0f - k * k);
}
float E::Circular::Out(float k) {
    k -= 1.0f;
    return std::sqrt(1.0f - k * k);
}
float E::Circular::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return -0.5f * (std::sqrt(1.0f - k * k) - 1.0f);
    k -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - k * k) + 1.0f);
}
DW_EASING_GET(Circular)

// The spring: amplitude 1, period 0.4, so the phase shift is a quarter period.
namespace {
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = kElasticPeriod / 4.0f;
}  // namespace
float E::Elastic::In(float k) {
    // The wave has not quite died out at the far end: without this test k = 0 would give about
    // -0.001.
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    k -= 1.0f;
    return -(std::pow(2.0f, 10.0f * k) *
             std::sin((k - kElasticShift) * 2.0f * kPi / kElasticPeriod));
}
// Swings past the target before settling: at k = 0.2 the sine is 1 and the decay 0.25, giving
// 1.25.
float E::Elastic::Out(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * k) *
               std::sin((k - kElasticShift) * 2.0f * kPi / kElasticPeriod) +
           1.0f;
}
float E::Elastic::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    k *= 2.0f;
    k -= 1.0f;
    // At the midpoint the shifted k is 0 and the wave is -1, so both branches below give 0.5 and
    // the curve joins there.
    const float wave = std::sin((k - kElasticShift) * 2.0f * kPi / kElasticPeriod);
    if (k < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * k) * wave;
    return std::pow(2.0f, -10.0f * k) * wave * 0.5f + 1.0f;
}
DW_EASING_GET(Elastic)

namespace {
constexpr float kBackS = 1.70158f;
constexpr float kBackS2 = 2.5949095f;  // 1.70158 x 1.525
}  // namespace
float E::Back::In(float k) {
    // The bracket is negative for small k, which pulls the curve below its start: k = 0.5 gives
    // about -0.088.
    return k * k * ((kBackS + 1.0f) * k - kBackS);
}
float E::Back::Out(float k) {
    k -= 1.0f;
    return k * k * ((kBackS + 1.0f) * k + kBackS) + 1.0f;
}
float E::Back::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * (k * k * ((kBackS2 + 1.0f) * k - kBackS2));
    k -= 2.0f;
    return 0.5f * (k * k * ((kBackS2 + 1.0f) * k + kBackS2) + 2.0f);
}
DW_EASING_GET(Back)

float E::Bounce::In(float k) {
    // The mirror image of Out, so the small bounces come first; any change to Out changes this
    // curve and InOut too.
    return 1.0f - Out(1.0f - k);
}
float E::Bounce::Out(float k) {
    // Four parabolas with the same steepness, each centred on its own k and raised so that
    // neighbours meet at 1. The first reaches 1 at k = 1 / 2.75, and the second dips to 0.75 at k
    // = 1.5 / 2.75.
    if (k < 1.0f / 2.75f) return 7.5625f * k * k;
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float E::Bounce::InOut(float k) {
    // Each half is a full curve at half height: k = 0.25 gives In(0.5) * 0.5, about 0.117.
    if (k < 0.5f) return In(k * 2.0f) * 0.5f;
    return Out(k * 2.0f - 1.0f) * 0.5f + 0.5f;
}
DW_EASING_GET(Bounce)

#undef DW_EASING_GET

float MovHelper::H::Get(Easing::EasingType easingType, MovType movType, float k) {
    using T = Easing::EasingType;
    // A new family needs its own case here; without one it silently behaves as linear.
    switch (easingType) {
        case T::Quadratic:
            return E::Quadratic::Get(movType, k);
        case T::Cubic:
            return E::Cubic::Get(movType, k);
        case T::Quartic:
            return E::Quartic::Get(movType, k);
        case T::Quintic:
            return E::Quintic::Get(movType, k);
        case T::Sinusoidal:
            return E::Sinusoidal::Get(movType, k);
        case T::Exponential:
            return E::Exponential::Get(movType, k);
        case T::Circular:
            return E::Circular::Get(movType, k);
        case T::Elastic:
            return E::Elastic::Get(movType, k);
        case T::Back:
            return E::Back::Get(movType, k);
        case T::Bounce:
            return E::Bounce::Get(movType, k);
        default:
            return k;
    }
}
