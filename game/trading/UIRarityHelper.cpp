#include "game/trading/UIRarityHelper.h"

#include "engine/ui/Image.h"

void UIRarityHelper::SetRarity(FidgetObj::Rarity rarity) {
    const int r = static_cast<int>(rarity);
    // An invalid rarity has no picture: the frame keeps the one it shows.
    if (!m_image || m_raritySprs.empty() || r < 0) return;
    m_image->sprite = m_raritySprs[static_cast<size_t>(r) % m_raritySprs.size()];
}
