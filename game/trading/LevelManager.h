#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class ButtonEntity;
class CombineEffect;
class DPResourcesManager;
class FidgetLevel;
class FidgetObj;
class MoneyCounter;
class PBCameraView;
class SceneObject;
class TradeMeter;
class Transform;
class UIInventoryList;

/// The in-game scene's director: brings the camera in, decides when the round is ready and when
/// it has started, closes it when the trade buttons say so, stores the trade's outcome (trade
/// counter, level, collection) as one change, runs the closing sequence (toys into the bins,
/// money counted, reactions) and hands over to the result screen. One trade is one load of the
/// scene.
class LevelManager : public Component, public Needs::Declarer {
    DW_COMPONENT(LevelManager, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_cameraView, "m_cameraView");
        needs.Need(m_lvlEntity, "m_lvlEntity");
        needs.Need(m_tutHand, "m_tutHand");
        needs.Need(m_tradeMeter, "m_tradeMeter");
        needs.Need(m_inventoryList, "m_inventoryList");
        needs.Need(m_vipTraderActivateEffect, "m_vipTraderActivateEffect");
        needs.Need(m_winEffect, "m_winEffect");
        needs.Need(m_oppMoneyCounter, "m_oppMoneyCounter");
        needs.Need(m_playerMoneyCounter, "m_playerMoneyCounter");
    }
    /// The current engine's live director; cleared on destruction.
    static LevelManager*& I();
    /// The VIP trader is active in the current engine's round.
    static bool& IsVipMode();

    /// The toy catalogue, for collection totals.
    Ref<DPResourcesManager> m_fidgetRSManager;
    /// Two scene points that fix the direction of gravity.
    Ref<Transform> m_gravityTopMarker, m_gravityBottomMarker;
    /// The round set-up.
    Ref<FidgetLevel> m_lvlEntity;
    /// Played at the winner's bin.
    Ref<CombineEffect> m_winEffect;
    /// Played over the win effect for a three-star win (optional).
    Ref<CombineEffect> m_bigWinEffect;
    Ref<PBCameraView> m_cameraView;
    Ref<MoneyCounter> m_oppMoneyCounter, m_playerMoneyCounter;
    Ref<UIInventoryList> m_inventoryList;
    /// The tutorial hand that points at the inventory.
    Ref<SceneObject> m_tutHand;
    Ref<TradeMeter> m_tradeMeter;
    /// Played when the VIP trader arrives.
    Ref<CombineEffect> m_vipTraderActivateEffect;
    /// Round state flags; each only goes from false to true.
    bool m_isGameReady = false, m_isGameStarted = false, m_isGameFinished = false;
    /// The collection's money value when the round started.
    int64_t m_oldTotalCash = 0;
    /// Seconds since the director's first frame, for the tutorial hand.
    float m_stateTimer = 0.0f;
    /// The tutorial hand is used in this round.
    bool m_shouldShowTUTHand = false;
    /// The closing sequence has shown the trade and handed over to the result screen.
    bool m_isClosingDone = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool IsGameReady() const { return m_isGameReady; }
    bool IsGameStarted() const { return m_isGameStarted; }
    bool IsGameFinished() const { return m_isGameFinished; }
    /// The closing sequence is over.
    bool IsClosingDone() const { return m_isClosingDone; }
    /// Ready, not finished and not paused: picks, drags and button checks are allowed.
    bool CanDragBlock() const { return m_isGameReady && !m_isGameFinished && !m_paused; }
    /// Started and not finished: the trade is being played.
    bool IsMidTrade() const { return m_isGameStarted && !m_isGameFinished; }
    /// The pause panel is up: game time stands still (time scale 0) and the desk takes no
    /// touches. Pausing keeps the clock's scale, resuming gives it back.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    /// Leaves the trade for the home page: the round closes as cancelled (its counters move on,
    /// the collection stays) and the next trade loads without the closing sequence.
    void LeaveToHome();

    /// The first toy pick of the round starts it.
    void OnGameStart();
    /// A trade button was pressed: close the round, or let the other trader react.
    void OnButtonClicked(ButtonEntity* buttonEntity);
    /// A toy landed on the desk.
    void OnFidgetSendOut(FidgetObj* fidgetObj);
    /// The player took a landed toy back: its card and the desk's readouts count it again.
    void OnFidgetTakenBack(FidgetObj* fidgetObj);
    /// Whether a dropped toy lies inside the desk area.
    bool OnFidgetDrop(FidgetObj* bl) const { return IsInsideDesk(bl); }
    /// Whether the toy lies inside the desk area (0.1 from every edge).
    bool IsInsideDesk(FidgetObj* fidgetObj) const;
    /// The VIP offer's video succeeded: the VIP trader arrives, before the round starts only.
    void OnVipPlayerActivated();

    /// The collection's value when the round started.
    int64_t GetOldTotalCash() const { return m_oldTotalCash; }
    /// The collection's value now.
    int64_t GetTotalCash() const;
    /// Now minus then; negative after a losing trade.
    int64_t GetEarnedCash() const { return GetTotalCash() - m_oldTotalCash; }
    /// Applies the trade to the stored collection.
    void CollectFidgets();
    /// The double reward: the opponent's toys are received once more, and the stars the
    /// larger gain earns beyond those paid are credited with them.
    void CollectDoubleFidgets();
    /// The undo reward: the collection goes back to before the trade, and its stars go too.
    void RevertFidgets();
    /// Stars this trade has credited: those its exchange earned (stored with it) and a
    /// doubled reward's extra. The leaderboard's flight only shows them.
    int StarsPaid() const { return m_starsPaid; }
    /// The doubled reward was granted and stored.
    bool IsDoubled() const { return m_doubled; }

    /// Loads the active scene again: the next trade.
    static void Load();
    /// The current trade number divided by the VIP frequency.
    static int GetVipIndex();
    /// A screen point (x, y) carried onto the plane z through a ray from the main camera; the
    /// point is first kept within 5 screens of the screen.
    static Vector3 GetWorldPositionOnPlane(const Vector3& screenPosition, float z);
    /// The same without keeping the point near the screen.
    static Vector3 RayOnPlane(const Vector3& screenPosition, float z);
    /// The main camera's screen point of a world point, z 0.
    static Vector3 GetScreenPos(const Vector3& worldPos);
    /// A user-interface raycast at the pointer hits an element.
    static bool IsPointerOverUIObject();

    /// A tap during the closing or the leaderboard's climb runs game time this many times as fast
    /// until that step ends: the physics takes at most eight fixed steps a frame, so the toys'
    /// flights stay whole. The outcome is stored before the closing, so it cannot change.
    static constexpr float HURRY_SCALE = 8.0f;

private:
    void OnGameReady();
    void GameFinish();
    // Stores the fixed outcome as one change; the closing sequence only shows it.
    void StoreOutcome();
    // Starts or ends the hurry of the watched steps after the trade.
    void HurryWrapUp();
    Routine Closing();
    void TradedToys(std::vector<int>& given, std::vector<int>& received) const;
    // Inside a stored change: credits the stars the earned cash gives beyond those paid.
    void PayStars();

    int m_starsPaid = 0;
    bool m_doubled = false;
    bool m_paused = false;
    float m_scaleBeforePause = 1.0f;
    // The frame the round closed: the press that closed it is no tap on the closing.
    int m_finishFrame = 0;
    // The toys this trade gave the player for the first time, locked again if it is undone.
    std::vector<int> m_unlockedByTrade;
    DPResourcesManager* Catalogue() const;
};
