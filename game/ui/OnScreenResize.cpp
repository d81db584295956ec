/*
 * Polls the screen size against the stored pair; an OnResize override that skips this base version
 * runs again on every pass.
 */
#include "game/ui/OnScreenResize.h"

#include "engine/core/Engine.h"

void OnScreenResize::OnGui() {
    if (engine().screenWidth() != m_lastWidth || engine().screenHeight() != m_lastHeight)
        OnResize();
}

void OnScreenResize::OnResize() {
    m_lastWidth = engine().screenWidth();
    m_lastHeight = engine().screenHeight();
}
