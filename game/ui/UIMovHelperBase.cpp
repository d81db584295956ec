/*
 * Slides a part between two local positions read once at creation, by smoothing a factor between 0
 * and 1 and placing the part accordingly.
 */
#include "game/ui/UIMovHelperBase.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

void UIMovHelperBase::OnCreate() {
    if (m_bSetUp) return;
    m_vOrgPosition = m_vOrgHidePosition = transform()->localPosition();
    // Only a direct child marks the hidden place; a deeper one belongs to something else.
    if (Transform* marker = transform()->Find("markerOut");
        marker && marker->parent() == transform())
        m_vOrgHidePosition = m_vOrgPosition + marker->localPosition();
    m_bSetUp = true;
}

void UIMovHelperBase::Step() {
    m_fTransitionFactor = Mathf::SmoothDamp(m_fTransitionFactor, m_bHide ? 0.0f : 1.0f, m_fVelocity,
                                            m_fSmoothDampTime, Time::deltaTime());
    const Vector3 shown = m_vOrgPosition;
    // At a factor of 0.25 the part stands three quarters of the way to hidden. HiddenPosition is
    // asked again on every step, so a subclass's answer may change during the slide.
    transform()->SetLocalPosition(shown +
                                  (HiddenPosition() - shown) * (1.0f - m_fTransitionFactor));
}

void UIMovHelperBase::ResetMe() {
    transform()->SetLocalPosition(HiddenPosition());
    m_fTransitionFactor = 0.0f;
}
