/*
 * Fills one rarity section of the shop: Init builds a node per toy, hands each node's button to
 * the shop page and stretches grid and background to the row count. The nodes it stores are what
 * UpdateStatus refreshes and GetFirstUnlockedNode searches, so both find nothing before Init has
 * run.
 */
#include "game/pages/UIObjBlock.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/UIShop2.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/ZevText.h"

// Rounds up to whole rows: 7 toys make (7 + 2) / 3 = 3 rows, so 3 x 150 + 2 x 15 = 480. No toys
// make 0 rows, and the early return keeps the gap term from going negative.
float UIObjBlock::GridHeight(int count) {
    const int rows = (count + NODES_PER_ROW - 1) / NODES_PER_ROW;
    if (rows <= 0) return 0.0f;
    return static_cast<float>(rows) * CELL_HEIGHT + static_cast<float>(rows - 1) * CELL_SPACING;
}

void UIObjBlock::Init(UIShop2* shop2, DPResourcesManager* rsManager) {
    if (m_titleText) {
        std::string title = FidgetObj::RarityName(m_rarity);
        std::transform(title.begin(), title.end(), title.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        m_titleText->SetText(title);
    }
    m_items.clear();
    const std::vector<FidgetObj*> toys =
        rsManager ? rsManager->GetListByRarity(m_rarity) : std::vector<FidgetObj*>();
    if (m_prefab && m_list) {
        for (FidgetObj* toy : toys) {
            SceneObject* copy = m_prefab.make(m_list.get());
            FidgetNode* node = copy ? copy->GetComponentInChildren<FidgetNode>(true) : nullptr;
            if (!node) continue;
            // Named after its toy: the page tells toy buttons apart by "FidgetButton".
            node->gameObject()->SetName("FidgetButton" + std::to_string(toy->m_index));
            if (shop2) shop2->AddButtonListener(node->m_button.get());
            node->SetUp(toy->m_index, rsManager);
            m_items.emplace_back(node);
        }
    }
    // Sized from the number of toys, not of nodes made. Three Legendary toys give a grid of 150
    // and a background of 150 + 120 + 250 = 520.
    const float grid = GridHeight(static_cast<int>(toys.size()));
    if (m_list) m_list->SetSizeDelta(Vector2(m_list->sizeDelta().x, grid));
    const float extra = m_rarity == FidgetObj::Rarity::Legendary ? LEGENDARY_EXTRA : 0.0f;
    if (m_bar) m_bar->SetSizeDelta(Vector2(m_bar->sizeDelta().x, grid + BAR_MARGIN + extra));
}

void UIObjBlock::UpdateStatus() {
    for (const Ref<FidgetNode>& node : m_items)
        if (node) node->UpdateStatus();
}

FidgetNode* UIObjBlock::GetFirstUnlockedNode() const {
    for (const Ref<FidgetNode>& node : m_items)
        if (node && node->IsUnlocked()) return node.get();
    return nullptr;
}
