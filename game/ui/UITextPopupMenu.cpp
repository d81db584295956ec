/*
 * Fills one shared popup with either a text or the crown-rule illustration, then enables it. Each
 * opening sets the next page anew, and the "GotItButton" closes the popup and enables that page,
 * if there is one.
 */
#include "game/ui/UITextPopupMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ZevText.h"

namespace {
// The registered popup belongs to the engine: another engine has its own.
struct Registered {
    Ref<UITextPopupMenu> popup;
};
}  // namespace

Ref<UITextPopupMenu>& UITextPopupMenu::instance() {
    return Engine::Get().Service<Registered>().popup;
}

void UITextPopupMenu::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
}

void UITextPopupMenu::ShowText(const std::string& sText, const std::string& buttonText,
                               UIPage* nextPage) {
    m_popupText->SetText(sText);
    m_buttonText->SetText(buttonText);
    Enable(true);
    m_nextPage = nextPage;
    // The popup is reused, so an earlier crown rule may still be showing.
    m_crownRule->SetActive(false);
}

void UITextPopupMenu::ShowCrownRule(UIPage* nextPage) {
    m_popupText->SetText("");
    m_buttonText->SetText("GOT IT");
    Enable(true);
    m_crownRule->SetActive(true);
    m_nextPage = nextPage;
}

void UITextPopupMenu::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (!IsName(button, "GotItButton")) return;
    Enable(false);
    // Hides the popup at once instead of letting it fade out under the next page.
    Show(false);
    if (m_nextPage) m_nextPage->Enable(true);
}
