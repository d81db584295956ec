/*
 * Fills the result page from the current round when it is enabled, then drives the star bars from
 * the page timer each frame. Without a level manager the title reads as completed and the value
 * counts to 0; without a round the lists keep what they had.
 */
#include "game/pages/UIResult.h"

#include <algorithm>

#include "game/pages/StarFillHandler.h"
#include "game/pages/UIRankList.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MCounter.h"
#include "game/ui/ZevText.h"

const char* UIResult::TitleFor(bool canceled) {
    return canceled ? "TRADING\n<size=145%>CANCELED</size>!"
                    : "TRADING\n<size=145%>COMPLETED</size>";
}

void UIResult::OnEnable() {
    const LevelManager* lm = LevelManager::I();
    const bool canceled = lm && lm->m_lvlEntity && lm->m_lvlEntity->IsCanceled();
    if (m_titleText) m_titleText->SetText(TitleFor(canceled));
    if (lm && lm->m_lvlEntity) {
        if (m_oppList) m_oppList->SetUp(lm->m_lvlEntity->m_oppPlayer, true);
        if (m_playerList) m_playerList->SetUp(lm->m_lvlEntity->m_player, true);
    }
    if (m_starFill) m_starFill->ResetMe();
    if (m_moneyCounter) {
        const int64_t value = lm ? lm->GetTotalCash() : 0;
        // Set to zero with no duration first, so the count below does not start from an earlier
        // showing's figure.
        m_moneyCounter->SetMoney(0, 0.0f, true);
        // The value is 64-bit but the counter takes an int: 3,000,000,000 is cut to 2,147,483,647
        // instead of wrapping.
        m_moneyCounter->SetMoney(static_cast<int>(std::min<int64_t>(value, INT32_MAX)), COUNT_TIME,
                                 false);
    }
}

void UIResult::OnFrame() {
    UIPage::OnFrame();
    if (m_starFill && IsEnabled()) m_starFill->SetPercentage(m_timer / FILL_TIME);
}
