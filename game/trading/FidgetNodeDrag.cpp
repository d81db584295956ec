#include "game/trading/FidgetNodeDrag.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/UIInventoryList.h"

FidgetNodeDrag::Gesture FidgetNodeDrag::DecideGesture(Vector2 offset, Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return Gesture::Undecided;
    // Measured on a reference screen, so the same finger move decides alike on every device.
    const Vector2 d(offset.x * REF_WIDTH / screenSize.x, offset.y * REF_HEIGHT / screenSize.y);
    if (glm::length(d) <= DECIDE_DISTANCE) return Gesture::Undecided;
    if (d.y > 0.0f && std::fabs(d.y) >= 0.5f * std::fabs(d.x)) return Gesture::TakeOut;
    return Gesture::Scroll;
}

void FidgetNodeDrag::OnPointerDown(PointerEventData&) {
    if (m_list) m_list->SetObjSelected();
}

void FidgetNodeDrag::OnPointerUp(PointerEventData&) {
    if (m_list) m_list->ResetObjSelected();
}

void FidgetNodeDrag::OnBeginDrag(PointerEventData& e) {
    m_isDragging = false;
    m_isSentToParent = false;
    LevelManager* lm = LevelManager::I();
    // A node with nothing left behaves like the strip behind it.
    if (!lm || !lm->CanDragBlock() || !m_buttonEnabled || m_number <= 0) {
        m_isSentToParent = true;
        if (m_scrollRect) m_scrollRect->OnBeginDrag(e);
        return;
    }
    if (m_list) m_list->SetObjSelected();
    // The player has reached for the toy: it is no longer new.
    if (m_newIndicator) m_newIndicator->SetActive(false);
    if (m_ownedPrefab) m_ownedPrefab->ResetNew();
}

void FidgetNodeDrag::OnDrag(PointerEventData& e) {
    if (m_isSentToParent) {
        if (m_scrollRect) m_scrollRect->OnDrag(e);
        return;
    }
    if (m_isDragging) return;  // the trader's toy follows the pointer by itself
    const Engine& engine = Engine::Get();
    const Gesture g = DecideGesture(e.position - e.pressPosition,
                                    Vector2(static_cast<float>(engine.screenWidth()),
                                            static_cast<float>(engine.screenHeight())));
    if (g == Gesture::Undecided) return;
    if (g == Gesture::Scroll) {
        SendToParent(e);
        return;
    }
    m_isDragging = true;
    LevelManager* lm = LevelManager::I();
    CharacterEntity* player = lm && lm->m_lvlEntity ? lm->m_lvlEntity->m_player.get() : nullptr;
    // One toy in the hand at a time: a second pick while one is carried would be lost.
    if (player && !player->IsDragging() && lm->CanDragBlock()) {
        player->DragFidget(m_id);
        if (player->IsDragging()) SetAway();
    }
}

void FidgetNodeDrag::OnEndDrag(PointerEventData& e) {
    if (m_list) m_list->ResetObjSelected();
    m_isDragging = false;
    if (m_isSentToParent && m_scrollRect) m_scrollRect->OnEndDrag(e);
    m_isSentToParent = false;
}

void FidgetNodeDrag::SendToParent(PointerEventData& e) {
    // The scroll view starts from where the finger is now, so the strip does not jump.
    m_isSentToParent = true;
    if (!m_scrollRect) return;
    m_scrollRect->OnBeginDrag(e);
    m_scrollRect->OnDrag(e);
}
