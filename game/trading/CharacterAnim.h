#pragma once
#include <string>

#include "engine/core/Component.h"

/// One character model standing at a collection bin. Until models have animators, the state it
/// was last sent to and its "Factor" are kept here.
class CharacterAnim : public Component {
public:
    /// The model is meant for the player's bin.
    bool m_isPlayer = false;
    /// The animator state last cross-faded to ("" before any).
    std::string m_state;
    /// The animator's "Factor" parameter.
    float m_factor = 0.0f;

    /// Sets "Factor" and cross-fades to a state.
    void Play(const std::string& state, float factor);
};
