#include "game/trading/CharacterAnim.h"

void CharacterAnim::Play(const std::string& state, float factor) {
    m_factor = factor;
    m_state = state;
}
