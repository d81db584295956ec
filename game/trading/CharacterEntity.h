#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"
#include "game/trading/CharacterEntitySaveData.h"

class BoxEntity;
class ButtonHandler;
class CombineEffect;
class DPResourcesManager;
class EmojiHandler;
class FidgetLevel;
class FidgetObj;
class FinishBin;
class HandHandler;
class TradingDesk;
class Transform;

/// One trader at the desk: the player, whose toys follow the pointer, or the computer opponent,
/// whose toys and button presses come from the brain. It owns its stock for the round, the toys
/// it has put on the desk, its buttons, hand, emotes and bin.
class CharacterEntity : public Component, public Needs::Declarer {
    DW_COMPONENT(CharacterEntity, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_finishBin, "m_finishBin");
        needs.Need(m_buttonHandler, "m_buttonHandler");
        needs.Need(m_emojiHandler, "m_emojiHandler");
        needs.Need(m_handHandler, "m_handHandler");
        needs.Need(m_desk, "m_desk");
        needs.Need(m_newUnlockEffect, "m_newUnlockEffect");
        // m_rsManager is not the builder's: SetUp takes the level manager's catalogue.
    }
    /// The player's collection.
    using SaveData = CharacterEntitySaveData;

    /// A trade button: accept, cancel or ask for more.
    enum class Button : int { NONE = -1, V = 0, X = 1, PLUS = 2, COUNT = 3 };

    /// The brain's two thresholds on the money factor.
    struct OppBrain {
        /// Below it the opponent refuses.
        float NoAcceptFactor = 0.0f;
        /// From it the opponent is ready to accept.
        float CanAcceptFactor = 0.0f;
    };

    /// The uniform scale of every placed toy.
    static constexpr float OBJ_GLOBAL_SCALE = 1.0f;
    /// Exists, limits nothing: a trader may put down any number of toys.
    static constexpr int MAX_OBJ_PER_DESK = 50;
    /// The opponent's drops spread across at most this share of its half's width as it shows.
    static constexpr float DROP_SPREAD_OF_HALF = 0.75f;

    /// This trader's half of the desk; its toys are created at its origin.
    Ref<BoxEntity> m_desk;
    /// Parent of the toys this trader creates.
    Ref<Transform> m_fidgetHolder;
    Ref<ButtonHandler> m_buttonHandler;
    Ref<HandHandler> m_handHandler;
    Ref<EmojiHandler> m_emojiHandler;
    Ref<FinishBin> m_finishBin;
    /// Effects marking a toy the player does not own yet.
    Ref<CombineEffect> m_newUnlockEffect, m_newUnlockDropEffect;
    /// The stock: toy id and quantity still available this round.
    std::vector<SaveData::Obj> m_objs;
    /// The stock's distinct toy templates, one per id.
    std::vector<Ref<FidgetObj>> m_prefabs;
    /// The live toys put on the desk, in landing order.
    std::vector<Ref<FidgetObj>> m_sentOutObjs;
    /// The live toys this trader's bin collects at the end.
    std::vector<Ref<FidgetObj>> m_collectObjs;
    /// Scene setting: this trader is the player.
    bool m_isPlayer = false;
    /// The toy now travelling from this trader to the desk, or none.
    Ref<FidgetObj> m_sendingOutObj;
    /// Target of an automatically carried toy, screen pixels.
    Vector3 m_sendOutScreenPos{0.0f};
    /// The other trader.
    Ref<CharacterEntity> m_opp;
    /// The toy the hand holds, or none.
    Ref<FidgetObj> m_draggingFigdet;
    /// Total quantity of the stock right after set-up.
    int m_numberOfObjs = 0;
    OppBrain m_oppBrain;
    Ref<TradingDesk> m_tradingDesk;
    /// This opponent is the VIP trader.
    bool m_isVipTrader = false;
    /// The catalogue.
    Ref<DPResourcesManager> m_rsManager;
    /// A special toy of this trader has landed this round.
    bool m_haveSpecialObj = false;

    void OnFrame() override;

    /// Set-up by the round director (player first): bin, buttons, stock.
    void SetUp(FidgetLevel* level);
    /// The opponent becomes the VIP trader with a new stock; the player ignores it.
    void ActivateVipMode();
    /// Builds the stock for this trader's role.
    void SetUpFidgets();

    void OnGameStart() {}
    /// End of the round: let go, hide the desk half, send the bin collecting, final behaviours.
    void OnGameFinish();
    /// Sends the toys this bin collects flying (called by the bin).
    void CollectFidgets();
    /// Every collected toy has settled in the bin.
    bool IsCollectFinished() const;
    /// Every collected toy counts twice.
    void DoubleCollects();

    /// Places a live toy made from a template under a screen point and picks it.
    void DragFidget(FidgetObj* fidgetPrefab, const Vector3& screenPos);
    /// The same for a toy id, at the pointer.
    void DragFidget(int index);
    /// The hand picks the toy up.
    void SetDraggingFidget(FidgetObj* fidgetObj);
    /// The hand lets go.
    void EndDragFidget(FidgetObj* fidgetObj);

    /// Owner's bookkeeping when its toy lands.
    void OnFidgetObjSentOut(FidgetObj* fidgetObj);
    /// Whether the player may take this landed toy back off the desk: its own, not the special
    /// toy a video paid for, while the round takes picks and the opponent's hand is not on its
    /// way to a button.
    bool CanTakeBack(const FidgetObj* fidgetObj) const;
    /// Undoes the landing's bookkeeping: off the desk list, its unit back in the stock and
    /// both traders' buttons reset (what the opponent said was about the old offer). False
    /// when the toy may not be taken back.
    bool TakeBack(FidgetObj* fidgetObj);
    /// The receiver's reaction to the other trader's toy landing.
    void OnObjSentOut(FidgetObj* fidgetObj);
    /// The other trader pressed a button.
    void OnOtherRequest(CharacterEntity* characterEntity);
    /// The brain's answer to the requesting trader (OpponentBrain decides, this acts it out).
    void HandleOtherRequest(CharacterEntity* requester);
    /// Starts giving a toy (the opponent's give sequence).
    void OppGiveObj();
    /// A toy id of the stock whose price is near m; -1 when there is nothing to give.
    int GetRandomObjByMoney(int m) const;
    /// One unit of that id leaves the stock.
    void RemoveObj(int index);
    /// The template of that id leaves the list.
    void RemoveObjPrefab(int index);

    /// Summed price of the toys put on the desk (special toys 0).
    int GetLostPrice() const;
    /// The other trader's lost price minus this one's.
    int GetTempMoneyGet() const;
    /// Value received per value given: 1 with nothing on either side, 100 when only the other gave.
    float GetMoneyFactor() const;
    /// The stored level / 3 / 10, clamped to [0.1, 1].
    static float GetBrainFactor();
    /// The button handler's current button.
    Button GetButton() const;
    /// The stock has no entry.
    bool IsEmpty() const { return m_objs.empty(); }
    /// A toy of this trader is travelling.
    bool IsDragging() const { return static_cast<bool>(m_sendingOutObj); }
    bool HaveSpecialObj() const { return m_haveSpecialObj; }
    bool IsPlayer() const { return m_isPlayer; }
    CharacterEntity* GetOpp() const { return m_opp.get(); }
    const std::vector<Ref<FidgetObj>>& GetSentOutObjs() const { return m_sentOutObjs; }
    const std::vector<Ref<FidgetObj>>& GetCollectObjs() const { return m_collectObjs; }
    /// "2 of 10 toys": toys on the desk of the stock's size at the start of the round.
    std::string GetNumberOfObjsSentOutString() const;
    /// A give sequence is running.
    bool IsGiving() const { return m_givingCount > 0; }
    /// The screen point the opponent carries a toy to: `across` (0 to 1) through its spread
    /// about the screen's middle, `up` a share of the screen's height above the desk's centre
    /// line, both on the desk as the authored screen shape shows it (see PBCameraView::IngameZoom).
    Vector3 DropPoint(float across, float up) const;

private:
    /// The width of this trader's half of the desk on the drag plane, in screen pixels.
    float DeskHalfScreenWidth() const;
    void HandlePlayer();
    void HandleOppPlayer();
    void Press(Button b);
    Routine GiveObj();
    void SetUpPlayerStock();
    void SetUpOppStock();
    void SetUpVipStock();
    int m_givingCount = 0;
};
