/*
 * Drives the local scale from a timer through ScaleHandler2, starting at zero on each enabling.
 */
#include "game/ui/ZevScaleOnEnable.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "game/ui/ZevMath.h"

void ZevScaleOnEnable::OnCreate() {
    // Read at creation, before OnEnable sets the scale to zero.
    m_orgScale = transform()->localScale();
}

void ZevScaleOnEnable::OnEnable() {
    m_timer = m_delayTimer >= 0.0f ? -m_delayTimer : 0.0f;
    transform()->SetLocalScale(Vector3(0.0f));
}

void ZevScaleOnEnable::OnFrame() {
    transform()->SetLocalScale(
        m_orgScale * Zev::Math::ScaleHandler2(true, 2.0f, m_timer, m_scaleAmp) * m_factor);
    m_timer += Time::deltaTime();
}
