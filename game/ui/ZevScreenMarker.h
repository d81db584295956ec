#pragma once
#include "engine/core/Math.h"
#include "game/ui/ZevMarker.h"

/// A marker that stays at the middle of one screen edge, at the main camera's distance from the
/// world's z = 0 plane, so world objects can be sent towards the screen's edges on any aspect.
class ZevScreenMarker : public ZevMarker {
    DW_COMPONENT(ZevScreenMarker, ZevMarker)
public:
    enum class Marker : int { Top = 0, Left = 1, Bottom = 2, Right = 3 };

    Marker m_marker = Marker::Top;
    /// The distance in front of the camera: minus the camera's z, taken each time it places.
    float m_zOffest = 10.0f;

    /// Where it placed itself last.
    Vector3 GetPos() const { return m_pos; }
    /// The screen point (pixels, bottom-left origin) at the middle of an edge.
    static Vector2 EdgePoint(Marker marker, int width, int height);

    void OnStart() override;
    void OnLateFrame() override;

private:
    void Place();

    Vector3 m_pos{0.0f};
};
