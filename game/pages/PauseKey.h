#pragma once
#include "engine/core/Component.h"

/// Watches the back key for the screen stack: mid-trade, with no page up, it opens the pause
/// panel. On a page the page's own back handling goes on as before.
class PauseKey : public Component {
    DW_COMPONENT(PauseKey, Component)
public:
    void OnFrame() override;
};
