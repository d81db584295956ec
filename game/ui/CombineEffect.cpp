#include "game/ui/CombineEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

bool CombineEffect::OnValidate() {
    if (!ZevOnValidate::OnValidate()) return false;
    GatherParticles();
    return true;
}

void CombineEffect::OnCreate() {
    if (m_particles.empty()) OnValidate();
}

void CombineEffect::GatherParticles() {
    m_particles.clear();
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        m_particles.emplace_back(ps);
}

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
    // An effect made outside a creation batch had no children yet when it was created.
    if (m_particles.empty()) GatherParticles();
    gameObject()->SetActive(true);
    m_isPlaying = true;
    m_timer = 0.0f;
    for (const auto& ps : m_particles)
        if (ps) ps->Play(false);
}

void CombineEffect::Stop(bool reset) {
    if (!m_isPlaying && !reset) return;
    m_isPlaying = false;
    for (const auto& ps : m_particles)
        if (ps) ps->Stop(false);
}

void CombineEffect::ResetMe() {
    m_isPlaying = false;
    m_followObj.reset();
    for (const auto& ps : m_particles)
        if (ps) ps->Stop(false, true);
    gameObject()->SetActive(false);
}

bool CombineEffect::AnyParticlePlaying() const {
    bool any = false;
    for (const auto& ps : m_particles)
        if (ps) {
            any = true;
            if (ps->isPlaying()) return true;
        }
    // Without particle systems the play simply lasts its duration.
    return !any && m_isPlaying && m_timer < m_duration;
}

void CombineEffect::OnFrame() {
    // Real time: the pop-ins of a paused screen play effects too, and a plain picture has no
    // clock of its own to stand still with the game.
    m_timer += Time::unscaledDeltaTime();
    if (!AnyParticlePlaying()) {
        ResetMe();
        return;
    }
    if (m_followObj) transform()->SetPosition(m_followObj->position() + m_offsetPos);
}
