#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class Animator;
class ButtonEntity;
class FidgetObj;
class Transform;

/// A trader's animated hand: it follows a toy while carrying it, takes away a toy that did not
/// land, and travels to a button to press it. It holds a toy from the trader's side, the palm
/// just short of the toy's near edge and a little behind it, so even a small toy shows whole
/// ahead of the fingers.
class HandHandler : public Component, public Needs::Declarer {
    DW_COMPONENT(HandHandler, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_holder, "m_holder");
        needs.Need(m_animator, "m_animator");
    }
    /// Seconds before the hand starts to retreat.
    static constexpr float DELAY_TIMER = 0.35f;
    /// Local y where the hand rests hidden on the authored screen shape (see RestY).
    static constexpr float HIDDEN_Y = -2.5f;
    /// From a carried toy's near edge (along the hand's own -y) to the hand's root: the palm's
    /// top edge then lies at that edge and the fingertips reach just over it.
    static constexpr float HOLD_REACH = 0.5f;
    /// How far behind the toy (away from the camera) the hand's root is held.
    static constexpr float HOLD_DEPTH = 0.1f;

    /// The hand's root.
    Ref<Transform> m_holder;
    /// The hand model's animator, with the states "PICK", "DROP", "IDLE" and "PRESS".
    Ref<Animator> m_animator;
    /// What the hand follows or approaches; none when idle.
    Ref<Transform> m_target;
    /// Seconds of the retreat.
    float m_stateTime = 0.0f;
    /// A toy the hand takes away, or none.
    Ref<FidgetObj> m_destroyFidget;

    /// Hides the hand at its resting place.
    void OnCreate() override;
    /// The retreat, while the hand has nothing to do.
    void OnFrame() override;

    /// The hand picks a toy up and follows it.
    void PickUp(Transform* fidgetTM);
    /// The hand lets go; a toy that did not land is taken away.
    void DropDown(FidgetObj* fidgetObj);
    /// The hand travels to a button and presses it; ignored while it has a target.
    void ClickButton(ButtonEntity* buttonEntity);
    /// Whether the hand is carrying or pressing.
    bool IsBusy() const { return static_cast<bool>(m_target); }
    /// From a toy's position to where the hand holds it, for a toy of this half size in world
    /// x and y.
    Vector3 HoldOffset(Vector2 halfFootprint) const;
    /// Local y where the hand rests hidden: HIDDEN_Y, moved out by as much as the fitted framing
    /// shows past the authored shape's at the trader's edge of the screen, so that the hand still
    /// comes in from outside the view and leaves it before it hides.
    float RestY() const;

private:
    Routine Follow();
    Routine Press(Ref<ButtonEntity> button, bool waitFrame);
    void ShowHolder(bool on);
    void CrossFade(const char* state);
    void DestroyTakenToy();
    void PlaceAtRest();
    RoutineHandle m_follow;
    /// The offset the hand last held its toy at; a toy taken away keeps it.
    Vector3 m_holdOffset{0.0f};
};
