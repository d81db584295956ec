/*
 * Fills one leaderboard row. SetRank comes before SetUser or SetUserOf, because it blanks the name
 * of a row that is not the player's. Text and image references may be unset; those parts are then
 * skipped.
 */
#include "game/pages/FakeLeaderboardNode.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MoneyCounter.h"
#include "game/ui/ZevText.h"

RectTransform* FakeLeaderboardNode::GetRect() {
    // The cast is unchecked, so the row must sit on an object whose transform is a RectTransform.
    if (!m_rectTM) m_rectTM = static_cast<RectTransform*>(transform());
    return m_rectTM.get();
}

std::string FakeLeaderboardNode::NumberText(int rank) {
    // Widened before adding 1, so a rank of INT_MAX does not overflow.
    return fmt::format("#{}", static_cast<long long>(rank) + 1);
}

// Leaves the name of another row alone, which lets IncreaseRank move an invented player without
// losing it.
void FakeLeaderboardNode::ShowAs(bool isPlayer) {
    if (m_numberText) m_numberText->SetText(NumberText(m_rank));
    if (isPlayer && m_nameText) m_nameText->SetText("YOU!");
    if (m_flagImage) m_flagImage->gameObject()->SetActive(!isPlayer);
}

void FakeLeaderboardNode::SetRank(int rank, bool isPlayer) {
    m_rank = rank;
    ShowAs(isPlayer);
    if (isPlayer) {
        // Without a round director there is no collection value to show.
        LevelManager* lm = LevelManager::I();
        if (m_scoreText)
            m_scoreText->SetText(
                lm ? MoneyCounter::GetMoneyText(static_cast<float>(lm->GetTotalCash())) : "");
    } else {
        // Clears what a reused row showed before; the flag keeps its old sprite until a user is
        // set.
        if (m_scoreText) m_scoreText->SetText("");
        if (m_nameText) m_nameText->SetText("");
    }
}

// Changes the number but not the score: rank 4, shown as "#5", becomes "#6".
void FakeLeaderboardNode::IncreaseRank(bool isPlayer) {
    ++m_rank;
    ShowAs(isPlayer);
}

void FakeLeaderboardNode::SetUser(const UIFakeLeaderboard::User& user) {
    if (m_flagImage) m_flagImage->sprite = user.m_user.m_icon;
    if (m_nameText) m_nameText->SetText(user.m_name);
}

void FakeLeaderboardNode::SetUserOf(const FakeLeaderboardNode& other) {
    // Copies from the other row's widgets, since a row does not keep the User it was given.
    if (m_flagImage && other.m_flagImage) m_flagImage->sprite = other.m_flagImage->sprite;
    if (m_nameText && other.m_nameText) m_nameText->SetText(other.m_nameText->text());
}
