/*
 * Slides a part between its creation position and a hidden one, advancing itself every frame;
 * without a marker both are equal and the part stays put.
 */
#include "game/ui/UIMovHelper2.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

void UIMovHelper2::OnCreate() {
    if (m_bSetUp) return;
    m_vOrgPosition = m_vOrgHidePosition = transform()->localPosition();
    // Only a direct child marks the hidden place; a deeper one belongs to something else.
    if (Transform* marker = transform()->Find("markerOut");
        marker && marker->parent() == transform())
        m_vOrgHidePosition = m_vOrgPosition + marker->localPosition();
    m_bSetUp = true;
}

void UIMovHelper2::OnFrame() {
    m_fTransitionFactor = Mathf::SmoothDamp(m_fTransitionFactor, m_bHide ? 0.0f : 1.0f, m_fVelocity,
                                            m_fSmoothDampTime, Time::deltaTime());
    // In that example a factor of 0.5 places it at -50.
    transform()->SetLocalPosition(m_vOrgPosition + (m_vOrgHidePosition - m_vOrgPosition) *
                                                       (1.0f - m_fTransitionFactor));
}

void UIMovHelper2::ResetMe() {
    transform()->SetLocalPosition(m_vOrgHidePosition);
    // Keeps the factor in step with the jump, so showing starts from the hidden place.
    m_fTransitionFactor = 0.0f;
}
