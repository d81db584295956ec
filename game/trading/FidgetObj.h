#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"

class Sprite;

/// One toy. On a template in the catalogue it carries the toy's id, price and icon; a live toy
/// on the desk is a copy of a template (CopyTemplateFrom) with its own round state.
class FidgetObj : public Component {
    DW_COMPONENT(FidgetObj, Component)
public:
    /// Toy rarity by price; Count also stands for "every rarity" in selections.
    enum class Rarity : int {
        Invalid = -1,
        Cheap = 0,
        Normal = 1,
        Rare = 2,
        Legendary = 3,
        Count = 4
    };

    /// Dollars per star.
    static constexpr int STAR_PER_USD = 150;

    /// The toy id, unique in the catalogue and stored in the collection.
    int m_index = -1;
    /// A special toy: offered for a rewarded video and worth 0 everywhere.
    bool m_isSpecial = false;
    /// The price in dollars; -1 until the template sets it.
    int m_price = -1;
    /// Icon for the inventory strip, shop and result lists; on a template, made by Icon() the
    /// first time it is shown, or set up front.
    std::shared_ptr<Sprite> m_icon;
    /// On a template: received in the last trade (memory only, never stored).
    bool m_isNew = false;
    /// On a live toy: collected twice by the double reward.
    bool m_isDouble = false;

    /// 0 for a special toy, else the price.
    int GetPrice() const;
    /// 0 for a special toy, else the price, doubled when collected twice.
    int GetDoublePrice() const;
    /// How far the price is from an amount of money.
    int GetDeltaFromMoney(int m) const;
    /// Cheap for a special toy, else by price.
    Rarity GetRarity() const;
    /// Up to 200 Cheap, up to 1000 Normal, up to 2000 Rare, above that Legendary.
    static Rarity GetRarityByPrice(int price);
    /// The star price of a toy: dollars / STAR_PER_USD rounded half to even, at least 1.
    static int GetBuyStarPrice(float price, int quantity);
    /// The name of a rarity ("Cheap", "Normal", "Rare", "Legendary"; "" for the others).
    static const char* RarityName(Rarity rarity);
    /// Not a special toy.
    bool IsNormalFidget() const { return !m_isSpecial; }
    /// A special toy.
    bool IsSpecialFidget() const { return m_isSpecial; }
    /// Marks the toy received in the last trade.
    void SetNew() { m_isNew = true; }
    /// Clears that mark.
    void ResetNew() { m_isNew = false; }
    /// Marks the toy collected twice.
    void SetDouble() { m_isDouble = true; }

    /// Makes a template's icon when it is first shown. Content installs one per engine (the
    /// icon pictures need the look and the renderer, which this layer does not know).
    struct IconMaker {
        std::function<std::shared_ptr<Sprite>(const FidgetObj&)> make;
    };
    /// The icon, made by this engine's IconMaker on first use and kept; none without a maker.
    const std::shared_ptr<Sprite>& Icon();

    /// Takes the catalogue identity (id, special flag, price, icon) of a template; the marks
    /// of this toy keep their own values.
    void CopyTemplateFrom(const FidgetObj& tmpl);
};
