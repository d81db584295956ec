#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/FidgetObj.h"
#include "game/ui/ObjectTemplate.h"

class DPResourcesManager;
class FidgetNode;
class RectTransform;
class UIShop2;
class ZevText;

/// One rarity block of the main shop: a titled background holding a grid with a node for every
/// toy of its rarity, three to a row, both sized to the number of toys.
class UIObjBlock : public Component {
    DW_COMPONENT(UIObjBlock, Component)
public:
    /// Cell height and gap of the grid, and the grid's nodes per row.
    static constexpr float CELL_HEIGHT = 150.0f, CELL_SPACING = 15.0f;
    static constexpr int NODES_PER_ROW = 3;
    /// The background's height above the grid's: room for the title (and the Legendary
    /// block's banner on top of that).
    static constexpr float BAR_MARGIN = 120.0f, LEGENDARY_EXTRA = 250.0f;

    /// The toys the block shows.
    FidgetObj::Rarity m_rarity = FidgetObj::Rarity::Cheap;
    /// Builds one node's object under the grid; the FidgetNode is on it or below it.
    ObjectTemplate m_prefab;
    /// The block's background.
    Ref<RectTransform> m_bar;
    /// The grid that holds the nodes.
    Ref<RectTransform> m_list;
    /// "CHEAP", "NORMAL", "RARE" or "LEGENDARY".
    Ref<ZevText> m_titleText;
    /// One node per toy of the rarity, in catalogue order.
    std::vector<Ref<FidgetNode>> m_items;

    /// Titles the block, makes and sets up its nodes (their buttons go to the shop page) and
    /// sizes the grid and the background. Once, when the shop page is created.
    void Init(UIShop2* shop2, DPResourcesManager* rsManager);
    /// Refreshes every node from the collection.
    void UpdateStatus();
    /// The first node whose toy is unlocked, or none.
    FidgetNode* GetFirstUnlockedNode() const;
    /// The grid's height for a number of toys: rows x 150 plus the gaps between rows.
    static float GridHeight(int count);
};
