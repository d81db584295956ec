#pragma once
#include "engine/core/Math.h"

class Collider;
class Rigidbody;
class SceneObject;

/// Where a ray met a collider. The pointers are valid for the frame the ray was cast in.
struct RaycastHit {
    Collider* collider = nullptr;       // the collider hit
    Rigidbody* rigidbody = nullptr;     // the body it moves with, or nullptr for a static one
    SceneObject* gameObject = nullptr;  // the collider's object
    Vector3 point{0.0f};                // world point of the hit
    Vector3 normal{0.0f};               // surface normal there, facing the ray
    float distance = 0.0f;              // from the ray's origin to the point
};
