#pragma once
#include "game/ui/UIPage.h"

/// A win page kept in the screen set though nothing opens it; its buttons do nothing beyond the
/// base click.
class UIWin : public UIPage {
    DW_COMPONENT(UIWin, UIPage)
};
