#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RaycastResult.h"

/// The state of the pointer as the event system hands it to handlers.
struct PointerEventData {
    /// Current screen position (pixels, origin bottom-left).
    Vector2 position{0.0f};
    /// Movement since the last frame.
    Vector2 delta{0.0f};
    /// Where the pointer went down.
    Vector2 pressPosition{0.0f};
    /// What the pointer is over now.
    RaycastResult pointerCurrentRaycast;
    /// What the pointer was over when it went down.
    RaycastResult pointerPressRaycast;
    /// The object that took the press (its down handler, or else its click handler).
    Ref<SceneObject> pointerPress;
    /// The object actually hit at the press.
    Ref<SceneObject> rawPointerPress;
    /// The object that takes the drag.
    Ref<SceneObject> pointerDrag;
    /// A release over the pressed object still counts as a click.
    bool eligibleForClick = false;
    /// A drag is running.
    bool dragging = false;
    /// Drags start only after the pointer moved the event system's threshold.
    bool useDragThreshold = true;
    /// Number of clicks (1 for a single click).
    int clickCount = 0;
    /// Set by a handler that consumed the event.
    bool used = false;

    /// Marks the event as consumed.
    void Use() { used = true; }
    /// Whether the pointer moved this frame.
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};
