#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;
class Component;

/// What a component learns about a contact after a physics step.
struct Collision {
    Ref<SceneObject> gameObject;  // the other object
    Ref<Component> collider;      // the other object's collider
    Vector3 point{0.0f};          // a contact point, world space
    Vector3 normal{0.0f};         // contact normal pointing toward this object
    Vector3 relativeVelocity{0.0f};
};
