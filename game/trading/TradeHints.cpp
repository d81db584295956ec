#include "game/trading/TradeHints.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/trading/RoundScreens.h"

namespace {
bool HasToysDown(const CharacterEntity* c) {
    return c && !c->GetSentOutObjs().empty();
}
}  // namespace

std::string TradeHints::HintFor(const LevelManager& lm) {
    const FidgetLevel* level = lm.m_lvlEntity.get();
    if (!level || !lm.m_shouldShowTUTHand || !lm.IsGameReady() || lm.IsGameFinished()) return {};
    // A page over the desk has the player's attention; the hint waits for it to close.
    if (RoundScreens::Get().HaveModalNode()) return {};
    const CharacterEntity* player = level->m_player.get();
    if (!player) return {};
    if (!HasToysDown(player)) return DRAG_HINT;
    // Once the player has accepted, the next move is the opponent's.
    if (player->GetButton() == CharacterEntity::Button::V) return {};
    return ACCEPT_HINT;
}

bool TradeHints::OpponentWantsMore(const LevelManager& lm) {
    const FidgetLevel* level = lm.m_lvlEntity.get();
    if (!level || !lm.IsGameStarted() || lm.IsGameFinished()) return false;
    if (RoundScreens::Get().HaveModalNode()) return false;
    const CharacterEntity* opp = level->m_oppPlayer.get();
    return opp && opp->GetButton() == CharacterEntity::Button::PLUS;
}

bool TradeHints::CountersMeanSomething(const LevelManager& lm) {
    const FidgetLevel* level = lm.m_lvlEntity.get();
    if (!level || lm.IsGameFinished()) return false;
    return HasToysDown(level->m_player.get()) || HasToysDown(level->m_oppPlayer.get());
}

bool TradeHints::MeterMatters(const LevelManager& lm) {
    return lm.IsGameStarted() && CountersMeanSomething(lm) && !RoundScreens::Get().HaveModalNode();
}

// The meter hint starts the first time the meter matters and is stored at once, so a player
// who leaves mid-hint is not told again; it runs out only while it can be seen.
std::string TradeHints::MeterHint(const LevelManager& lm) {
    if (m_meterHintLeft == 0.0f) return {};
    if (lm.IsGameFinished()) {
        m_meterHintLeft = 0.0f;
        return {};
    }
    if (!MeterMatters(lm)) return {};
    if (m_meterHintLeft < 0.0f) {
        if (Prefs::GetInt(METER_HINT_SHOWN, 0) != 0) {
            m_meterHintLeft = 0.0f;
            return {};
        }
        Prefs::SetInt(METER_HINT_SHOWN, 1);
        m_meterHintLeft = METER_HINT_TIME;
    }
    m_meterHintLeft = std::max(0.0f, m_meterHintLeft - Time::deltaTime());
    return METER_HINT;
}

void TradeHints::OnFrame() {
    const LevelManager* lm = LevelManager::I();
    const bool wantsMore = lm && OpponentWantsMore(*lm);
    if (m_wantMoreBubble && m_wantMoreBubble->activeSelf() != wantsMore)
        m_wantMoreBubble->SetActive(wantsMore);
    // The meter hint's clock still runs under it, so it is not shown again later.
    std::string hint = lm ? MeterHint(*lm) : std::string();
    if (wantsMore) hint = WANT_MORE_HINT;
    if (hint.empty() && lm) hint = HintFor(*lm);
    if (m_hintText && !hint.empty() && m_hintText->text != hint) m_hintText->text = hint;
    if (m_hintHolder && m_hintHolder->activeSelf() != !hint.empty())
        m_hintHolder->SetActive(!hint.empty());
    const bool counters = lm && CountersMeanSomething(*lm);
    if (m_deskCounters && m_deskCounters->activeSelf() != counters)
        m_deskCounters->SetActive(counters);
}
