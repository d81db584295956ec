#pragma once
#include "game/ui/UIPage.h"

/// The leaderboard of invented players shown after every trade that was not cancelled.
class UIFakeLeaderboard : public UIPage {
public:
};
