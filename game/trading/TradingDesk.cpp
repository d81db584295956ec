/*
 * Drives what the desk shows during a trade: the glow of its two halves, the count and value texts
 * of both sides, and the normal or VIP look. Glow requests only set a timer, which the frame
 * update turns into the material's alpha and runs down. The texts start blank and are filled when
 * an owned toy lands or is taken back.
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
#include "game/trading/MoneyCounter.h"

namespace {
constexpr const char* kTint = "_TintColor";

Color ReadTint(const Ref<MeshRenderer>& r) {
    Material* m = r ? r->material() : nullptr;
    return m ? m->GetColor(kTint) : Color::White();
}

void ApplyGlow(const Ref<MeshRenderer>& r, Color tint, float glowTime) {
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    // The tint is a copy, so the fade starts from the stored colour on each call and does not
    // compound. A glow time of 1.1 gives full alpha, 0.5 gives half.
    tint.a *= Mathf::Clamp01(glowTime);
    m->SetColor(kTint, tint);
}
}  // namespace

void TradingDesk::OnCreate() {
    // Must be read before the first frame update, which writes a faded alpha into the same
    // material colour.
    m_tintCol = ReadTint(m_glowMeshRenderer);
    m_oppTintCol = ReadTint(m_oppGlowMeshRenderer);
    m_glowTime = m_oppGlowTime = 0.0f;
    m_oppFidgetNubmerText->text.clear();
    m_playFidgetNubmerText->text.clear();
    m_oppMoneyText->text.clear();
    m_playMoneyText->text.clear();
    ShowLook(false);
}

void TradingDesk::SetUp() {
    ShowLook(false);
}

void TradingDesk::ActivateVipMode() {
    ShowLook(true);
}

void TradingDesk::ShowLook(bool vip) {
    m_normalModeHolder->SetActive(!vip);
    m_vipModeHolder->SetActive(vip);
}

void TradingDesk::OnFrame() {
    // A glow refreshed every frame stays full (1.1 outlasts a frame's fade); once the refreshes
    // stop it fades out over a third of a second.
    ApplyGlow(m_glowMeshRenderer, m_tintCol, m_glowTime);
    ApplyGlow(m_oppGlowMeshRenderer, m_oppTintCol, m_oppGlowTime);
    const float fade = GLOW_FADE * Time::deltaTime();
    // The timers may run below zero: the clamp in ApplyGlow draws that as alpha 0, and a new glow
    // overwrites the timer instead of adding to it, so the half lights fully at once.
    m_glowTime -= fade;
    m_oppGlowTime -= fade;
}

float TradingDesk::GetYCenterScreenPos() const {
    const Vector3 sp = LevelManager::GetScreenPos(m_centerMarker->position());
    return LevelManager::GetScreenPos(LevelManager::RayOnPlane(sp, LiveFidget::DRAG_Z)).y;
}

void TradingDesk::OnFidgetSentOut(FidgetObj* fidgetObj) {
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    if (!live || !live->m_owned) return;
    // Both sides show at once, so the player can weigh the two halves from the first toy on.
    ShowSide(live->m_owned, true);
    ShowSide(live->m_owned->GetOpp(), false);
}

// Only the pop restarts the objects; the texts are rewritten either way, so the other side's
// figures refresh without moving.
void TradingDesk::ShowSide(const CharacterEntity* side, bool pop) {
    if (!side) return;
    const bool player = side->IsPlayer();
    Text* count = player ? m_playFidgetNubmerText.get() : m_oppFidgetNubmerText.get();
    Text* money = player ? m_playMoneyText.get() : m_oppMoneyText.get();
    for (Text* text : {count, money}) {
        if (!text || !pop) continue;
        // Hiding and showing restarts the counter's pop-in.
        text->gameObject()->SetActive(false);
        text->gameObject()->SetActive(true);
    }
    if (count) count->text = side->GetNumberOfObjsSentOutString();
    if (money) money->text = MoneyCounter::GetMoneyText(static_cast<float>(side->GetLostPrice()));
}
