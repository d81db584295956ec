/*
 * Scales a list item once at creation and counts, frame by frame, how long it has been current.
 */
#include "game/ui/UISnapItem.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

void UISnapItem::OnCreate() {
    PreSet::OnCreate();
    m_baseScale = transform()->localScale();
    if (m_scaleFactor != 1.0f) transform()->SetLocalScale(m_baseScale * m_scaleFactor);
}

void UISnapItem::OnFrame() {
    m_timeSinceSelected = m_isCurrItem ? m_timeSinceSelected + Time::deltaTime() : 0.0f;
}
