#pragma once
#include "game/ui/UIPage.h"

/// The main toy shop: every toy in rarity blocks, bought and sold for stars.
class UIShop2 : public UIPage {
public:
};
