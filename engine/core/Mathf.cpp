/*
 * Eases a float or a vector toward a target with a damped spring, advanced one step per call. The
 * only state kept between calls is the caller's velocity, so the same variable has to be passed
 * back each time. Both versions limit the distance to the target, step the spring, then snap to
 * the real target if the step went past it.
 */
#include "engine/core/Mathf.h"

namespace Mathf {

// The critically damped spring with a cubic approximation of exp(-x); it never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The spring aims at a point at most maxChange away: from 0 toward 100 with maxSpeed 10 and
    // smoothTime 0.5, change is -5 and target becomes 5.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Overshoot: the target lies between where we were and where we would go.
    if (std::min(current, out) <= originalTarget && originalTarget <= std::max(current, out)) {
        out = originalTarget;
        velocity = 0.0f;
    }
    return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scaling the whole vector keeps its direction; an infinite maxSpeed leaves change as it is.
    if (len > maxChange && len > 0.0f) change = change / len * maxChange;
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 out = target + (change + temp) * e;
    // A positive dot product means out lies beyond targetIn as seen from current.
    if (glm::dot(targetIn - current, out - targetIn) > 0.0f) {
        out = targetIn;
        velocity = Vector3(0.0f);
    }
    return out;
}

}  // namespace Mathf
