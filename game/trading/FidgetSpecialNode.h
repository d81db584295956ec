#pragma once
#include "game/trading/FidgetNode.h"

/// The strip's node of the special toy: its button plays a rewarded video, and a watched video
/// puts the special toy on its way to the desk.
class FidgetSpecialNode : public FidgetNode {
    DW_COMPONENT(FidgetSpecialNode, FidgetNode)
public:
    /// The rewarded-video place of this offer (the game manager's FreeSpecialFidget).
    static constexpr int FREE_SPECIAL_FIDGET = 7;

    /// Binds the node's button to the video offer.
    void OnCreate() override;

    /// The button was tapped: a loaded video is shown, else a failure pulse.
    void OnVideoButtonClicked();
    /// The video's outcome: on success the player's trader places the special toy here.
    void HandleOnRewaredCallBack(bool success);

private:
    void ShowVideoAds(int place, int extra);
};
