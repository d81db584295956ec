#include "game/trading/PBCameraView.h"

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

void PBCameraView::OnCreate() {
    if (m_camera) {
        m_orgView.Name = "Org";
        m_orgView.LocalPos = m_camera->localPosition();
        m_orgView.LocalAngle = m_camera->localEulerAngles();
    }
    m_view = m_homeView;
}

void PBCameraView::Home() {
    m_view = m_homeView;
    if (!m_camera) return;
    m_camera->SetLocalEulerAngles(m_homeView.LocalAngle);
    m_camera->SetLocalPosition(m_homeView.LocalPos + Vector3(0.0f, 0.0f, 2.0f));
}

void PBCameraView::SetView(const CameraView& view) {
    if (m_camera) {
        m_camera->SetLocalPosition(view.LocalPos);
        m_camera->SetLocalEulerAngles(view.LocalAngle);
    }
    m_view.SpeedFactor = view.SpeedFactor;
    m_timer = 1.25f;
}

void PBCameraView::OnLateFrame() {
    if (!m_camera) return;
    if (m_timer > 0.0f) {
        m_timer -= Time::deltaTime();
        return;
    }
    const float dt = Time::deltaTime();
    const float speed = m_view.SpeedFactor > 0.0f ? m_view.SpeedFactor : 1.0f;
    m_camera->SetLocalPosition(
        Mathf::SmoothDamp(m_camera->localPosition(), m_view.LocalPos, m_vel, 0.15f / speed, dt));
    // Angles glide in (-180, 180] so a turn never goes the long way round through 360.
    const Vector3 angle =
        Mathf::SmoothDamp(GetNegativeAngle(m_camera->localEulerAngles()),
                          GetNegativeAngle(m_view.LocalAngle), m_rotVel, 0.25f / speed, dt);
    m_camera->SetLocalEulerAngles(angle);
}

bool PBCameraView::IsMoveDone() const {
    if (!m_camera) return true;
    return glm::length(m_camera->localPosition() - m_view.LocalPos) <= 0.1f;
}

bool PBCameraView::IsRotateDone() const {
    if (!m_camera) return true;
    const Vector3 d =
        GetNegativeAngle(m_camera->localEulerAngles()) - GetNegativeAngle(m_view.LocalAngle);
    return glm::length(d) < 25.0f;
}

Vector3 PBCameraView::GetNegativeAngle(const Vector3& angles) {
    Vector3 a = angles;
    for (int i = 0; i < 3; ++i) a[i] = Mathf::WrapAngle(a[i]);
    return a;
}
