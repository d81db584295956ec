#include "game/ui/UIVideoTUTMenu.h"

void UIVideoTUTMenu::OnCreate() {
    instance = this;
    UIPage::OnCreate();
}

void UIVideoTUTMenu::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIVideoTUTMenu::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (!IsName(button, "GotItButton")) return;
    Enable(false);
    Show(false);
}
