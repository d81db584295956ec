#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A ray in world space.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    /// The point at distance d along the ray.
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

/// A perspective view of the scene. World axes: x right, y up, z forward (left-handed, as the
/// content is authored); screen points are pixels from the bottom-left with z the distance in
/// front of the camera.
class Camera : public Component {
    DW_COMPONENT(Camera, Component)
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Near clip distance.
    float nearClipPlane = 0.3f;
    /// Far clip distance.
    float farClipPlane = 1000.0f;
    /// Background colour the frame is cleared to.
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    /// Cameras draw in increasing depth.
    float depth = 0.0f;
    /// Width over height, from the screen size.
    float aspect() const;
    /// The enabled camera tagged "MainCamera" (or the first enabled camera), or nullptr.
    static Camera* main();

    /// World to camera space (camera looks down +z, y up).
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to clip space.
    Matrix4 projectionMatrix() const;
    /// A world point to a screen point (pixels, z = distance in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    /// A world point to a viewport point (0..1, z = distance in front of the camera).
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    /// A screen point (z = distance) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& p) const;
    /// A viewport point (z = distance) to a world point.
    Vector3 ViewportToWorldPoint(const Vector3& v) const;
    /// The ray from the camera through a screen point.
    Ray ScreenPointToRay(const Vector2& p) const;

    /// Joins the enabled cameras main() picks from.
    void OnEnable() override;
    /// Leaves them.
    void OnDisable() override;

private:
    int PixelWidth() const;
    int PixelHeight() const;
};
