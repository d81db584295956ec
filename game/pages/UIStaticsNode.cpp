/*
 * Fills one result row from the toys handed to it, counting repeats of a kind instead of redrawing
 * the row for each. AddOwned picks between taking a new kind and counting one more, and
 * UpdateDouble doubles that count. Both end in ShowQuantity, which derives money and label from
 * the shared m_owned and m_qty, so those two must be set first.
 */
#include "game/pages/UIStaticsNode.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/MCounter.h"

// Only the state is dropped; the pictures and texts stay until the next AddOwned, which then
// starts again at 1 even for the same kind.
void UIStaticsNode::Clear() {
    m_owned.reset();
    m_qty = 0;
}

void UIStaticsNode::AddOwned(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    // Kinds are compared by id, so separate objects of one kind add up in one row.
    if (!m_owned || m_owned->m_index != fidgetObj->m_index) {
        m_owned = fidgetObj;
        m_qty = 1;
        if (m_moneyCounter) m_moneyCounter->ResetMe();
        if (m_frameImage)
            if (auto frame = GetFrame(fidgetObj->GetPrice())) m_frameImage->sprite = frame;
        if (m_newIdicator)
            m_newIdicator->SetActive(CharacterEntitySaveData::IsNew(fidgetObj->m_index));
        const bool free = fidgetObj->IsSpecialFidget();
        if (m_freeIndicator) m_freeIndicator->SetActive(free);
        // The counter is hidden only when a free mark exists to take its place.
        if (m_moneyCounter && m_freeIndicator) m_moneyCounter->gameObject()->SetActive(!free);
    } else {
        ++m_qty;
    }
    ShowQuantity(0.5f);
    if (m_icon) {
        // The catalogue's template keeps the icon once made; a live toy would make its own.
        DPResourcesManager* catalogue = DPResourcesManager::GameCatalogue();
        FidgetObj* tmpl = catalogue ? catalogue->GetObjByIndex(fidgetObj->m_index) : nullptr;
        if (const auto& icon = tmpl ? tmpl->Icon() : fidgetObj->Icon()) m_icon->sprite = icon;
    }
}

void UIStaticsNode::UpdateDouble() {
    m_qty *= 2;
    ShowQuantity(0.5f);
}

void UIStaticsNode::ShowQuantity(float countTime) {
    // A free toy has nothing to count (and a count would draw from the game's random sequence).
    if (m_moneyCounter && m_owned && m_owned->IsNormalFidget())
        m_moneyCounter->SetMoney(m_qty * m_owned->GetPrice(), countTime, false);
    if (m_qtyText) m_qtyText->text = "x" + std::to_string(m_qty);
}

std::shared_ptr<Sprite> UIStaticsNode::GetFrame(int price) const {
    if (m_raritySprs.empty()) return nullptr;
    const int rarity = static_cast<int>(FidgetObj::GetRarityByPrice(price));
    const int n = static_cast<int>(m_raritySprs.size());
    // The double remainder keeps the index in range for negative values too: with 4 sprites, 5
    // gives 1 and -1 gives 3.
    return m_raritySprs[((rarity % n) + n) % n];
}

int UIStaticsNode::GetIndex() const {
    return m_owned ? m_owned->m_index : -1;
}
