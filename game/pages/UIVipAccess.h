#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class BuyButtonBehavior;

/// The VIP offer opened before a VIP trade: a rewarded video turns this trade's opponent into a
/// VIP trader with rare stock; skipping keeps the normal opponent.
class UIVipAccess : public UIPage {
    DW_COMPONENT(UIVipAccess, UIPage)
public:
    /// The video button's refusal wobble, when no video is loaded.
    Ref<BuyButtonBehavior> m_videoAdBehavior;

    /// "VipAdsButton" plays the video (or wobbles), "SkipVipPlayerButton" goes back.
    void OnButtonClicked(Button& button) override;
    /// The video's outcome: on success the VIP trader comes and the page goes back; on failure
    /// the page stays for another try or a skip.
    void HandleOnRewaredCallBack(bool success);
};
