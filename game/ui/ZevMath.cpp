/*
 * Curves, steps and a segment test that keep no state between calls: the caller holds the timer
 * and passes it in. MoveHandler and ScaleHandler also read the current frame time, so the same
 * timer value can give different results at different frame rates. The StepToDesired helpers
 * return an increment for the caller to add.
 */
#include "game/ui/ZevMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/RandomSource.h"

namespace Zev {

float Math::FrameTime() {
    // The squash and the move are paced per frame; a frame of no game time (time scale 0) keeps
    // the pace of a fixed step instead of dividing by zero.
    const float dt = Time::deltaTime();
    return dt > 0.0f ? dt : Time::fixedDeltaTime();
}

float Math::SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut,
                              float fOutDelta) {
    // Leaving here also keeps a zero fInDelta or fOutDelta from being divided by. With a rise from
    // 1 over 2 and a fall from 5 over 2, time 2 gives 0.5, time 4 gives 1 and time 6 gives 0.5.
    if (fTime <= fStartIn || fTime >= fStartOut + fOutDelta) return 0.0f;
    const float a = fTime <= fStartIn + fInDelta ? SmoothStep((fTime - fStartIn) / fInDelta) : 1.0f;
    const float b = fTime < fStartOut ? 1.0f : SmoothStep(1.0f - (fTime - fStartOut) / fOutDelta);
    // The product keeps the curve continuous when the fall starts before the rise has ended.
    return a * b;
}

Vector3 Math::StepToDesiredVector3(const Vector3& vCurr, const Vector3& vDesired, float fMaxStep) {
    const Vector3 d = vDesired - vCurr;
    const float len = glm::length(d);
    // Stops a division by a length of nearly zero; below, min keeps the step from overshooting, so
    // 3 units away with a limit of 5 gives a step of 3.
    if (len <= Mathf::Epsilon) return Vector3(0.0f);
    return d / len * std::min(fMaxStep, len);
}

Color Math::StepToDesiredColor(const Color& cCurr, const Color& cDesired, float fMaxStep) {
    const Color d(cDesired.r - cCurr.r, cDesired.g - cCurr.g, cDesired.b - cCurr.b,
                  cDesired.a - cCurr.a);
    const float len = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    if (len < Mathf::Epsilon) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    if (len > fMaxStep) {
        // All four channels shrink alike, which keeps the direction: a difference of (0.6, 0.8, 0,
        // 0) with a limit of 0.5 becomes (0.3, 0.4, 0, 0).
        const float f = fMaxStep / len;
        return Color(d.r * f, d.g * f, d.b * f, d.a * f);
    }
    return d;
}

float Math::Random01() {
    return Random::Value();
}

float Math::MoveHandler(bool bIn, const Vector3& vOrgPos, const Vector3& vDisPos, Vector3& vOutPos,
                        float fSpeedFactor, float fTimer) {
    if (fTimer < 0.0f) {
        vOutPos = vOrgPos;
        return bIn ? 0.0f : 1.0f;
    }
    const float dist = glm::length(vDisPos - vOrgPos);
    // Guards the divisions by dist below.
    if (dist < 0.01f) {
        vOutPos = vDisPos;
        return 1.0f;
    }
    const Vector3 dir = (vDisPos - vOrgPos) / dist;
    // A tenth of the way per frame at factor 1: at 60 frames per second the speed is 6 dist per
    // second and an inward move arrives after 1/6 s.
    const float speed = dist * (0.1f / FrameTime()) * fSpeedFactor;
    if (bIn) {
        const float tArrive = dist / speed;
        if (fTimer <= tArrive) {
            vOutPos = vOrgPos + dir * speed * fTimer;
        } else {
            // Past the destination it wobbles along the way it came and settles in 2/3 s.
            const float e = fTimer - tArrive;
            // k falls from 2 by 3 per second. At k = 2 the sine is 0, so the wobble starts exactly
            // at vDisPos, and k itself fades it out there.
            const float k = std::max(0.0f, 2.0f + (-20.0f * e) * 0.15f);
            vOutPos =
                vDisPos + dir * dist * (k * 0.1f * 0.5f * std::sin((1.0f - 0.5f * k) * PIf * 3.5f));
        }
        // Measured from vOrgPos, so it exceeds 1 during an overshoot.
        return glm::length(vOrgPos - vOutPos) / dist;
    }
    // Out: a wind-back away from the destination for 0.1 s, then off toward it.
    const float c = Mathf::Clamp((fTimer - 0.1f) / 0.1f, -1.0f, 1.0f);
    // c goes from -1 at 0 s through 0 at 0.1 s to 1 at 0.2 s. At 6 dist per second and factor 1,
    // 0.05 s puts the point 0.15 dist behind its start.
    vOutPos = vOrgPos + dir * speed * fTimer * c * fSpeedFactor;
    // One frame can jump past vDisPos, so the test is which side the point is on, not how near it
    // is.
    if (glm::dot(vDisPos - vOutPos, dir) <= 0.0f) {
        vOutPos = vDisPos;
        return -1.0f;
    }
    return glm::length(vDisPos - vOutPos) / dist;
}

