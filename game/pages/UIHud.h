#pragma once
#include "game/ui/UIPage.h"

/// An in-trade overlay kept in the screen set though nothing opens it: its "InfoButton" explains
/// the crown rule in the text popup.
class UIHud : public UIPage {
    DW_COMPONENT(UIHud, UIPage)
public:
    void OnButtonClicked(Button& button) override;
};
