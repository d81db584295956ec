/*
 * Turns the object from 90 degrees about x to flat as a timer runs from 0 to 1.
 */
#include "game/ui/ZevRotateOnEnable.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

void ZevRotateOnEnable::OnEnable() {
    m_timer = -m_delayTimer;
    transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    transform()->SetLocalScale(Vector3(0.0f));
}

void ZevRotateOnEnable::OnFrame() {
    const float c = Mathf::Clamp01(m_timer);
    transform()->SetLocalEulerAngles(Vector3(90.0f * (1.0f - c), 0.0f, 0.0f));
    // Invisible until the delay is over, so the edge-on start never flashes.
    if (m_timer >= 0.01f) transform()->SetLocalScale(Vector3(1.0f));
    // The timer gains 2.5 a second at speed 1, so the turn takes 0.4 seconds.
    m_timer += Time::deltaTime() * m_speedFactor * 2.5f;
}
