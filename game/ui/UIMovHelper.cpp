/*
 * Slides a part between two local positions by a smoothed factor, where 1 is shown and 0 is
 * hidden.
 */
#include "game/ui/UIMovHelper.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

void UIMovHelper::OnCreate() {
    // Measuring again after the part has moved would take a position on the way as the shown one.
    if (m_bSetUp) return;
    m_vOrgPosition = m_vOrgHidePosition = transform()->localPosition();
    if (Transform* marker = transform()->Find("markerOut")) {
        if (marker->parent() == transform())
            m_vOrgHidePosition = m_vOrgPosition + marker->localPosition();
    }
    m_bSetUp = true;
}

void UIMovHelper::OnUpdate() {
    // The velocity carries over between steps, so reversing the target midway turns the motion
    // smoothly.
    m_fTransitionFactor = Mathf::SmoothDamp(m_fTransitionFactor, m_bHide ? 0.0f : 1.0f, m_fVelocity,
                                            m_fSmoothDampTime, Time::deltaTime());
    const Vector3 shown = m_vOrgPosition;
    transform()->SetLocalPosition(shown +
                                  (HiddenPosition() - shown) * (1.0f - m_fTransitionFactor));
}

void UIMovHelper::ResetMe() {
    // Jumps to the hidden place; the factor must match, or the next step would start from
    // elsewhere.
    transform()->SetLocalPosition(HiddenPosition());
    m_fTransitionFactor = 0.0f;
}
