#pragma once
#include "engine/core/Math.h"
#include "game/ui/PreSet.h"

/// An item of a snapping scroll list: its id, an optional size change at creation, and how
/// long it has been the list's current item.
class UISnapItem : public PreSet {
    DW_COMPONENT(UISnapItem, PreSet)
public:
    int m_nID = -1;
    /// Multiplies the creation scale (1 leaves the scale alone).
    float m_scaleFactor = 1.0f;
    /// Set by the list while this is the item in the middle.
    bool m_isCurrItem = false;

    /// Seconds of game time since it became current; 0 while it is not.
    float GetTimeSinceSelected() const { return m_timeSinceSelected; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Vector3 m_baseScale{1.0f};
    float m_timeSinceSelected = 0.0f;
};
