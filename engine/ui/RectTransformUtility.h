#pragma once
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

class Camera;
class RectTransform;

/// Screen-point maths of user-interface rectangles. Without a camera, world space is screen
/// space (pixels, origin bottom-left), as on a screen-overlay canvas.
namespace RectTransformUtility {
/// Where the line of sight through a screen point meets the rectangle's plane, in world space;
/// false when it runs parallel to the plane (or, through a camera, meets it behind the camera).
bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                        const Camera* cam, Vector3& worldPoint);
/// The same point in the rectangle's local space.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                        const Camera* cam, Vector2& localPoint);
/// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint, const Camera* cam);
/// Whether the screen point falls inside a rectangle given in rt's local space.
bool RectangleContainsScreenPoint(const RectTransform& rt, const Rect& localRect,
                                  Vector2 screenPoint, const Camera* cam);
/// A world point as a screen point (its x and y without a camera).
Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
/// The screen-space bounds of a local rectangle of rt.
Rect ScreenBounds(const RectTransform& rt, const Rect& localRect, const Camera* cam);
}  // namespace RectTransformUtility
