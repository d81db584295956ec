#include "game/trading/TradeMeter.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/ui/ZevMath.h"

void TradeMeter::Show() {
    m_desiredFactor = 1.0f;
    if (m_movHolder) m_movHolder->SetActive(true);
}

void TradeMeter::Hide() {
    m_desiredFactor = 0.0f;
    if (m_movHolder) m_movHolder->SetActive(false);
}

float TradeMeter::GetTargetY(float moneyFactor) const {
    // Gaining three times what is given pins the top; a third of it pins the bottom.
    const float g = moneyFactor < 1.0f ? 1.0f / moneyFactor : moneyFactor;
    float d = Mathf::Clamp((g - 1.0f) * 0.5f, -1.0f, 1.0f);
    if (moneyFactor < 1.0f) d = -d;
    return d * (m_barHeight / 2.0f - 45.0f);
}

void TradeMeter::OnFrame() {
    LevelManager* lm = LevelManager::I;
    if (!lm || !lm->m_lvlEntity || !lm->m_lvlEntity->m_player) return;
    const float target = GetTargetY(lm->m_lvlEntity->m_player->GetMoneyFactor());
    m_indicatorY += Zev::Math::StepToDesiredValue(m_indicatorY, target, 300.0f * Time::deltaTime());
}
