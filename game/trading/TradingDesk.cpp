/*
 * Keeps a glow timer for each half of the desk, which is refilled from outside and drained every
 * frame into the alpha of that half's material. It also switches between the two looks, rewrites a
 * side's counter when one of its toys lands, and gives the screen height that divides the sides.
 */
#include "game/trading/TradingDesk.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"

namespace {
constexpr const char* kTint = "_TintColor";

Color ReadTint(const Ref<MeshRenderer>& r) {
    Material* m = r ? r->material() : nullptr;
    return m ? m->GetColor(kTint) : Color::White();
}

void ApplyGlow(const Ref<MeshRenderer>& r, Color tint, float glowTime) {
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    // At 60 frames a second a single refresh draws 1.1, 1.05 and 1.0, all at full tint, before the
    // alpha starts to drop.
    tint.a *= Mathf::Clamp01(glowTime);
    m->SetColor(kTint, tint);
}
}  // namespace

void TradingDesk::OnCreate() {
    // The tints are read once, before the first frame: ApplyGlow writes the faded alpha back to
    // the same material, so a later read would fade an already faded colour.
    m_tintCol = ReadTint(m_glowMeshRenderer);
    m_oppTintCol = ReadTint(m_oppGlowMeshRenderer);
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

void TradingDesk::OnFrame() {
    // A glow refreshed every frame stays full (1.1 outlasts a frame's fade); once the refreshes
    // stop it fades out over a third of a second.
    ApplyGlow(m_glowMeshRenderer, m_tintCol, m_glowTime);
    ApplyGlow(m_oppGlowMeshRenderer, m_oppTintCol, m_oppGlowTime);
    const float fade = GLOW_FADE * Time::deltaTime();
    // The timers may run below zero: the clamp draws that as no glow, and a refresh assigns the
    // time instead of adding to it.
    m_glowTime -= fade;
    m_oppGlowTime -= fade;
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
