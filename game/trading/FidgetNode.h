#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/CharacterEntitySaveData.h"

class Button;
class DPResourcesManager;
class FidgetObj;
class Image;
class SceneObject;
class ScrollRect;
class Text;
class UIInventoryList;
class UIRarityHelper;

/// One toy in a list (the inventory strip, the shop): its icon, rarity frame, price and count,
/// a new badge and a locked overlay. It knows how many of the toy are still available and
/// whether the toy can be used. A toy whose every unit is on the desk (or carried there) reads
/// "ON DESK" on a band over its greyed icon, with no padlock, unlike a toy never owned; a card
/// whose toy is gone for good (the special offer once taken) reads "SOLD OUT" instead. A card
/// never reads "x0": with nothing left in it, it shows no count. The strip's special-toy node
/// is one too.
class FidgetNode : public Component {
    DW_COMPONENT(FidgetNode, Component)
public:
    /// The node's button; its icon is the graphic that takes the touches.
    Ref<Button> m_button;
    /// "$1,250".
    Ref<Text> m_priceText;
    /// "x3".
    Ref<Text> m_numberText;
    /// The toy's picture.
    Ref<Image> m_icon;
    /// The overlay shown when the toy cannot be used.
    Ref<SceneObject> m_locked;
    /// The band shown instead once every unit of an owned toy has gone onto the desk.
    Ref<SceneObject> m_soldOut;
    /// The band's picture and its words ("ON DESK" or "SOLD OUT"; may be absent).
    Ref<Image> m_soldOutBand;
    Ref<Text> m_soldOutLabel;
    /// The badge of a toy received in the last trade.
    Ref<SceneObject> m_newIndicator;
    /// The rarity frame (may be absent).
    Ref<UIRarityHelper> m_rarityHelper;
    /// The toy's template.
    Ref<FidgetObj> m_ownedPrefab;
    /// The strip the node belongs to (none in the shop).
    Ref<UIInventoryList> m_list;
    Ref<DPResourcesManager> m_rsManager;
    /// How many of the toy are still available.
    int m_number = 0;
    /// The scroll view the node sits in.
    Ref<ScrollRect> m_scrollRect;
    /// The finger is carrying this node's toy out of the strip.
    bool m_isDragging = false;
    /// The collection entry the node was last set up from, or none.
    std::optional<CharacterEntitySaveData::Obj> m_saveObj;
    /// The toy id.
    int m_id = -1;
    /// The node's button takes touches (applied to the button and the icon's hit test).
    bool m_buttonEnabled = false;
    /// One unit is out of the card, carried or on its way back: the count shows one less.
    bool m_isAway = false;

    /// Set up from the collection entry of a toy id, without creating one.
    void SetUp(int id, DPResourcesManager* rsManager);
    /// Set up from a collection entry (none: the toy is not owned).
    void SetUp(const CharacterEntitySaveData::Obj* obj, DPResourcesManager* rsManager);
    /// Reads the entry again.
    void UpdateStatus();
    /// Shows a special toy: one, no price or count, unlocked.
    void SpecialSetUp(FidgetObj* fidgetObj);
    /// The special offer can be taken.
    void EnableSpecial();
    /// The special offer is locked.
    void DisableSpecial();
    /// Lets the node take touches, or not.
    void EnableButton(bool b);
    /// One of the toy landed on the desk.
    void OnSentOut();
    /// One of the toy was taken back off the desk and is on its way into the card: usable again,
    /// its count shown once it arrives (`OnReturned`).
    void OnTakenBack();
    /// A unit was taken out of the card (it shows one less until it lands or comes back; the
    /// last one shows the card as on the desk at once, where it is headed).
    void SetAway();
    /// A unit arrived in the card (taken back off the desk, or bought in the shop): the count
    /// shows it, with a little pop.
    void OnReturned();
    /// The band is up: every unit is on the desk, or the toy is gone.
    bool IsSoldOut() const { return m_isSoldOut; }
    /// The band says the toy's units are on the desk.
    bool IsOnDesk() const { return m_isSoldOut && m_onDesk; }
    /// The toy id, -1 without template.
    int GetFidgetID() const;
    /// The price, -1 without template, 0 for a special toy.
    int GetUSPrice() const;
    /// How many are still available.
    int GetQuantity() const { return m_number; }
    /// The toy's template.
    FidgetObj* GetPrefabOwned() const { return m_ownedPrefab.get(); }
    /// The locked overlay is hidden.
    bool IsUnlocked() const { return !m_isLocked; }

protected:
    /// Shows or hides the locked overlay.
    void ShowLocked(bool locked);
    /// Shows or hides the price and count labels.
    void ShowLabels(bool shown);
    /// Shows the template's icon, white or darkened.
    void ShowIcon(bool usable);
    /// The card of a toy gone for this trade: greyed, the "SOLD OUT" band, no labels.
    void ShowSoldOut();
    /// The card of a toy whose units all lie on the desk: greyed, the "ON DESK" band, no labels.
    void ShowOnDesk();

private:
    Routine Pop();
    void ShowCount();
    void ShowBand(bool onDesk);
    void ShowUsable();
    bool m_isLocked = false;
    bool m_isSoldOut = false;
    bool m_onDesk = false;
};
