#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;

/// The burst a reel cell shows when the reel comes to rest on it: the toy's picture grows to
/// four and a half times its size while it fades, then the glow switches itself off (about
/// 0.57 s). Activating its object starts it again.
class UnlockItemGlow : public Component {
    DW_COMPONENT(UnlockItemGlow, Component)
public:
    /// The picture that bursts (taken from its own object).
    Ref<Image> m_image;
    /// Burst time, 1.75 per second; the burst ends at 1.
    float m_timer = 0.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};
