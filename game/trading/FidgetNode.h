#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/CharacterEntitySaveData.h"

class DPResourcesManager;
class FidgetObj;

/// One toy in a list (the inventory strip, the shop): its template, how many are still
/// available, and whether it can be used. The strip's special-toy node is one too.
class FidgetNode : public Component {
public:
    /// The toy's template.
    Ref<FidgetObj> m_ownedPrefab;
    Ref<DPResourcesManager> m_rsManager;
    /// How many of the toy are still available.
    int m_number = 0;
    /// The toy id.
    int m_id = -1;
    /// The locked overlay is shown (the toy cannot be used).
    bool m_locked = false;
    /// The node's button takes touches.
    bool m_buttonEnabled = false;
    /// The new badge is shown.
    bool m_newIndicator = false;
    /// The labels: "$1,250" and "x3".
    std::string m_priceText, m_numberText;

    /// Set up from the collection entry of a toy id, without creating one.
    void SetUp(int id, DPResourcesManager* rsManager);
    /// Set up from a collection entry.
    void SetUp(const CharacterEntitySaveData::Obj* obj, DPResourcesManager* rsManager);
    /// Reads the entry again.
    void UpdateStatus();
    /// Shows a special toy: one, no price, unlocked.
    void SpecialSetUp(FidgetObj* fidgetObj);
    /// The special offer can be taken.
    void EnableSpecial();
    /// The special offer is locked.
    void DisableSpecial();
    void EnableButton(bool b) { m_buttonEnabled = b; }
    /// One of the toy landed on the desk.
    void OnSentOut();
    /// The toy id, -1 without template.
    int GetFidgetID() const;
    /// The price, -1 without template, 0 for a special toy.
    int GetUSPrice() const;
    int GetQuantity() const { return m_number; }
    FidgetObj* GetPrefabOwned() const { return m_ownedPrefab.get(); }
    /// The overlay is hidden.
    bool IsUnlocked() const { return !m_locked; }
};
