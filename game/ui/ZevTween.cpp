/*
 * Computes eased values by plain arithmetic on the four arguments and keeps no state, so t may be
 * asked for in any order. Except in Bounce and Sine, EaseInOut scales t by half of d, so that 1
 * marks the midpoint where two half-height curves join. Nothing clamps t, and d must not be zero
 * where it divides.
 */
#include "game/ui/ZevTween.h"

#include <cmath>

namespace Zev {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackS = 1.70158f;
}  // namespace

// Dips below b before climbing: at half time 0.25 * (1.35079 - 1.70158) is about -0.088, so b = 0
// and c = 100 give about -8.8. Callers can't assume a result between b and b + c.
float Tween::Back::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * ((kBackS + 1.0f) * t - kBackS) + b;
}
float Tween::Back::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * ((kBackS + 1.0f) * t + kBackS) + 1.0f) + b;
}
float Tween::Back::EaseInOut(float t, float b, float c, float d) {
    const float s = kBackS * 1.525f;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

// Four parabolas of equal steepness, 7.5625 = 2.75 * 2.75, so the first reaches 1 at t = 1 / 2.75.
// The later ones are recentred and raised to meet their neighbours at 1: at t = 2 / 2.75 the
// second gives 0.25 + 0.75. Changing one constant alone opens a jump.
float Tween::Bounce::EaseOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float Tween::Bounce::EaseIn(float t, float b, float c, float d) {
    return c - EaseOut(d - t, 0.0f, c, d) + b;
}
float Tween::Bounce::EaseInOut(float t, float b, float c, float d) {
    // The halves start from 0 because the 0.5 scale would halve b too.
    if (t < d / 2.0f) return EaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

// t must not pass d: the root would get a negative argument and answer NaN.
float Tween::Circ::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float Tween::Circ::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float Tween::Circ::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

float Tween::Cubic::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float Tween::Cubic::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float Tween::Cubic::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

// The spring's amplitude is the change itself, so its phase shift is a quarter period.
float Tween::Elastic::EaseIn(float t, float b, float c, float d) {
    // The ends are answered exactly because the wave never fully dies out: at t = 0 the formula
    // would leave about -0.0005 c.
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f, s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p)) + b;
}
float Tween::Elastic::EaseOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * 0.3f, s = p / 4.0f;
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * (2.0f * kPi) / p) + c + b;
}
float Tween::Elastic::EaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    const float p = d * (0.3f * 1.5f), s = p / 4.0f;
    t -= 1.0f;
    // At the midpoint t is 0 and the sine is -1, so the growing half gives 0.5 c and the decaying
    // half -0.5 c + c, the same value.
    const float wave = std::sin((t * d - s) * (2.0f * kPi) / p);
    if (t < 0.0f) return -0.5f * (c * std::pow(2.0f, 10.0f * t) * wave) + b;
    return c * std::pow(2.0f, -10.0f * t) * wave * 0.5f + c + b;
}

float Tween::Expo::EaseIn(float t, float b, float c, float d) {
    return t == 0.0f ? b : c * std::pow(2.0f, 10.0f * (t / d - 1.0f)) + b;
}
float Tween::Expo::EaseOut(float t, float b, float c, float d) {
    // The curve alone would stop at 1 - 1/1024 of c, hence the separate end.
    return t == d ? b + c : c * (-std::pow(2.0f, -10.0f * t / d) + 1.0f) + b;
}
float Tween::Expo::EaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f) + b;
}

float Tween::Quad::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float Tween::Quad::EaseOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}
float Tween::Quad::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float Tween::Quart::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float Tween::Quart::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return -c * (t * t * t * t - 1.0f) + b;
}
float Tween::Quart::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    // An even power drops the sign of t - 2, so this half is flipped with a minus, where Cubic and
    // Quint add.
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}

float Tween::Quint::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float Tween::Quint::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float Tween::Quint::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

float Tween::Sine::EaseIn(float t, float b, float c, float d) {
    return -c * std::cos(t / d * (kPi / 2.0f)) + c + b;
}
float Tween::Sine::EaseOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * (kPi / 2.0f)) + b;
}
// Half a cosine wave is level at both ends, so no midpoint branch is needed.
float Tween::Sine::EaseInOut(float t, float b, float c, float d) {
    return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;
}

}  // namespace Zev
