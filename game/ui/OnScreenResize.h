#pragma once
#include "engine/core/Component.h"

/// Notices screen-size changes: on every immediate-mode pass, when the screen size differs from
/// the last one seen, it runs OnResize, which records the new size.
class OnScreenResize : public Component {
    DW_COMPONENT(OnScreenResize, Component)
public:
    int m_lastWidth = -1;
    int m_lastHeight = -1;

    void OnGui() override;
    /// Records the current size; derived classes act on it first.
    virtual void OnResize();
    /// Forgets the size seen, so the next pass counts as a change.
    void ResetMe() { m_lastWidth = m_lastHeight = -1; }
};
