/*
 * Counts a shown amount toward a target frame by frame, with the stepping, bounce and formatting
 * shared with MoneyCounter. SetMoney fixes the target and rate, then OnFrame closes the gap. Once
 * the two values meet, OnFrame only eases the text root back to the place OnCreate recorded.
 */
#include "game/trading/MCounter.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/ZevAudioManager.h"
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
    // From 250 to 1250 over 2 s gives 500 a second. After a reset the gap is already 0, so the
    // rate is 0 too.
    m_delta = time > 0.0f ? (m - m_moneyNumber) / time : 0.0f;
    m_timer = 0.35f * Random::Value();
    UpdateText();
}

void MCounter::ResetMe() {
    m_moneyNumber = 0;
    m_targetNumber = 0;
    UpdateText();
}

void MCounter::Finish() {
    m_moneyNumber = m_targetNumber;
    UpdateText();
}

void MCounter::OnFrame() {
    const float dt = Time::deltaTime();
    // Taken before the step, so the frame that reaches the target still writes the final amount
    // and ticks; the glide back starts one frame later.
    const bool counting = m_moneyNumber != m_targetNumber;
    if (counting)
        m_moneyNumber = MoneyCounter::StepMoney(m_moneyNumber, m_targetNumber, m_delta, dt);
    MoneyCounter::MoveText(m_animHolder, m_orgPos, m_dir, m_timer, counting, dt);
    if (counting) UpdateText();
    if (counting)
        Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::COUNT_TICK_SOUND, 1.0f,
                                      MoneyCounter::TICK_GAP);
}

std::string MCounter::GetMoneyText(float m) {
    return MoneyCounter::GetMoneyText(m);
}

void MCounter::UpdateText() {
    if (m_moneyText) m_moneyText->text = GetMoneyText(static_cast<float>(m_moneyNumber));
}
