/*
 * Handles the clicks of the offer. The video button plays a reward video when one is ready and
 * otherwise starts the fallback behaviour; a rewarded video activates the VIP player and closes
 * the page.
 */
#include "game/pages/UIVipAccess.h"

#include "game/pages/BuyButtonBehavior.h"
#include "game/services/ZevAdsHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBGameManager.h"
#include "game/ui/UIHandler.h"

void UIVipAccess::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "VipAdsButton")) {
        ZevAdsHandler* ads = ZevAdsHandler::Instance();
        PBGameManager* gm = PBGameManager::I().get();
        if (ads && gm && ads->IsRewardBasedVideoLoaded()) {
            // The callback tests its Ref first, because the page may be gone by the time the video
            // ends.
            gm->ShowVideoAds(static_cast<int>(PBGameManager::VideoPlace::VipPlayer), -1,
                             [page = Ref<UIVipAccess>(this)](bool success) {
                                 if (page) page->HandleOnRewaredCallBack(success);
                             });
        } else if (m_videoAdBehavior) {
            m_videoAdBehavior->StartBehaviour();
        }
    } else if (IsName(button, "SkipVipPlayerButton")) {
        if (UIHandler* ui = UIHandler::I()) ui->PopMenu();
    }
}

void UIVipAccess::HandleOnRewaredCallBack(bool success) {
    // A failed video leaves the offer open, so the player can still try again or skip.
    if (!success) return;
    if (LevelManager* lm = LevelManager::I()) lm->OnVipPlayerActivated();
    // Back to the page below; a page opened over the offer meanwhile is not the one to drop.
    UIHandler* ui = UIHandler::I();
    if (ui && ui->IsCurrMenu<UIVipAccess>()) ui->PopMenu();
}
