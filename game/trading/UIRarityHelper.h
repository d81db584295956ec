#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/trading/FidgetObj.h"

class Image;
class Sprite;

/// The rarity frame of a toy in a list: one picture per rarity.
class UIRarityHelper : public Component {
    DW_COMPONENT(UIRarityHelper, Component)
public:
    /// The frame image.
    Ref<Image> m_image;
    /// One sprite per rarity, cheapest first.
    std::vector<std::shared_ptr<Sprite>> m_raritySprs;

    /// Shows the sprite of a rarity (its number modulo the number of sprites).
    void SetRarity(FidgetObj::Rarity rarity);
};
