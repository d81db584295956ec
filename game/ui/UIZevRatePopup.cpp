/*
 * Shows the rating popup once and stops game time while it is open. OnCreate registers the
 * component with the engine and loads the stored flag into m_rateShown; the static calls reach it
 * through _i(). Enable(true) checks that flag before showing, and a click on one of the popup's
 * buttons closes it through Enable(false), which sets time running again.
 */
#include "game/ui/UIZevRatePopup.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/ZevHelper.h"

namespace {
// The run's count of shown popups, owned by the engine: a new engine starts at 0.
struct RateCounter {
    int shown = 0;
};
int& Count() {
    return Engine::Get().Service<RateCounter>().shown;
}
// The engine's live popup.
struct LivePopup {
    Ref<UIZevRatePopup> popup;
};
}  // namespace

Ref<UIZevRatePopup>& UIZevRatePopup::_i() {
    return Engine::Get().Service<LivePopup>().popup;
}

int UIZevRatePopup::RateCount() {
    return Count();
}

bool UIZevRatePopup::ShowRatePopup() {
    if (!_i()) return false;
    _i()->Enable(true);
    // Enable may refuse, so the state is read back: a popup that was shown and closed answers
    // false here.
    return _i()->IsEnabled();
}

bool UIZevRatePopup::IsShowing() {
    return _i() && _i()->IsEnabled();
}

bool UIZevRatePopup::IsRated() {
    return Prefs::GetInt(RATED_KEY, 0) == 1;
}

void UIZevRatePopup::SetRated() {
    Prefs::SetInt(RATED_KEY, 1);
}

void UIZevRatePopup::SetRated2() {
    SetRated();
    m_rateShown = true;
}

void UIZevRatePopup::OnCreate() {
    _i() = this;
    UIPage::OnCreate();
    m_rateShown = IsRated();
    if (m_rateBar) m_rateBar->SetActive(false);
}

void UIZevRatePopup::OnDestroy() {
    // Another popup may have registered since, and its entry must outlive this one.
    if (_i().get() == this) _i().reset();
}

void UIZevRatePopup::Enable(bool bEnable) {
    if (!bEnable) {
        UIPage::Enable(false);
        Time::SetTimeScale(1.0f);
        return;
    }
    if (m_rateShown) return;
    ++Count();
    // Both marks are set on showing, not on an answer, so the single showing is used up whichever
    // button follows.
    m_rateShown = true;
    SetRated();
    if (m_rateBar) m_rateBar->SetActive(true);
    UIPage::Enable(true);
    Time::SetTimeScale(0.0f);
}

void UIZevRatePopup::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    const bool rate = IsName(button, "RateButton");
    const bool exit = IsName(button, "ExitButton");
    if (!rate && !exit && !IsName(button, "YesButton")) return;
    Enable(false);
    Show(false);
    if (rate) ZevHelper::RateUs(true);
    if (rate || exit) SetRated();
}
