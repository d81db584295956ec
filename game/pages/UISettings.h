#pragma once
#include "game/ui/UIPage.h"

/// The settings page: vibration, sound and a restart, over a dimmed background.
class UISettings : public UIPage {
public:
};
