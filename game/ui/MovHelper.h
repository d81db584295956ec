#pragma once

/// The standard easing curves on a normalised progress k from 0 to 1, by family and direction.
class MovHelper {
public:
    /// Which end of the curve eases.
    enum class MovType : int { In = 0, Out = 1, InOut = 2, Invalid = 3 };
    /// Families of functions; only easing exists.
    enum class FuncType : int { Easing = 0, Count = 1 };

    /// The curve families; each answers In, Out and InOut, and Get by MovType (k unchanged for
    /// a MovType that is none of the three).
    class Easing {
    public:
        /// The families by number.
        enum class EasingType : int {
            Linear = 0,
            Quadratic = 1,
            Cubic = 2,
            Quartic = 3,
            Quintic = 4,
            Sinusoidal = 5,
            Exponential = 6,
            Circular = 7,
            Elastic = 8,
            Back = 9,
            Bounce = 10
        };

        /// k unchanged.
        static float Linear(float k) { return k; }

// Name is a class name, which cannot be bracketed.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DW_EASING_FAMILY(Name)                    \
    class Name {                                  \
    public:                                       \
        static float In(float k);                 \
        static float Out(float k);                \
        static float InOut(float k);              \
        static float Get(MovType mType, float k); \
    };
        // NOLINTEND(bugprone-macro-parentheses)
        /// k^2.
        DW_EASING_FAMILY(Quadratic)
        /// k^3.
        DW_EASING_FAMILY(Cubic)
        /// k^4.
        DW_EASING_FAMILY(Quartic)
        /// k^5.
        DW_EASING_FAMILY(Quintic)
        /// A quarter sine wave.
        DW_EASING_FAMILY(Sinusoidal)
        /// Powers of two.
        DW_EASING_FAMILY(Exponential)
        /// A quarter circle.
        DW_EASING_FAMILY(Circular)
        /// A decaying spring.
        DW_EASING_FAMILY(Elastic)
        /// Overshoots by s = 1.70158 (2.5949095 for InOut).
        DW_EASING_FAMILY(Back)
        /// Bounces like a dropped ball.
        DW_EASING_FAMILY(Bounce)
#undef DW_EASING_FAMILY
    };

    /// The dispatcher.
    class H {
    public:
        /// The curve of a family and direction at k; Linear and unknown families answer k.
        static float Get(Easing::EasingType easingType, MovType movType, float k);
    };
};
