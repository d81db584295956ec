#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Mathf.h"

namespace Zev {
/// Curve and stepping helpers shared by the game's animations: the quintic smooth step, step
/// limiters, the pop-in and squash wobbles, a move with an overshoot, and a segment crossing.
class Math {
public:
    /// Pi as a float.
    static constexpr float PIf = 3.1415927f;
    /// Seconds of a bubble's move in and out.
    static constexpr float BUBBLOID_MOVE_H_IN_TIME = 2.0f;
    static constexpr float BUBBLOID_MOVE_H_OUT_TIME = 2.0f;
    /// Scale and timers of an exit movement.
    static constexpr float EXITMOVEMENT_SCALE_FACTOR = 0.5f;
    static constexpr float EXITMOVEMENT_TIMER = 0.1f;
    static constexpr float EXITMOVEMENT_TIMER2 = 0.25f;
    /// Scale factors and timer factor of a bubble's squash.
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR = 0.7f;
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR2 = 0.2f;
    static constexpr float BUBBLOID_SCALE_H_NORMAL_FACTOR = 1.0f;
    static constexpr float BUBBLOID_SCALE_H_TIMER_FACTOR = 2.0f;

    /// Perlin's quintic smootherstep, 6t^5 - 15t^4 + 10t^3, on t clamped to 0..1.
    static float SmoothStep(float t) {
        t = Mathf::Clamp01(t);
        return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }
    /// The classic smoothstep, 3t^2 - 2t^3, on t clamped to 0..1.
    static float SmoothStepFast(float t) {
        t = Mathf::Clamp01(t);
        return t * t * (3.0f - 2.0f * t);
    }
    /// SmoothStep(t).
    static float SmoothIn(float t) { return SmoothStep(t); }
    /// SmoothStep(1 - t).
    static float SmoothOut(float t) { return SmoothStep(1.0f - t); }
    /// Rises smoothly from fStartIn over fInDelta, holds 1, and falls from fStartOut over
    /// fOutDelta; 0 outside.
    static float SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut,
                                   float fOutDelta);
    /// The step to add (not the new value): fDesired - fCurr clamped to +-fMaxStep.
    static float StepToDesiredValue(float fCurr, float fDesired, float fMaxStep) {
        return Mathf::Clamp(fDesired - fCurr, -fMaxStep, fMaxStep);
    }
    /// The step vector toward vDesired, at most fMaxStep long; zero when already there.
    static Vector3 StepToDesiredVector3(const Vector3& vCurr, const Vector3& vDesired,
                                        float fMaxStep);
    /// The step colour toward cDesired over all four channels, at most fMaxStep long.
    static Color StepToDesiredColor(const Color& cCurr, const Color& cDesired, float fMaxStep);
    /// A uniform random float in [0, 1] from the engine's random source.
    static float Random01();
    /// A move from vOrgPos toward vDisPos written to vOutPos: in with an overshoot wobble, or out
    /// after a short wind-back. Answers the progress (in), or the share of the way left (out;
    /// -1 once the destination is reached).
    static float MoveHandler(bool bIn, const Vector3& vOrgPos, const Vector3& vDisPos,
                             Vector3& vOutPos, float fSpeedFactor, float fTimer);
    /// The pop-in wobble: 0 during a negative time (zoom out), then a wobble that settles at 1
    /// from 1/3 s on. fSpeedFactor is not read.
    static float ScaleHandler2(bool bZoomOut, float fSpeedFactor, float fTimer, float scaleAmp);
    /// A press-down (to 0.7) or release (to 1) squash with a small wobble after it.
    /// fSpeedFactor is not read.
    static float ScaleHandler(bool bDown, float fSpeedFactor, float fTimer);
    /// Whether segments p1-p2 and p3-p4 cross in the x-y plane (ends count); the crossing is
    /// written to intersection, (0, 0, 0) when there is none.
    static bool LineSegmentsIntersection(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                         const Vector3& p4, Vector3& intersection);

private:
    static float FrameTime();
};
}  // namespace Zev
