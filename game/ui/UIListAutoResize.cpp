/*
 * Recomputes its own width each frame and keeps its height; without a holder the size stays as it
 * was.
 */
#include "game/ui/UIListAutoResize.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void UIListAutoResize::OnFrame() {
    auto* own = Component::As<RectTransform>(transform());
    if (!own || !m_holder) return;
    const float width = std::max(m_fXMinSize, m_holder->rect().width - m_fItemSize + m_fExtra);
    own->SetSizeDelta(Vector2(width, own->sizeDelta().y));
}
