#include "game/trading/TradingDesk.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"

void TradingDesk::OnCreate() {
    m_glowTime = m_oppGlowTime = 0.0f;
    if (m_oppFidgetNubmerText) m_oppFidgetNubmerText->text.clear();
    if (m_playFidgetNubmerText) m_playFidgetNubmerText->text.clear();
    ShowLook(false);
}

void TradingDesk::SetUp() {
    ShowLook(false);
}

void TradingDesk::ActivateVipMode() {
    ShowLook(true);
}

void TradingDesk::ShowLook(bool vip) {
    if (m_normalModeHolder) m_normalModeHolder->SetActive(!vip);
    if (m_vipModeHolder) m_vipModeHolder->SetActive(vip);
}

float TradingDesk::GlowAlpha(float glowTime) {
    return Mathf::Clamp01(glowTime);
}

void TradingDesk::OnFrame() {
    // The glow surfaces take GlowAlpha of these times; a glow no longer refreshed fades in 1/3 s.
    m_glowTime -= 3.0f * Time::deltaTime();
    m_oppGlowTime -= 3.0f * Time::deltaTime();
}

float TradingDesk::GetYCenterScreenPos() const {
    if (!m_centerMarker) return Engine::Get().screenHeight() * 0.5f;
    const Vector3 sp = LevelManager::GetScreenPos(m_centerMarker->position());
    return LevelManager::GetScreenPos(LevelManager::RayOnPlane(sp, LiveFidget::DRAG_Z)).y;
}

void TradingDesk::OnFidgetSentOut(FidgetObj* fidgetObj) {
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    if (!live || !live->m_owned) return;
    Text* text =
        live->m_owned->IsPlayer() ? m_playFidgetNubmerText.get() : m_oppFidgetNubmerText.get();
    if (!text) return;
    // Hiding and showing restarts the counter's pop-in.
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    text->text = live->m_owned->GetNumberOfObjsSentOutString();
}
