#include "game/ui/UIZevRateMenu.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevSoundManager.h"
#include "game/ui/ZevHelper.h"

namespace {
// The engine's live menu.
struct LiveMenu {
    Ref<UIZevRateMenu> menu;
};
}  // namespace

Ref<UIZevRateMenu>& UIZevRateMenu::instance() {
    return Engine::Get().Service<LiveMenu>().menu;
}

void UIZevRateMenu::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
}

void UIZevRateMenu::OnDestroy() {
    if (instance().get() == this) instance().reset();
}

void UIZevRateMenu::OnFrame() {
    UIPage::OnFrame();
    if (Input::GetBackKeyDown() && IsEnabled()) {
        ZevSoundManager::Click();
        Enable(false);
    }
}

void UIZevRateMenu::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "MainMenuButton") || IsName(button, "BackButton") ||
        IsName(button, "DarkPanel")) {
        // The base handler already clicked.
        Enable(false);
    } else if (IsName(button, "RateButton")) {
        Enable(false);
        ZevHelper::RateUs(true);
        // The player went to rate: the interstitial that would greet the return is skipped.
        if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) ads->IgnoreInterstitial = true;
    }
}
