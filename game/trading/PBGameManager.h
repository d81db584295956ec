#pragma once
#include "engine/core/Ref.h"
#include "game/services/ZevGameManager.h"

class DPResourcesManager;

/// The game's rewarded-video manager: the places that offer a video, the message for a
/// missing one, and the start-up of the toy catalogue's locked counts. On the game scene.
class PBGameManager : public ZevGameManager {
    DW_COMPONENT(PBGameManager, ZevGameManager)
public:
    /// The places that offer a rewarded video.
    enum class VideoPlace : int {
        Revive = 0,
        ReplayBonusLevel = 1,
        FreeCoins = 2,
        FreeStars = 3,
        DoubleCollect = 4,
        CancelTrade = 5,
        UnlockRandom = 6,
        FreeSpecialFidget = 7,
        VipPlayer = 8
    };
    /// Shown when no video is available.
    static constexpr const char* NO_ADS_TEXT = "ADS NOT AVAILABLE!";

    /// The current engine's live manager (a handle: it reads none once the scene is gone).
    static Ref<PBGameManager>& I();
    /// The toy catalogue; set in the scene.
    Ref<DPResourcesManager> m_rsManager;

    /// Registers itself and counts the catalogue's locked toys.
    void OnCreate() override;
    /// The base step; with no video to show, tells the player so in the text popup.
    bool ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) override;
    /// Has no effect: this game pays no coins.
    static void AddCoins(int /*coins*/) {}
};
