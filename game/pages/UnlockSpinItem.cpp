/*
 * Picks and shows the toy of one reel cell. SetRarity stores the rarity and goes through
 * UpdateObjs, which refills the list from the catalogue before RandomFidget draws from it. The id,
 * the icon and the burst picture are set in that one draw, so they match when the toy has an icon.
 */
#include "game/pages/UnlockSpinItem.h"

#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/UnlockItemGlow.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/UIRarityHelper.h"

void UnlockSpinItem::OnEnable() {
    m_isCurrent = false;
}

void UnlockSpinItem::SetUp(const DPResourcesManager& rs) {
    m_objList.clear();
    for (FidgetObj* toy : rs.GetLockedListByRarity(m_rarity)) m_objList.emplace_back(toy);
}

RectTransform* UnlockSpinItem::GetRectTransform() {
    if (!m_rectTM) m_rectTM = Component::As<RectTransform>(transform());
    return m_rectTM.get();
}

void UnlockSpinItem::ResetMe() {
    m_isCurrent = false;
    // Switching the burst off here lets the next Glow activate it afresh.
    if (m_glow) m_glow->gameObject()->SetActive(false);
}

void UnlockSpinItem::Glow() {
    if (!m_glow) return;
    // Drawn over its neighbours, so the burst spreads evenly both ways.
    transform()->SetAsLastSibling();
    m_glow->gameObject()->SetActive(true);
}

bool UnlockSpinItem::SetRarity(FidgetObj::Rarity rarity, const DPResourcesManager& rs) {
    m_rarity = rarity;
    if (m_rarityFrame) m_rarityFrame->SetRarity(rarity);
    return UpdateObjs(rs);
}

bool UnlockSpinItem::UpdateObjs(const DPResourcesManager& rs) {
    SetUp(rs);
    RandomFidget();
    return !IsEmpty();
}

void UnlockSpinItem::RandomFidget() {
    if (m_objList.empty()) {
        // The id is cleared although the old picture stays, so callers must go by the id or
        // IsEmpty, not by what is visible.
        m_fidgetIndex = -1;
        return;
    }
    const int r = Random::Range(0, 2147483647);
    // The draw is never negative, so the cast is harmless and the remainder is a valid index: 17
    // with 5 toys picks entry 2.
    FidgetObj* toy = m_objList[static_cast<size_t>(r) % m_objList.size()].get();
    if (!toy) {  // the catalogue went with its scene
        m_fidgetIndex = -1;
        return;
    }
    m_fidgetIndex = toy->m_index;
    const std::shared_ptr<Sprite>& icon = toy->Icon();
    if (m_icon && icon) m_icon->sprite = icon;
    if (m_glow && m_glow->m_image && icon) m_glow->m_image->sprite = icon;
}

void UnlockSpinItem::ShowAs(const UnlockSpinItem& other) {
    m_rarity = other.m_rarity;
    m_fidgetIndex = other.m_fidgetIndex;
    // With its list cleared, a copy answers IsEmpty with true even while it shows a toy.
    m_objList.clear();
    if (m_rarityFrame) m_rarityFrame->SetRarity(m_rarity);
    if (m_icon && other.m_icon) m_icon->sprite = other.m_icon->sprite;
}
