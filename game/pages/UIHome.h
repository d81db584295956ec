#pragma once
#include "game/ui/UIPage.h"

/// The home page over the desk while a new trade waits for its first move.
class UIHome : public UIPage {
public:
};
