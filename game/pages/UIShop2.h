#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/pages/UIShopPage.h"

class FidgetNode;
class RectTransform;
class UIObjBlock;
class ZevText;

/// The main toy shop, opened from the home screen: every toy of the catalogue in four rarity
/// blocks. The player selects a toy, buys or sells one for stars, watches a video for five
/// free stars, or watches one to win a random locked toy on the unlock screen. It keeps its
/// selected toy between showings; its nodes are made once.
class UIShop2 : public UIShopPage {
    DW_COMPONENT(UIShop2, UIShopPage)
public:
    /// The rarity blocks, top to bottom.
    std::vector<Ref<UIObjBlock>> m_blocks;
    /// When set, the blocks are stacked top to bottom in it and it takes their height, so a
    /// scroll view over it reaches the last one.
    Ref<RectTransform> m_blockColumn;
    /// Gap between two stacked blocks.
    float m_blockGap = 30.0f;
    /// "Rarity: Normal".
    Ref<ZevText> m_fidgetRarityText;
    /// Usable while some toy is still locked.
    Ref<Button> m_unlockRandomButton;

    /// The base step, then every block made.
    void OnCreate() override;
    /// Opening it refreshes it: first unlocked toy selected when none is, unlocking cleared.
    void Enable(bool bEnable) override;
    void UpdateStatus() override;
    /// On success the unlock screen opens; coming back clears m_isUnlocking.
    void OnUnlockRewarded(bool success) override;
    /// Puts the highlight on a node.
    void SetFrameForUnlockNode(FidgetNode* node) { SetFrameOn(node); }

private:
    void StackBlocks();
};
