#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UIPage.h"

class BuyButtonBehavior;
class SceneObject;
class TradeResultImageText;
class UIRankList;

/// The trade's result page: the verdict, what the player gets and gives, and two rewarded
/// videos, one collecting the opponent's toys twice and one undoing the trade. Leaving asks for
/// the in-app review after a good trade in a game not yet rated, else for an interstitial, then
/// opens the leaderboard; a cancelled trade reloads the game scene instead.
class UIResult2 : public UIPage {
    DW_COMPONENT(UIResult2, UIPage)
public:
    /// The verdict picture.
    Ref<TradeResultImageText> m_tradeResultImage;
    /// What the opponent collects (the player gives) and what the player collects.
    Ref<UIRankList> m_oppList, m_playerList;
    /// The refusal wobble of the video buttons when no video is loaded.
    Ref<BuyButtonBehavior> m_cancelButtonBehavior, m_doubleButtonBehavior;
    /// One group of controls per verdict; the buttons are told apart by name wherever they sit.
    Ref<SceneObject> m_winHolder, m_loseHolder, m_canceledHolder;

    using UIPage::SetUp;
    /// Called once by the round director when the game scene starts; nothing to prepare.
    void SetUp() {}

    /// Every enabling shows the current round's verdict and lists (nothing without a round).
    void OnEnable() override;
    /// A tap anywhere on the page while its lists count up shows their totals at once.
    void OnFrame() override;
    /// "NextButton" and "NoThanksButton" leave; "DoubleButton" and "CancelButton" ask for
    /// their video.
    void OnButtonClicked(Button& button) override;
    /// The double video's outcome: on success the player collects the toys a second time.
    void OnDoubleRewarded(bool success);
    /// The undo video's outcome: on success the trade is reverted and shown as cancelled.
    void OnCancelRewarded(bool success);
    /// Hides the controls and starts the leaving sequence.
    void Exit();

private:
    void ShowHolders(SceneObject* shown);
    void AskVideo(int place, void (UIResult2::*reward)(bool), BuyButtonBehavior* refusal);
    Routine Leave();
};
