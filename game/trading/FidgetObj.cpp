/*
 * Prices and grades a toy, makes its icon on first use and copies a template's data onto a live
 * toy. A special toy is worth 0 whatever m_price holds, and grades as Cheap.
 */
#include "game/trading/FidgetObj.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"

int FidgetObj::GetPrice() const {
    return m_isSpecial ? 0 : m_price;
}

int FidgetObj::GetDoublePrice() const {
    if (m_isSpecial) return 0;
    return m_isDouble ? m_price * 2 : m_price;
}

int FidgetObj::GetDeltaFromMoney(int m) const {
    return std::abs(GetPrice() - m);
}

FidgetObj::Rarity FidgetObj::GetRarity() const {
    return m_isSpecial ? Rarity::Cheap : GetRarityByPrice(m_price);
}

FidgetObj::Rarity FidgetObj::GetRarityByPrice(int price) {
    // Upper bounds are inclusive: 200 is Cheap, 201 Normal, 2000 Rare and 2001 Legendary.
    if (price <= 200) return Rarity::Cheap;
    if (price <= 1000) return Rarity::Normal;
    if (price <= 2000) return Rarity::Rare;
    return Rarity::Legendary;
}

// The quantity does not affect the result, which is at least 1 even for a price of 0.
int FidgetObj::GetBuyStarPrice(float price, int /*quantity*/) {
    // Halves go to the even neighbour (75 dollars is 0.5 stars, which rounds to 0, then 1).
    return std::max(1, Mathf::RoundToInt(price / static_cast<float>(STAR_PER_USD)));
}

const char* FidgetObj::RarityName(Rarity rarity) {
    switch (rarity) {
        case Rarity::Cheap:
            return "Cheap";
        case Rarity::Normal:
            return "Normal";
        case Rarity::Rare:
            return "Rare";
        case Rarity::Legendary:
            return "Legendary";
        default:
            return "";
    }
}

const std::shared_ptr<Sprite>& FidgetObj::Icon() {
    // With no maker installed the icon stays empty, and the next call tries again.
    if (!m_icon)
        if (const IconMaker* maker = engine().TryService<IconMaker>(); maker && maker->make)
            m_icon = maker->make(*this);
    return m_icon;
}

void FidgetObj::CopyTemplateFrom(const FidgetObj& tmpl) {
    m_index = tmpl.m_index;
    m_isSpecial = tmpl.m_isSpecial;
    m_price = tmpl.m_price;
    // The sprite is shared, not duplicated. The double and new marks are not copied.
    m_icon = tmpl.m_icon;
}
