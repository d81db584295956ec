#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class CharacterEntity;
class FidgetObj;
class LevelBackground;
class TradingDesk;

/// The round set-up: the desk, the two traders and the background. It routes events between the
/// traders and answers the outcome questions.
class FidgetLevel : public Component, public Needs::Declarer {
    DW_COMPONENT(FidgetLevel, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_player, "m_player");
        needs.Need(m_oppPlayer, "m_oppPlayer");
        needs.Need(m_levelBackground, "m_levelBackground");
        needs.Need(m_tradingDesk, "m_tradingDesk");
    }
    Ref<TradingDesk> m_tradingDesk;
    /// The player's trader (m_isPlayer set).
    Ref<CharacterEntity> m_player;
    /// The opponent.
    Ref<CharacterEntity> m_oppPlayer;
    Ref<LevelBackground> m_levelBackground;

    /// Sets up the player, the opponent, the background and the desk, in that order.
    void SetUp();
    /// The other trader, or none for a stranger.
    CharacterEntity* GetOpp(const CharacterEntity* characterEntity) const;
    /// The VIP trader arrives: new opponent stock, VIP looks.
    void ActivateVipMode();
    void OnGameStart() {}
    /// Both traders end the round: player first.
    void OnGameFinish();

    /// Either trader stands on X.
    bool IsCanceled() const;
    /// Cancelled, or both lost prices equal.
    bool IsDrawWin() const;
    /// Not cancelled and the player gave at most what the opponent gave (a draw counts).
    bool IsPlayerWin() const;
    /// Either stands on X, or both on V.
    bool IsFidgetDone() const;
    /// Both bins have counted.
    bool IsCollectObjsFinished() const;
    /// Plays the bin characters' reactions to the outcome.
    void SetStatus();
    /// Both traders stand on X, without any press or reaction (the undone trade).
    void ForceCanceled();

    /// Passes a trader's button press to the other trader.
    void OnOtherRequest(CharacterEntity* characterEntity);
    /// A toy landed: the receiver reacts, then the desk counts it.
    void OnFidgetSendOut(FidgetObj* fidgetObj);
};
