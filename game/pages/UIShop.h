#pragma once
#include "game/ui/UIPage.h"

/// The second toy shop, opened from the unlock screen: one flat list and an in-place lottery.
class UIShop : public UIPage {
public:
};
