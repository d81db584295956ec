/*
 * Computes a fading scale wobble that widens x as much as it shrinks y.
 */
#include "game/ui/ZevShake.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"

void ZevShake::Shake(float lvl) {
    m_timer = 0.0f;
    m_magnitube = SHAKE_MAGNITUBE;
    m_lvlFactor = lvl;
}

Vector3 ZevShake::OnUpdate() {
    if (m_magnitube <= 0.0f) return Vector3(1.0f);
    const float dt = Time::deltaTime();
    m_timer += dt;
    m_magnitube -= SHAKE_MAGNITUBE_LOSS * dt;
    const float s = std::sin(m_timer * Mathf::PI * 2.0f / SHAKE_PERIOD);
    // At strength 1 and 0.15 seconds, s is 1 and the magnitude 0.425, so d is 0.17.
    const float d = 0.2f * (2.0f * s * s * m_lvlFactor * m_magnitube);
    return Vector3(1.0f + d, 1.0f - d, 1.0f);
}
