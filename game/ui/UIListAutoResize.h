#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RectTransform;

/// Sizes a list's content to its holder every frame: the holder's width less one item plus some
/// room, never narrower than a minimum.
class UIListAutoResize : public Component {
    DW_COMPONENT(UIListAutoResize, Component)
public:
    /// The rectangle whose width the list follows.
    Ref<RectTransform> m_holder;
    float m_fXMinSize = 450.0f;
    float m_fItemSize = 0.0f;
    float m_fExtra = 0.0f;

    void OnFrame() override;
};
