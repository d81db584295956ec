/*
 * Passes every button press to the base page, then opens the crown-rule popup for "InfoButton".
 */
#include "game/pages/UIHud.h"

#include "game/ui/UITextPopupMenu.h"

void UIHud::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (!IsName(button, "InfoButton")) return;
    if (UITextPopupMenu* popup = UITextPopupMenu::instance().get()) popup->ShowCrownRule(nullptr);
}
