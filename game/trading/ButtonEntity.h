#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"
#include "game/trading/CharacterEntity.h"

class ButtonHandler;
class MeshRenderer;
class Transform;

/// One physical trade button on a trader's side of the desk. While selected it is pushed in,
/// its cap glows and a ring shows round it, so the choice reads from above.
class ButtonEntity : public Component, public Needs::Declarer {
    DW_COMPONENT(ButtonEntity, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_holder, "m_holder");
        needs.Need(m_cap, "m_cap");
        needs.Need(m_ring, "m_ring");
        // m_buttonHandler is not the builder's: its ButtonHandler sets it when created.
    }
    /// Reach of the hit test in x and y (half of it counts).
    static constexpr float BUTTON_X_RADIUS = 0.725f;
    static constexpr float BUTTON_Y_RADIUS = 0.725f;

    /// Which button this is.
    CharacterEntity::Button m_buttonType = CharacterEntity::Button::NONE;
    /// The moving part, pushed in while selected.
    Ref<Transform> m_holder;
    /// The handler that owns the button.
    Ref<ButtonHandler> m_buttonHandler;
    /// The button is the selected one.
    bool m_isSelected = false;
    /// The holder's local position on creation.
    Vector3 m_lpOrg{0.0f};
    /// The cap's drawing, glowing while selected (none: nothing to light).
    Ref<MeshRenderer> m_cap;
    /// The cap's resting colour.
    Color m_capColour = Color::White();
    /// The ring round the button, shown while selected (none: no ring).
    Ref<Transform> m_ring;

    void OnCreate() override;
    /// A touch on the button's own collider presses it.
    void OnTouchDown() override;

    /// Pushes the button in (only on a change).
    void SetSelect();
    /// Lets the button out (only on a change).
    void UnSelect();
    /// The pointer, carried onto the button's plane, lies within half the radii in x and y.
    bool CheckMouseDown() const;
    /// Distance from the button to the pointer carried onto its plane.
    float GetDistanceFromMouseWP() const;
    /// Reports the click to the handler (the hand's press ends with it).
    void ClickMyself();
    /// The handler's trader, or none.
    CharacterEntity* GetCharacterOwned() const;

    /// The cap's colour while selected: its resting colour brightened.
    Color LitColour() const;

private:
    void ShowSelected(bool selected);
    Routine Move(Vector3 target);
    Vector3 MouseOnPlane() const;
    RoutineHandle m_motion;
};
