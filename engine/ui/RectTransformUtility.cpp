#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace RectTransformUtility {

namespace {
// The line of sight through a screen point: a camera ray, or straight along +z in screen space.
void SightLine(Vector2 screenPoint, const Camera* cam, Vector3& origin, Vector3& dir) {
    if (cam) {
        const Ray ray = cam->ScreenPointToRay(screenPoint);
        origin = ray.origin;
        dir = ray.direction;
    } else {
        origin = Vector3(screenPoint, 0.0f);
        dir = Vector3(0.0f, 0.0f, 1.0f);
    }
}
}  // namespace

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                        const Camera* cam, Vector2& localPoint) {
    Vector3 origin, dir;
    SightLine(screenPoint, cam, origin, dir);
    // Meet the plane z = 0 in the rectangle's own space: one matrix inverse per test.
    const Matrix4 toLocal = glm::inverse(rt.localToWorldMatrix());
    const Vector3 o(toLocal * Vector4(origin, 1.0f));
    const Vector3 d(toLocal * Vector4(dir, 0.0f));
    if (std::fabs(d.z) <= 1e-6f * glm::length(d))
        return false;  // the plane runs along the line of sight
    const float t = -o.z / d.z;
    if (cam && t < 0.0f) return false;  // behind the camera; screen space has no "behind"
    localPoint = Vector2(o + d * t);
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                        const Camera* cam, Vector3& worldPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, cam, local)) return false;
    worldPoint = rt.TransformPoint(Vector3(local, 0.0f));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rt, const Rect& localRect,
                                  Vector2 screenPoint, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, cam, local)) return false;
    return localRect.Contains(local);
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint, const Camera* cam) {
    return RectangleContainsScreenPoint(rt, rt.rect(), screenPoint, cam);
}

Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    return cam ? Vector2(cam->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

Rect ScreenBounds(const RectTransform& rt, const Rect& localRect, const Camera* cam) {
    const auto corners = rt.WorldCornersOf(localRect);
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector3& c : corners) {
        const Vector2 s = WorldToScreenPoint(cam, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace RectTransformUtility
