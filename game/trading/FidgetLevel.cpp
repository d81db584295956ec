/*
 * Joins the two traders of a round to the desk and the background, and turns their buttons and
 * lost prices into an outcome. The outcome questions store nothing: each reads the traders afresh,
 * so an answer can change during the round. An X on either side settles the matter before prices
 * are compared. SetStatus turns the outcome into reactions, while GetOpp finds the trader across
 * the desk for the events passed on.
 */
#include "game/trading/FidgetLevel.h"
#include "game/trading/ButtonEntity.h"

#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelBackground.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/TradingDesk.h"

using Button = CharacterEntity::Button;

void FidgetLevel::SetUp() {
    if (m_player) m_player->SetUp(this);
    if (m_oppPlayer) m_oppPlayer->SetUp(this);
    if (m_levelBackground) m_levelBackground->SetUp();
    if (m_tradingDesk) m_tradingDesk->SetUp();
}

CharacterEntity* FidgetLevel::GetOpp(const CharacterEntity* characterEntity) const {
    if (!characterEntity) return nullptr;
    if (m_player.get() == characterEntity) return m_oppPlayer.get();
    if (m_oppPlayer.get() == characterEntity) return m_player.get();
    return nullptr;
}

void FidgetLevel::ActivateVipMode() {
    if (m_player) m_player->ActivateVipMode();
    if (m_oppPlayer) m_oppPlayer->ActivateVipMode();
    if (m_tradingDesk) m_tradingDesk->ActivateVipMode();
    if (m_levelBackground) m_levelBackground->ActivateVipMode();
}

void FidgetLevel::OnGameFinish() {
    if (m_player) m_player->OnGameFinish();
    if (m_oppPlayer) m_oppPlayer->OnGameFinish();
}

bool FidgetLevel::IsCanceled() const {
    return (m_player && m_player->GetButton() == Button::X) ||
           (m_oppPlayer && m_oppPlayer->GetButton() == Button::X);
}

bool FidgetLevel::IsDrawWin() const {
    if (IsCanceled()) return true;
    // Without a cancel, a missing trader means no draw.
    return m_player && m_oppPlayer && m_player->GetLostPrice() == m_oppPlayer->GetLostPrice();
}

bool FidgetLevel::IsPlayerWin() const {
    if (IsCanceled() || !m_player || !m_oppPlayer) return false;
    // Giving less wins: 300 lost against 500 is a win, 500 against 300 is not.
    return m_player->GetLostPrice() <= m_oppPlayer->GetLostPrice();
}

bool FidgetLevel::IsFidgetDone() const {
    if (IsCanceled()) return true;
    return m_player && m_oppPlayer && m_player->GetButton() == Button::V &&
           m_oppPlayer->GetButton() == Button::V;
}

bool FidgetLevel::IsCollectObjsFinished() const {
    auto finished = [](const CharacterEntity* c) {
        // A missing trader or bin counts as finished, so it cannot hold up the answer.
        return !c || !c->m_finishBin || c->m_finishBin->m_isFinished;
    };
    return finished(m_player) && finished(m_oppPlayer);
}

void FidgetLevel::SetStatus() {
    CharacterAnimHandler* mine =
        m_player && m_player->m_finishBin ? m_player->m_finishBin->m_animHandler.get() : nullptr;
    CharacterAnimHandler* theirs = m_oppPlayer && m_oppPlayer->m_finishBin
                                       ? m_oppPlayer->m_finishBin->m_animHandler.get()
                                       : nullptr;
    // The order matters: a cancel is also a draw, and an equal trade is also a player win, so the
    // narrower case is tested first. With a trader missing and no X, the last branch runs.
    if (IsCanceled()) {
        if (mine) mine->Cancel();
        if (theirs) theirs->Cancel();
    } else if (IsDrawWin()) {
        if (mine) mine->Win();
        if (theirs) theirs->Win();
    } else if (IsPlayerWin()) {
        if (mine) mine->Win();
        if (theirs) theirs->Lose();
    } else {
        if (mine) mine->Lose();
        if (theirs) theirs->Win();
    }
}

void FidgetLevel::ForceCanceled() {
    // Sets the current button directly, bypassing OnOtherRequest; a trader without a button
    // handler is left as is.
    for (CharacterEntity* c : {m_player.get(), m_oppPlayer.get()})
        if (c && c->m_buttonHandler)
            c->m_buttonHandler->m_currButton = c->m_buttonHandler->GetButton(Button::X);
}

void FidgetLevel::OnOtherRequest(CharacterEntity* characterEntity) {
    if (CharacterEntity* other = GetOpp(characterEntity)) other->OnOtherRequest(characterEntity);
}

void FidgetLevel::OnFidgetSendOut(FidgetObj* fidgetObj) {
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    // Without a LiveFidget there is no owner to find the receiver from, so neither trader nor desk
    // is told.
    if (!live) return;
    // The owner is the giver, so GetOpp yields the receiver. An owner who is neither trader yields
    // none, yet the desk still hears of the toy.
    if (CharacterEntity* receiver = GetOpp(live->m_owned)) receiver->OnObjSentOut(fidgetObj);
    if (m_tradingDesk) m_tradingDesk->OnFidgetSentOut(fidgetObj);
}
