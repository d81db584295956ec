#include "game/ui/CombineEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void CombineEffect::Play(const Vector3& pos, Transform* followObj) {
    if (m_isPlaying) return;
    m_followObj = followObj;
    m_offsetPos = pos;
    transform()->SetPosition(followObj ? followObj->position() + pos : pos);
    Begin();
}

void CombineEffect::Play() {
    if (m_isPlaying) return;
    m_followObj.reset();
    m_offsetPos = Vector3(0.0f);
    Begin();
}

void CombineEffect::Begin() {
    gameObject()->SetActive(true);
    m_isPlaying = true;
    m_timer = 0.0f;
}

void CombineEffect::Stop(bool reset) {
    if (!m_isPlaying && !reset) return;
    m_isPlaying = false;
}

void CombineEffect::ResetMe() {
    m_isPlaying = false;
    m_followObj.reset();
    gameObject()->SetActive(false);
}

void CombineEffect::OnFrame() {
    // Stopped or run out: nothing plays any more, so the effect goes away.
    if (m_isPlaying) m_timer += Time::deltaTime();
    if (!m_isPlaying || m_timer >= m_duration) {
        ResetMe();
        return;
    }
    if (m_followObj) transform()->SetPosition(m_followObj->position() + m_offsetPos);
}
