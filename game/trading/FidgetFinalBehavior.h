#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;

/// A toy's end-of-round animation: the toy cross-fades its animator to "ACTION" when the round
/// closes.
class FidgetFinalBehavior : public Component {
    DW_COMPONENT(FidgetFinalBehavior, Component)
public:
    /// The toy model's animator (taken from the same object when unset).
    Ref<Animator> m_animator;

    void OnCreate() override;
};
