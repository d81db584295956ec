#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

/// Scalar helpers with the platform's conventions (clamped lerp, halves to even).
namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

/// Clamps v into [lo, hi].
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Clamps an integer into [lo, hi].
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Clamps v into [0, 1].
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
/// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// Linear interpolation without clamping.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
/// Rounds to the nearest integer, halves to the even neighbour.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
/// Rounds to the nearest integral float, halves to the even neighbour.
inline float Round(float v) {
    return std::nearbyint(v);
}
/// Largest integer not above v.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
/// Smallest integer not below v.
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
/// Whether two floats are equal within a relative tolerance.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
/// Sign as +1 or -1 (0 counts as positive).
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
/// Moves current toward target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
/// Folds an angle in degrees into (-180, 180].
inline float WrapAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
/// Repeats t into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Ping-pongs t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
/// Critically damped smoothing toward a target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// SmoothDamp without a speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, INFINITY, deltaTime);
}
/// Critically damped smoothing of a vector; the speed limit clamps the length of the change.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);
/// Vector SmoothDamp without a speed limit.
inline Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                          float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, INFINITY, deltaTime);
}
}  // namespace Mathf
