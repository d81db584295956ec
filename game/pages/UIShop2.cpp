/*
 * Shows the catalogue as a column of blocks and adds a rarity line to the detail panel of the base
 * page. The blocks are made and stacked once, on creation; each opening refreshes them and finds a
 * first selection if there is none. A rewarded unlock is handed over to another page, and
 * m_isUnlocking stays raised until this one is enabled again.
 */
#include "game/pages/UIShop2.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/UIObjBlock.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"

void UIShop2::OnCreate() {
    UIShopPage::OnCreate();
    for (const Ref<UIObjBlock>& block : m_blocks)
        if (block) block->Init(this, m_rsManager.get());
    StackBlocks();
}

// Block heights are added up downwards. With a gap of 30, blocks of 400 and 600 land at 0 and -430
// and the column becomes 1030 high. A missing block takes neither height nor gap.
void UIShop2::StackBlocks() {
    if (!m_blockColumn) return;
    float y = 0.0f;
    for (const Ref<UIObjBlock>& block : m_blocks) {
        auto* rt = block ? Component::As<RectTransform>(block->transform()) : nullptr;
        if (!rt) continue;
        if (y > 0.0f) y += m_blockGap;
        rt->SetAnchoredPosition(Vector2(rt->anchoredPosition().x, -y));
        y += rt->sizeDelta().y;
    }
    m_blockColumn->SetSizeDelta(Vector2(m_blockColumn->sizeDelta().x, y));
}

void UIShop2::Enable(bool bEnable) {
    UIShopPage::Enable(bEnable);
    if (!bEnable) return;
    for (const Ref<UIObjBlock>& block : m_blocks)
        if (block) block->UpdateStatus();
    // An earlier selection is kept; otherwise the first block with an unlocked toy supplies it.
    if (!m_currFidgetNode)
        for (const Ref<UIObjBlock>& block : m_blocks)
            if (FidgetNode* first = block ? block->GetFirstUnlockedNode() : nullptr) {
                m_currFidgetNode = first;
                break;
            }
    m_isUnlocking = false;
    UpdateStatus();
}

void UIShop2::UpdateStatus() {
    for (const Ref<UIObjBlock>& block : m_blocks)
        if (block) block->UpdateStatus();
    if (m_unlockRandomButton)
        m_unlockRandomButton->interactable = m_rsManager && !m_rsManager->IsAllObjsUnlocked();
    // False means no toy is selected, and the rarity line below reads m_currFidgetNode without
    // checking it.
    if (!ShowSelected()) return;
    if (m_fidgetRarityText)
        m_fidgetRarityText->SetText(fmt::format(
            "Rarity: {0}",
            FidgetObj::RarityName(FidgetObj::GetRarityByPrice(m_currFidgetNode->GetUSPrice()))));
}

void UIShop2::OnUnlockRewarded(bool success) {
    UIHandler* ui = UIHandler::I();
    // Without an unlock screen to go to, the page would wait for a return that never comes.
    if (!success || !ui || !ui->GetMenu<UIShowUnlockObj>()) return;
    m_isUnlocking = true;
    ui->GotoMenu<UIShowUnlockObj>();
}
