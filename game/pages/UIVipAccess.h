#pragma once
#include "game/ui/UIPage.h"

/// The VIP offer opened before a VIP trade: a video turns the opponent into a VIP trader.
class UIVipAccess : public UIPage {
public:
};
