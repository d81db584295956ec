#pragma once
#include "game/ui/UIMovHelperBase.h"

/// A sliding part that moves itself every frame between its shown position and its hidden one
/// (the shown one plus its "markerOut" child's offset).
class UIMovHelper2 : public UIMovHelperBase {
    DW_COMPONENT(UIMovHelper2, UIMovHelperBase)
public:
    /// One step toward the target state.
    void OnFrame() override { Step(); }
};
