/*
 * Slides an object from its offset to its resting place. OnEnable rewinds the delay and the
 * progress. OnFrame holds m_factor until m_timer reaches 0, then eases it, and position and alpha
 * both follow from it.
 */
#include "game/ui/ZevMovOnEnable.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

void ZevMovOnEnable::OnEnable() {
    // The first enabling fixes the resting place, so a later one never rests at an offset.
    if (m_firstTime) {
        m_firstTime = false;
        m_orgPos = transform()->localPosition();
    }
    m_timer = -m_delayTimer;
    transform()->SetLocalPosition(m_orgPos + m_offsetOut);
    m_desiredFactor = 1.0f;
    m_factor = 0.0f;
    if (m_fade) m_fade->alpha = 0.0f;
}

void ZevMovOnEnable::OnFrame() {
    const float dt = Time::deltaTime();
    if (m_timer >= 0.0f)
        m_factor = Mathf::SmoothDamp(m_factor, m_desiredFactor, m_factorVel, m_speedFactor, dt);
    transform()->SetLocalPosition(m_orgPos + m_offsetOut * (1.0f - m_factor));
    if (m_fade) m_fade->alpha = Mathf::Clamp01(m_factor);
    // At speed 1 the timer gains 2.5 a second, so a delay of 1 lasts 0.4 s.
    m_timer += dt * m_speedFactor * 2.5f;
}
