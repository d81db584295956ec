/*
 * Passes named states to the model's animator and reads the current one back, doing nothing
 * without an animator.
 */
#include "game/trading/CharacterAnim.h"

#include "engine/render/Animator.h"

void CharacterAnim::OnCreate() {
    if (!m_animator) m_animator = GetComponent<Animator>();
}

void CharacterAnim::Play(const std::string& state, float factor) {
    // Looked up again because Play may come before OnCreate.
    if (!m_animator) m_animator = GetComponent<Animator>();
    if (!m_animator) return;
    m_animator->SetFloat("Factor", factor);
    m_animator->CrossFade(state, 0.1f);
}

std::string CharacterAnim::GetState() const {
    return m_animator ? m_animator->currentStateName() : std::string();
}