float Math::ScaleHandler2(bool bZoomOut, float /*fSpeedFactor*/, float fTimer, float scaleAmp) {
    if (bZoomOut && fTimer < 0.0f) return 0.0f;
    const float k = std::max(0.0f, 1.0f + (-20.0f * fTimer) * 0.15f);
    // At 0 s k is 1 and w is sin(2.75 pi), about 0.71, so with scaleAmp 1 the zoom-out wobble
    // begins near 0.29 and the other near 1.71.
    const float w = std::sin((1.0f - 0.5f * k) * PIf * 5.5f);
    return bZoomOut ? 1.0f - k * scaleAmp * w : 1.0f + k * scaleAmp * w;
}

float Math::ScaleHandler(bool bDown, float /*fSpeedFactor*/, float fTimer) {
    const float rate = 0.14142126f / FrameTime();
    // The change of 0.3 takes about 2.1 frames whatever their length: at 60 per second rate is
    // about 8.49 and tEnd about 0.035 s.
    const float tEnd = 0.3f / rate;
    if (fTimer <= tEnd) return bDown ? 1.0f - rate * fTimer : 0.7f + rate * fTimer;
    // k is 2 at tEnd, where w is 0, so the wobble joins the ramp at 0.7 or 1 without a jump and is
    // gone 2/3 s later.
    const float k = std::max(0.0f, 2.0f + (-20.0f * (fTimer - tEnd)) * 0.15f);
    const float w = std::sin((1.0f - 0.5f * k) * PIf * 5.5f);
    return bDown ? 0.7f * (1.0f - 0.1f * k * w) : 1.0f + 0.1f * k * w;
}

bool Math::LineSegmentsIntersection(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                    const Vector3& p4, Vector3& intersection) {
    intersection = Vector3(0.0f);
    auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
    const float rx = p2.x - p1.x, ry = p2.y - p1.y;
    const float sx = p4.x - p3.x, sy = p4.y - p3.y;
    const float den = cross(rx, ry, sx, sy);
    if (den == 0.0f) return false;  // parallel or collinear
    const float qx = p3.x - p1.x, qy = p3.y - p1.y;
    // u is the place along p3-p4 and t along p1-p2, each 0 to 1 inside its segment. For
    // (0,0)-(2,2) and (0,2)-(2,0) den is -8 and both are -4 / -8 = 0.5, so they cross at (1,1).
    const float u = cross(qx, qy, rx, ry) / den;
    const float t = cross(qx, qy, sx, sy) / den;
    if (u < 0.0f || u > 1.0f || t < 0.0f || t > 1.0f) return false;
    intersection = Vector3(p1.x + rx * t, p1.y + ry * t, 0.0f);
    return true;
}

}  // namespace Zev
