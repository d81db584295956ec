#include "game/ui/UIVideoTUTMenu.h"

#include "engine/core/Engine.h"

namespace {
// The registered popup belongs to the engine: another engine has its own.
struct Registered {
    Ref<UIVideoTUTMenu> popup;
};
}  // namespace

Ref<UIVideoTUTMenu>& UIVideoTUTMenu::instance() {
    return Engine::Get().Service<Registered>().popup;
}

void UIVideoTUTMenu::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
}

void UIVideoTUTMenu::OnDestroy() {
    if (instance().get() == this) instance().reset();
}

void UIVideoTUTMenu::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (!IsName(button, "GotItButton")) return;
    Enable(false);
    Show(false);
}
