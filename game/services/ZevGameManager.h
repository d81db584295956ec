#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The one way a screen asks for a rewarded video: it starts the video through the ad
/// scheduler, polls the scheduler every frame until the video has been over for 0.1 s of game
/// time (so a reward reported just after the close still counts), then calls the requester
/// back once with the outcome. One lives in the game scene.
class ZevGameManager : public Component {
    DW_COMPONENT(ZevGameManager, Component)
public:
    /// The requester's callback: whether the video paid its reward.
    using OnRewaredCallBack = std::function<void(bool success)>;
    /// How long the finished state must last before the outcome is delivered.
    static constexpr float FINISHED_WINDOW = 0.1f;

    /// The current engine's live manager; cleared when it goes, if it is still this one.
    static Ref<ZevGameManager>& I();

    bool m_waittingForVideo = false;
    int m_videoAdsPosition = -1;
    int m_videoAdsExtraData = -1;
    float m_timeSinceFinished = 0.0f;
    OnRewaredCallBack m_rewaredCallBack;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Starts a rewarded video for place p; true when one was started (even if the adapter then
    /// refuses to show it). The callback is stored whatever the answer.
    virtual bool ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack);
    /// Ends the pending request: the scheduler is reset and asked for a new video, the
    /// interstitial clock restarts, and the stored callback gets the outcome once.
    virtual void OnRewared(bool success);
    /// A video was started and its outcome not delivered yet.
    bool IsShowingAds() const { return m_waittingForVideo; }
};
