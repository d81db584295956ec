#include "game/pages/UIResult2.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/TradeResultImageText.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIRankList.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MCounter.h"
#include "game/trading/PBGameManager.h"
#include "game/ui/UIHandler.h"

namespace {
FidgetLevel* Round() {
    LevelManager* lm = LevelManager::I();
    return lm ? lm->m_lvlEntity.get() : nullptr;
}
}  // namespace

void UIResult2::OnEnable() {
    FidgetLevel* level = Round();
    if (!level) return;
    ShowHolders(nullptr);
    if (m_tradeResultImage) m_tradeResultImage->UpdateText(*level);
    ShowHolders(level->IsCanceled()    ? m_canceledHolder.get()
                : level->IsPlayerWin() ? m_winHolder.get()
                                       : m_loseHolder.get());
    if (m_oppList) m_oppList->SetUp(level->m_oppPlayer, true);
    if (m_playerList) m_playerList->SetUp(level->m_player, true);
}

void UIResult2::OnFrame() {
    UIPage::OnFrame();
    if (!TakesClicks() || !Input::GetMouseButtonDown(0)) return;
    for (MCounter* counter : GetComponentsInChildren<MCounter>())
        if (counter->IsCounting()) counter->Finish();
}

void UIResult2::ShowHolders(SceneObject* shown) {
    for (SceneObject* h : {m_winHolder.get(), m_loseHolder.get(), m_canceledHolder.get()})
        if (h) h->SetActive(h == shown);
}

void UIResult2::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    using Place = PBGameManager::VideoPlace;
    if (IsName(button, "NextButton") || IsName(button, "NoThanksButton"))
        Exit();
    else if (IsName(button, "DoubleButton"))
        AskVideo(static_cast<int>(Place::DoubleCollect), &UIResult2::OnDoubleRewarded,
                 m_doubleButtonBehavior);
    else if (IsName(button, "CancelButton"))
        AskVideo(static_cast<int>(Place::CancelTrade), &UIResult2::OnCancelRewarded,
                 m_cancelButtonBehavior);
}

void UIResult2::AskVideo(int place, void (UIResult2::*reward)(bool), BuyButtonBehavior* refusal) {
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    PBGameManager* gm = PBGameManager::I().get();
    if (ads && gm && ads->IsRewardBasedVideoLoaded()) {
        // The answer may come after the page is gone; the reference then reads null.
        Ref<UIResult2> self(this);
        gm->ShowVideoAds(place, -1, [self, reward](bool success) {
            if (self) (self.get()->*reward)(success);
        });
    } else if (refusal) {
        refusal->StartBehaviour();
    }
}

void UIResult2::OnDoubleRewarded(bool success) {
    if (!IsEnabled() || !success) return;
    if (LevelManager* lm = LevelManager::I()) lm->CollectDoubleFidgets();
    if (m_playerList) m_playerList->UpdateDouble();
    // The double is taken: only the way on is left.
    ShowHolders(m_canceledHolder.get());
}

void UIResult2::OnCancelRewarded(bool success) {
    if (!IsEnabled() || !success) return;
    if (LevelManager* lm = LevelManager::I()) lm->RevertFidgets();
    if (FidgetLevel* level = Round()) level->ForceCanceled();
    // Switched off and on, so the set-up runs again and shows the cancelled trade.
    Enable(false);
    Show(false);
    Enable(true);
}

void UIResult2::Exit() {
    ShowHolders(nullptr);
    StartRoutine(Leave());
}

Routine UIResult2::Leave() {
    // The waits below can outlive the round and the scheduler: read the round now, hold the
    // scheduler by a handle that turns null when it goes.
    FidgetLevel* level = Round();
    const bool canceled = level && level->IsCanceled();
    const bool won = level && level->IsPlayerWin();
    Ref<ZevAdsHandler> ads(ZevAdsHandler::Instance());
    bool interstitial = false;
    UIHandler* stack = UIHandler::I();
    UIFakeLeaderboard* board = stack ? stack->GetMenu<UIFakeLeaderboard>() : nullptr;
    if (level && !ZevInAppReview::IsRated() && won) {
        // A good trade in a game not yet rated asks for the review instead of an advert: on
        // the leaderboard once its stars have landed, or here without one.
        if (board && !canceled)
            board->m_reviewDue = true;
        else if (ZevInAppReview* review = ZevInAppReview::Instance())
            review->ShowReview();
        interstitial = ads && ads->IsInterstitialShowing();
    } else {
        if (ads) ads->ShowInterstitial(true, false);
        co_await Seconds(0.15f);
        interstitial = ads && ads->IsInterstitialShowing();
    }
    while (ads && ads->IsInterstitialShowing()) co_await NextFrame();
    if (interstitial) co_await Seconds(0.5f);
    UIHandler* ui = UIHandler::I();
    // A stack without the leaderboard goes on to the next trade: no dead end.
    const bool leaderboard = ui && ui->GetMenu(UIHandler::MenuType(typeid(UIFakeLeaderboard)));
    if (leaderboard && !canceled)
        ui->GotoMenu<UIFakeLeaderboard>();
    else
        LevelManager::Load();
}
