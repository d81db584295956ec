#pragma once
#include "engine/core/Mathf.h"

namespace Zev {
/// Smoothing and stepping functions shared by the animations.
class Math {
public:
    /// Perlin's quintic smootherstep on t clamped to 0..1.
    static float SmoothStep(float t) {
        t = Mathf::Clamp01(t);
        return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }
    /// The step to add to move fCurr toward fDesired by at most fMaxStep.
    static float StepToDesiredValue(float fCurr, float fDesired, float fMaxStep) {
        return Mathf::Clamp(fDesired - fCurr, -fMaxStep, fMaxStep);
    }
};
}  // namespace Zev
