#pragma once
#include "game/ui/UIPage.h"

/// The unlock screen: a slot-machine reel that gives the player one locked toy.
class UIShowUnlockObj : public UIPage {
public:
};
