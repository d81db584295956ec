#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterAnim;
class CharacterEntity;

/// The character at a collection bin: one model chosen for the bin's trader, and its animations.
class CharacterAnimHandler : public Component {
    DW_COMPONENT(CharacterAnimHandler, Component)
public:
    /// Every model among the children, inactive ones too.
    std::vector<Ref<CharacterAnim>> m_characters;
    /// The chosen model, or none.
    Ref<CharacterAnim> m_character;
    /// The trader is the player (the end-camera facing depends on it).
    bool m_isPlayer = false;

    /// Gathers the models below.
    void OnCreate() override;

    /// Hides every model and shows one meant for this trader, chosen at random.
    void SetUp(const CharacterEntity* characterEntity);
    /// The character walks in with the bin.
    void Walk();
    /// The character stands at the bin.
    void Idle();
    /// The outcome reactions; each turns the character to face the end camera.
    void Win();
    void Lose();
    void Cancel();
    /// The chosen model's current state ("" without a model).
    std::string GetState() const;

private:
    bool Play(const char* state);
    void Gather();
    void FaceEndCamera();
};
