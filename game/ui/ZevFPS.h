#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;

/// A frame-rate readout for testers: off unless its object is switched on, then it shows the
/// rounded-up frames per second of the real frame time, smoothed by a tenth per frame.
class ZevFPS : public Component {
    DW_COMPONENT(ZevFPS, Component)
public:
    Ref<Text> fpsText;

    /// The smoothed frame time in seconds.
    float smoothedDeltaTime() const { return m_deltaTime; }

    void OnCreate() override;
    void OnFrame() override;

private:
    float m_deltaTime = 0.0f;
};
