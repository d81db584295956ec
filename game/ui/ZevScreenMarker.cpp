/*
 * Turns the middle of a chosen screen edge into a world position and moves its object there, at
 * the start and again in each late frame, so it follows camera and screen size changes.
 */
#include "game/ui/ZevScreenMarker.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

Vector2 ZevScreenMarker::EdgePoint(Marker marker, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    switch (marker) {
        case Marker::Top:
            return Vector2(w * 0.5f, h);
        case Marker::Left:
            return Vector2(0.0f, h * 0.5f);
        case Marker::Bottom:
            return Vector2(w * 0.5f, 0.0f);
        case Marker::Right:
            return Vector2(w, h * 0.5f);
    }
    return Vector2(w * 0.5f, h * 0.5f);
}

void ZevScreenMarker::OnStart() {
    ZevMarker::OnStart();
    Place();
}

void ZevScreenMarker::OnLateFrame() {
    Place();
}

void ZevScreenMarker::Place() {
    const Camera* cam = Camera::main();
    // Without a main camera the last position stays.
    if (!cam) return;
    // A camera at z = -10 gives a distance of 10.
    m_zOffest = -cam->transform()->position().z;
    const Vector2 p = EdgePoint(m_marker, engine().screenWidth(), engine().screenHeight());
    m_pos = cam->ScreenToWorldPoint(Vector3(p, m_zOffest));
    transform()->SetPosition(m_pos);
}
