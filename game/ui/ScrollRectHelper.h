#pragma once
#include "engine/core/Component.h"

/// Logs a scroll list's drag phases, for tracing touch trouble on a device. The list's events
/// call these; it takes no pointer events itself, so it never captures a drag from the list.
class ScrollRectHelper : public Component {
    DW_COMPONENT(ScrollRectHelper, Component)
public:
    void BeginDrag();
    void Drag();
    void EndDrag();
};
