#pragma once
#include <functional>

#include "engine/core/Component.h"

/// The refusal wobble of a button whose action cannot run (no video loaded, too few stars):
/// four and a half swings about z that die away within a second, with a failure haptic pulse.
/// It rests disabled and is started on demand.
class BuyButtonBehavior : public Component {
    DW_COMPONENT(BuyButtonBehavior, Component)
public:
    /// Seconds since the wobble began; starts past the end, so an enabled one rests at once.
    float m_timer = 10.0f;

    /// Enables the component, restarts the wobble and plays the failure pulse.
    void StartBehaviour();
    /// StartBehaviour as a callback to hand on; it does nothing once this is gone.
    std::function<void()> Starter();
    void OnFrame() override;
};
