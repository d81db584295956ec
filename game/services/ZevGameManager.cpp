/*
 * Carries one rewarded-video request from start to callback. ShowVideoAds stores the callback and
 * starts the video, OnFrame watches the scheduler's finished state, and OnRewared clears the
 * request and reports the outcome. The waiting flag links them: polling does nothing until a video
 * has been started.
 */
#include "game/services/ZevGameManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "game/services/ZevAdsHandler.h"

namespace {
// The engine's live manager.
struct LiveGameManager {
    Ref<ZevGameManager> manager;
};
}  // namespace

Ref<ZevGameManager>& ZevGameManager::I() {
    return Engine::Get().Service<LiveGameManager>().manager;
}

void ZevGameManager::OnCreate() {
    I() = this;
    m_rewaredCallBack = nullptr;
}

void ZevGameManager::OnDestroy() {
    if (I().get() == this) I().reset();
}

bool ZevGameManager::ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) {
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    m_timeSinceFinished = 0.0f;
    m_rewaredCallBack = std::move(callBack);
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    // On this early return the position and extra data stay at -1, while the new callback remains
    // stored uncalled.
    if (!ads || !ads->IsRewardBasedVideoLoaded()) return false;
    m_waittingForVideo = true;
    m_videoAdsPosition = p;
    m_videoAdsExtraData = extraData;
    ads->ShowRewardBasedVideo(false);
    return true;
}

void ZevGameManager::OnFrame() {
    if (!m_waittingForVideo) return;
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    if (!ads) return;
    if (ads->IsRewaredVideoFinished()) {
        // Tested before the frame's time is added: with frames of 0.04 s the sum reaches 0.12 on
        // the third finished frame, and the fourth delivers.
        if (m_timeSinceFinished >= FINISHED_WINDOW) {
            // The outcome is read here as an argument, before OnRewared resets the scheduler's
            // flags.
            OnRewared(ads->IsRewaredVideoShown());
            return;
        }
        m_timeSinceFinished += Time::deltaTime();
    } else {
        // The window must be unbroken, so any unfinished frame restarts it.
        m_timeSinceFinished = 0.0f;
    }
}

void ZevGameManager::OnRewared(bool success) {
    m_videoAdsPosition = -1;
    m_videoAdsExtraData = -1;
    m_waittingForVideo = false;
    if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) {
        ads->ResetRewardedVideoFlags();
        ads->RequestRewaredVideo();
        ads->ResetTimer(0);
    }
    // Cleared before the call, so a requester that asks again from its callback keeps its new one.
    OnRewaredCallBack callBack = std::move(m_rewaredCallBack);
    m_rewaredCallBack = nullptr;
    if (callBack) callBack(success);
}
