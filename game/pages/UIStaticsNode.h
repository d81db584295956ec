#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FidgetObj;
class Image;
class MCounter;
class SceneObject;
class Sprite;
class Text;
class ZevMovOnEnable;

/// One row of a result list: one kind of toy with its rarity frame, icon, quantity ("x3") and
/// money value (quantity times price), and a badge when the toy is new in the collection. A
/// special toy (a rewarded video's, worth nothing) shows its "FREE" mark in place of the money.
class UIStaticsNode : public Component {
    DW_COMPONENT(UIStaticsNode, Component)
public:
    /// Slides the row in when it is enabled.
    Ref<ZevMovOnEnable> m_movHelper;
    /// The frame, drawn with the sprite of the toy's rarity.
    Ref<Image> m_frameImage;
    /// "x{0}" with the quantity.
    Ref<Text> m_qtyText;
    Ref<Image> m_icon;
    /// The row's money value.
    Ref<MCounter> m_moneyCounter;
    /// The toy kind shown (a toy of the round); none while the row is clear.
    Ref<FidgetObj> m_owned;
    /// How many of that toy.
    int m_qty = 0;
    /// Frame pictures by rarity, cheapest first.
    std::vector<std::shared_ptr<Sprite>> m_raritySprs;
    /// The "NEW" badge.
    Ref<SceneObject> m_newIdicator;
    /// The "FREE" mark of a special toy (optional).
    Ref<SceneObject> m_freeIndicator;

    /// Forgets the toy; the quantity goes to 0.
    void Clear();
    /// Takes the toy when the row is clear or shows another kind, else counts one more of it.
    void AddOwned(FidgetObj* fidgetObj);
    /// The double reward: twice as many of the toy.
    void UpdateDouble();
    /// The frame sprite of the rarity a price falls in (none without sprites).
    std::shared_ptr<Sprite> GetFrame(int price) const;
    /// The toy id shown, or -1.
    int GetIndex() const;

private:
    void ShowQuantity(float countTime);
};
