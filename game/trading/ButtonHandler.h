#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/CharacterEntity.h"

class ButtonEntity;
class Transform;

/// A trader's three trade buttons: which one is selected, the player's touch hit test, and
/// presses made by the trader's hand. A player's press that changes nothing says why in a
/// floating hint.
class ButtonHandler : public Component {
    DW_COMPONENT(ButtonHandler, Component)
public:
    /// The hint for a button touched before anything is offered.
    static constexpr const char* HINT_NO_TOY = "Put a toy on the desk first";
    /// The hint for accepting while the other trader asks for more.
    static constexpr const char* HINT_WANT_MORE = "They want more";

    /// The trader's buttons.
    std::vector<Ref<ButtonEntity>> m_buttons;
    /// The selected button, or none.
    Ref<ButtonEntity> m_currButton;
    /// The trader.
    Ref<CharacterEntity> m_owned;
    /// The hit test of the current touch has run.
    bool m_buttonChecked = false;
    /// Its result.
    bool m_buttonClicked = false;

    /// Binds the handler and each of its buttons to a trader.
    void SetOwned(CharacterEntity* owned);
    /// Moves the handler under a marker, with zero local pose and unit scale.
    void SetUp(Transform* marker);
    /// The selected button's type, NONE when none.
    CharacterEntity::Button GetCurrButton() const;
    /// The first button of a type, or none.
    ButtonEntity* GetButton(CharacterEntity::Button button) const;
    /// The trader's hand presses the button of that type.
    void PressButton(CharacterEntity::Button b);
    /// A button clicked: it becomes the selected one and the round director is told.
    void OnButtonClicked(ButtonEntity* buttonEntity);
    /// The player's touch hit test; the first run in a touch decides.
    bool CheckButton();
    /// Re-arms the hit test for the next touch.
    void ResetButtonCheck();
    /// No selected button.
    void ResetMe();
    /// Shows a short hint on a dark pill over the desk: over the trader's own half, or on the
    /// centre line when toys lie on it (nothing without the floating texts).
    void ShowHint(const std::string& text, bool overToys) const;
    /// Presses V.
    void Accept() { PressButton(CharacterEntity::Button::V); }
    /// Presses PLUS.
    void More() { PressButton(CharacterEntity::Button::PLUS); }
    /// Presses X.
    void Cancel() { PressButton(CharacterEntity::Button::X); }
};
