/*
 * Turns touches on one trade button into requests to its handler and shows the resulting
 * selection. A touch goes to the handler, which has the trader's hand make the press; ClickMyself
 * then reports back, and the handler calls UnSelect on the old button and SetSelect on the new
 * one. The selected flag changes at once, while the push catches up over later frames.
 */
#include "game/trading/ButtonEntity.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/LevelManager.h"

void ButtonEntity::OnCreate() {
    if (m_holder) m_lpOrg = m_holder->localPosition();
}

void ButtonEntity::OnTouchDown() {
    if (m_buttonHandler) m_buttonHandler->PressButton(m_buttonType);
}

void ButtonEntity::SetSelect() {
    if (m_isSelected) return;
    m_isSelected = true;
    ShowSelected(true);
    // Two running moves would pull the holder towards different targets, so the old one stops
    // first.
    if (m_motion) StopRoutine(m_motion);
    m_motion = StartRoutine(Move(m_lpOrg + Vector3(0.0f, 0.0f, -0.4f)));
}

void ButtonEntity::UnSelect() {
    if (!m_isSelected) return;
    m_isSelected = false;
    ShowSelected(false);
    if (m_motion) StopRoutine(m_motion);
    m_motion = StartRoutine(Move(m_lpOrg));
}

Color ButtonEntity::LitColour() const {
    // Each channel goes 40% of the way to white: 0.5 becomes 0.7.
    return Color::Lerp(m_capColour, Color::White(), 0.4f);
}

// A push alone barely shows from above, so the selection also lights the cap (drawn unlit, it
// reads as glowing) and shows the ring.
void ButtonEntity::ShowSelected(bool selected) {
    if (m_cap) {
        Material* m = m_cap->material();
        m->color = selected ? LitColour() : m_capColour;
        m->lit = !selected;
    }
    if (m_ring) m_ring->gameObject()->SetActive(selected);
}

Routine ButtonEntity::Move(Vector3 target) {
    while (m_holder && glm::length(m_holder->localPosition() - target) >= 0.001f) {
        // Each frame covers a share of the remaining gap, about 9% at 60 frames a second; the
        // clamp keeps a long frame from overshooting.
        const float t = Mathf::Clamp01(5.5f * Time::deltaTime());
        m_holder->SetLocalPosition(m_holder->localPosition() +
                                   (target - m_holder->localPosition()) * t);
        co_await NextFrame();
    }
}

Vector3 ButtonEntity::MouseOnPlane() const {
    const Vector2 mouse = Input::mousePosition();
    return LevelManager::GetWorldPositionOnPlane(Vector3(mouse, 0.0f), transform()->position().z);
}

bool ButtonEntity::CheckMouseDown() const {
    const Vector3 p = MouseOnPlane();
    const Vector3 me = transform()->position();
    // Half the radius counts each way, so the hit square reaches 0.3625 from the centre.
    return std::fabs(p.x - me.x) <= BUTTON_X_RADIUS * 0.5f &&
           std::fabs(p.y - me.y) <= BUTTON_Y_RADIUS * 0.5f;
}

float ButtonEntity::GetDistanceFromMouseWP() const {
    return glm::length(transform()->position() - MouseOnPlane());
}

void ButtonEntity::ClickMyself() {
    if (m_buttonHandler) m_buttonHandler->OnButtonClicked(this);
}

CharacterEntity* ButtonEntity::GetCharacterOwned() const {
    return m_buttonHandler ? m_buttonHandler->m_owned.get() : nullptr;
}
