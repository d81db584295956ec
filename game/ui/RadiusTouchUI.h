#pragma once
#include "engine/core/Component.h"

class Canvas;
class Transform;

/// Touch margins of one graphic: a tap this far beside it still counts, with an inner border
/// and a priority that decide between graphics in reach. Margins are in the local units of the
/// graphic's rectangle.
class RadiusTouchUI : public Component {
    DW_COMPONENT(RadiusTouchUI, Component)
public:
    /// Which graphic wins when several are in reach.
    enum class Priority { Low = 0, Normal = 1, High = 2 };

    /// Use the four radii below instead of the raycaster's global margins.
    bool m_overloadGlobalTouchRadius = true;
    /// Margin left of the rectangle.
    float m_touchRadiusLeft = 35.0f;
    /// Margin above it.
    float m_touchRadiusTop = 35.0f;
    /// Margin right of it.
    float m_touchRadiusRight = 35.0f;
    /// Margin below it.
    float m_touchRadiusBottom = 35.0f;
    /// Grow the rectangle by the inner border too, in the tests that ask "is the finger on it".
    bool m_useInnerBorderOffset = false;
    /// Inner border left.
    float m_innerBorderOffsetLeft = 0.0f;
    /// Inner border top.
    float m_innerBorderOffsetTop = 0.0f;
    /// Inner border right.
    float m_innerBorderOffsetRight = 0.0f;
    /// Inner border bottom.
    float m_innerBorderOffsetBottom = 0.0f;
    /// Priority among graphics in reach.
    Priority m_priority = Priority::Normal;

    /// The canvas of the nearest ancestor that has one (the transform's own object does not
    /// count), or nullptr.
    static Canvas* FindCanvas(Transform* transform);
};
