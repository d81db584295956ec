#include "game/trading/MoneyCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"

void MoneyCounter::OnCreate() {
    m_orgPos = m_animHolder->localPosition();
}

void MoneyCounter::SetFinishBin(FinishBin* finishBin) {
    m_finishBin = finishBin;
    m_moneyNumber = 0;
    m_targetNumber = 0;
    m_holder->gameObject()->SetActive(false);
    UpdateText();
}

bool MoneyCounter::IsFinished() const {
    // Compares with the bin's live money, not m_targetNumber, so a change that OnFrame has not
    // picked up yet already reads as unfinished. With no bin there is nothing to wait for.
    return !m_finishBin || m_moneyNumber == m_finishBin->GetMoney();
}

void MoneyCounter::OnFrame() {
    if (!m_finishBin) return;
    // Shown once the bin has slid in: riding in with it, the counter would pass under whatever
    // lines the screen's top edge (the star counter).
    const bool binShown = m_finishBin->m_holder &&
                          m_finishBin->m_holder->gameObject()->activeSelf() &&
                          m_finishBin->HasArrived();
    m_holder->gameObject()->SetActive(binShown);
    const float dt = Time::deltaTime();
    if (m_finishBin->GetMoney() != m_targetNumber) {
        m_targetNumber = m_finishBin->GetMoney();
        m_delta = (m_targetNumber - m_moneyNumber) / COUNT_TIME;
        m_timer = 0.35f * Random::Value();
        // A cancelled round only gives each side its own toys back: nothing to count up.
        const LevelManager* lm = LevelManager::I();
        if (lm && lm->m_lvlEntity && lm->m_lvlEntity->IsCanceled()) m_moneyNumber = m_targetNumber;
    }
    const bool counting = m_moneyNumber != m_targetNumber;
    if (counting) {
        m_moneyNumber = StepMoney(m_moneyNumber, m_targetNumber, m_delta, dt);
        // Both bins count at once; the shared gap keeps their ticks one patter.
        Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::COUNT_TICK_SOUND, 1.0f, TICK_GAP);
    }
    MoveText(m_animHolder, m_orgPos, m_dir, m_timer, counting, dt);
    UpdateText();
    if (m_holder && m_finishBin->m_moneyCountMarker)
        m_holder->SetPosition(
            LevelManager::GetScreenPos(m_finishBin->m_moneyCountMarker->position()));
}

void MoneyCounter::UpdateText() {
    m_moneyText->text = GetMoneyText(static_cast<float>(m_moneyNumber));
}

int MoneyCounter::StepMoney(int shown, int target, float delta, float dt) {
    // Toward the target whichever way it lies: a counter told a lower amount comes down to it
    // instead of running away upward.
    const int step = static_cast<int>(std::max(std::fabs(delta) * dt, 1.0f));
    // From 0 to 1250 in 3 s the rate is about 416.7; a 0.02 s frame gives 8.33, cut to 8. The
    // minimum step of 1 keeps slow counts from stalling at 0, and min and max stop the last step
    // on the target.
    return target > shown ? std::min(shown + step, target) : std::max(shown - step, target);
}

std::string MoneyCounter::GetMoneyText(float m) {
    const long long whole = std::llround(std::fabs(m));
    return (m >= 0.0f ? "$" : "-$") + GroupThousands(whole);
}

std::string MoneyCounter::GroupThousands(long long n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1250" gets one before
        // the 2, with three left. The i > 0 test keeps "250" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void MoneyCounter::MoveText(Transform* animHolder, const Vector3& orgPos, const Vector3& dir,
                            float& timer, bool counting, float dt) {
    if (!counting) {
        // Covers a 5 * dt share of the remaining distance each frame; the clamp stops a frame
        // longer than 0.2 s from overshooting the rest position.
        if (animHolder)
            animHolder->SetLocalPosition(
                glm::mix(animHolder->localPosition(), orgPos, Mathf::Clamp01(5.0f * dt)));
        return;
    }
    // The sine plus 1 runs from 0 to 2, so the offset stays between 0 and 10 units along dir. The
    // timer gains 10 a second and the sine repeats every 2, giving five bounces a second.
    if (animHolder)
        animHolder->SetLocalPosition(orgPos + dir * (std::sin(Mathf::PI * timer) + 1.0f) * 5.0f);
    timer += 10.0f * dt;
}
