#pragma once

namespace Zev {
/// The classic easing equations in their four-argument form: t elapsed time, b start value,
/// c change, d duration; each answers the value at t (b at t = 0, b + c at t = d).
class Tween {
public:
// Name is a class name, which cannot be bracketed.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DW_TWEEN_FAMILY(Name)                                       \
    class Name {                                                    \
    public:                                                         \
        static float EaseIn(float t, float b, float c, float d);    \
        static float EaseOut(float t, float b, float c, float d);   \
        static float EaseInOut(float t, float b, float c, float d); \
    };
    // NOLINTEND(bugprone-macro-parentheses)
    /// Overshoots by 1.70158 (2.5949095 for InOut).
    DW_TWEEN_FAMILY(Back)
    /// Bounces like a dropped ball.
    DW_TWEEN_FAMILY(Bounce)
    /// A quarter circle.
    DW_TWEEN_FAMILY(Circ)
    /// t^3.
    DW_TWEEN_FAMILY(Cubic)
    /// A decaying spring of period 0.3 d (0.45 d for InOut).
    DW_TWEEN_FAMILY(Elastic)
    /// Powers of two.
    DW_TWEEN_FAMILY(Expo)
    /// t^2.
    DW_TWEEN_FAMILY(Quad)
    /// t^4.
    DW_TWEEN_FAMILY(Quart)
    /// t^5.
    DW_TWEEN_FAMILY(Quint)
    /// A quarter sine wave.
    DW_TWEEN_FAMILY(Sine)
#undef DW_TWEEN_FAMILY

    /// Straight: every variant answers c t / d + b.
    class Linear {
    public:
        static float easeNone(float t, float b, float c, float d) { return c * t / d + b; }
        static float EaseIn(float t, float b, float c, float d) { return c * t / d + b; }
        static float EaseOut(float t, float b, float c, float d) { return c * t / d + b; }
        static float EaseInOut(float t, float b, float c, float d) { return c * t / d + b; }
    };
};
}  // namespace Zev
