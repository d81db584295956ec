#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/FidgetObj.h"

class DPResourcesManager;
class Image;
class RectTransform;
class UIRarityHelper;
class UnlockItemGlow;

/// One cell of the unlock reel: it stands for a rarity and shows one of the player's locked
/// toys of that rarity, picked at random; the toy it shows is the one a spin resting on it
/// gives. A cell of a rarity with nothing left locked shows no toy (IsEmpty).
class UnlockSpinItem : public Component {
    DW_COMPONENT(UnlockSpinItem, Component)
public:
    /// The toy picture.
    Ref<Image> m_icon;
    /// The burst shown when the reel rests on this cell (rests inactive).
    Ref<UnlockItemGlow> m_glow;
    /// The cell's background, coloured by its rarity (optional).
    Ref<UIRarityHelper> m_rarityFrame;
    /// Position in the reel's list of cells in use.
    int m_id = -1;
    /// The rarity the cell stands for.
    FidgetObj::Rarity m_rarity = FidgetObj::Rarity::Invalid;
    /// The cell is the one nearest the reel's window.
    bool m_isCurrent = false;
    /// Id of the toy shown, -1 for none.
    int m_fidgetIndex = -1;
    /// The locked toys of the cell's rarity, as of the last SetUp.
    std::vector<Ref<FidgetObj>> m_objList;

    void OnEnable() override;

    /// Takes the locked toys of the cell's rarity from the catalogue.
    void SetUp(const DPResourcesManager& rs);
    /// Marks the cell nearest the window (or not).
    void SetCurrent(bool current) { m_isCurrent = current; }
    /// The cell's rect transform, fetched on first use.
    RectTransform* GetRectTransform();
    /// Not current, glow off.
    void ResetMe();
    /// Starts the burst, when the cell has one.
    void Glow();
    /// Stands for a rarity from now on: SetUp, then a random toy. Whether it has any.
    bool SetRarity(FidgetObj::Rarity rarity, const DPResourcesManager& rs);
    /// SetUp again, then a random toy. Whether it has any.
    bool UpdateObjs(const DPResourcesManager& rs);
    /// No locked toy of its rarity.
    bool IsEmpty() const { return m_objList.empty(); }
    /// Shows a random toy of the list (the pictures stay as they are when it is empty).
    void RandomFidget();
    /// Id of the toy shown, -1 for none.
    int GetFidgetIndex() const { return m_fidgetIndex; }
    /// Looks like another cell (rarity, toy and picture), without a list of its own: the
    /// strip's copies at its ends, so it shows no gap where it wraps.
    void ShowAs(const UnlockSpinItem& other);

private:
    Ref<RectTransform> m_rectTM;
};
