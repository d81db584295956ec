#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;

/// One character model standing at a collection bin, with its animator (states "WALK", "IDLE",
/// "WIN", "LOSE", "CANCEL" and the float parameter "Factor").
class CharacterAnim : public Component {
    DW_COMPONENT(CharacterAnim, Component)
public:
    /// The model's animator (taken from the same object when unset).
    Ref<Animator> m_animator;
    /// The model is meant for the player's bin.
    bool m_isPlayer = false;

    void OnCreate() override;
    /// Sets "Factor" and cross-fades to a state over 0.1 s.
    void Play(const std::string& state, float factor);
    /// The animator's current state ("" without an animator or before any).
    std::string GetState() const;
};
