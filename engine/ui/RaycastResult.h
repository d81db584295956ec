#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class BaseRaycaster;

/// One hit of a pointer on something a raycaster can see.
struct RaycastResult {
    /// The object hit.
    Ref<SceneObject> gameObject;
    /// The raycaster that found it.
    BaseRaycaster* module = nullptr;
    /// Distance from the camera (0 on screen-overlay canvases).
    float distance = 0.0f;
    /// Number of results in the list before this one when it was added.
    float index = 0.0f;
    /// Drawing order of the graphic hit.
    int depth = 0;
    /// Sorting layer of the canvas (one layer in this engine: 0).
    int sortingLayer = 0;
    /// Sorting order of the canvas.
    int sortingOrder = 0;
    /// Where the hit lies in world space.
    Vector3 worldPosition{0.0f};
    /// The surface's normal there.
    Vector3 worldNormal{0.0f};
    /// The pointer's screen position.
    Vector2 screenPosition{0.0f};

    /// Whether it hit something.
    bool isValid() const { return module != nullptr && gameObject; }
    /// Forgets the hit.
    void Clear() { *this = RaycastResult(); }
};
