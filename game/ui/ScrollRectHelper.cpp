/*
 * Writes one log line per drag phase and changes no scroll state.
 */
#include "game/ui/ScrollRectHelper.h"

#include "engine/core/Debug.h"

void ScrollRectHelper::BeginDrag() {
    Debug::Log("BeginDrag");
}

void ScrollRectHelper::Drag() {
    Debug::Log("Drag");
}

void ScrollRectHelper::EndDrag() {
    Debug::Log("EndDrag");
}
