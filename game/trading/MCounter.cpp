#include "game/trading/MCounter.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/trading/MoneyCounter.h"

bool MCounter::OnValidate() {
    if (!ZevOnValidate::OnValidate()) return false;
    m_moneyText = GetComponent<Text>();
    return true;
}

void MCounter::OnCreate() {
    if (!m_moneyText) OnValidate();
    if (m_animHolder) m_orgPos = m_animHolder->localPosition();
}

void MCounter::SetMoney(int m, float time, bool reset) {
    m_targetNumber = m;
    if (reset) m_moneyNumber = m;
    // No time to count in: the amount shows at once.
    if (time <= 0.0f) m_moneyNumber = m;
    m_delta = time > 0.0f ? (m - m_moneyNumber) / time : 0.0f;
    m_timer = 0.35f * Random::Value();
    UpdateText();
}

void MCounter::ResetMe() {
    m_moneyNumber = 0;
    m_targetNumber = 0;
    UpdateText();
}

void MCounter::OnFrame() {
    const float dt = Time::deltaTime();
    if (m_moneyNumber == m_targetNumber) {
        if (m_animHolder)
            m_animHolder->SetLocalPosition(
                glm::mix(m_animHolder->localPosition(), m_orgPos, Mathf::Clamp01(5.0f * dt)));
        return;
    }
    m_moneyNumber = MoneyCounter::StepMoney(m_moneyNumber, m_targetNumber, m_delta, dt);
    if (m_animHolder)
        m_animHolder->SetLocalPosition(m_orgPos +
                                       m_dir * (std::sin(Mathf::PI * m_timer) + 1.0f) * 5.0f);
    m_timer += 10.0f * dt;
    UpdateText();
}

std::string MCounter::GetMoneyText(float m) {
    return MoneyCounter::GetMoneyText(m);
}

void MCounter::UpdateText() {
    if (m_moneyText) m_moneyText->text = GetMoneyText(static_cast<float>(m_moneyNumber));
}
