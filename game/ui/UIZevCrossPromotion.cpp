#include "game/ui/UIZevCrossPromotion.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevStreamVideo.h"
#include "game/ui/ZevHelper.h"

namespace {
// The engine's live popup.
struct LivePopup {
    Ref<UIZevCrossPromotion> popup;
};
// Null once the handler was destroyed at quit.
Zev::ZevCrossPromotionHandler* Handler() {
    return Zev::ZevCrossPromotionHandler::Instance();
}
}  // namespace

Ref<UIZevCrossPromotion>& UIZevCrossPromotion::instance() {
    return Engine::Get().Service<LivePopup>().popup;
}

void UIZevCrossPromotion::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
}

void UIZevCrossPromotion::SetUp(bool editor) {
    UIPage::SetUp(editor);
    if (!m_video) m_video = gameObject()->GetComponentInChildren<Zev::ZevStreamVideo>(true);
}

void UIZevCrossPromotion::OnDestroy() {
    if (instance().get() == this) instance().reset();
}

bool UIZevCrossPromotion::IsHaveCrossPromotion() const {
    Zev::ZevCrossPromotionHandler* h = Handler();
    return h && h->IsAvailable();
}

bool UIZevCrossPromotion::ShowCrossPromotion() {
    Zev::ZevCrossPromotionHandler* h = Handler();
    if (!h || !h->IsAvailable()) return false;
    if (--m_nRemainning > 0) return false;
    Zev::AppInfo* app = h->GetAppRef(m_nAppCounter++);
    // An installed app leaves the countdown at or below 0, so the next request tries the next one.
    if (!app || app->IsAppInstalled()) return false;
    m_shownApp = *app;
    m_nRemainning = h->m_remainingCounter;
    Enable(true);  // enabling takes the next sorting order: the page comes to the front
    if (m_video) m_video->PlayVideo(app->m_videoPath, true);
    return true;
}

void UIZevCrossPromotion::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);  // the click sound
    const bool open = IsName(button, "CrossPromotion") || IsName(button, "DownloadButton");
    if (!open && !IsName(button, "CancelButton") && !IsName(button, "DarkPanel") &&
        !IsName(button, "ExitButton"))
        return;
    if (open) {
        if (m_shownApp) {
            // The list's own store format when it has one, else the game's.
            const std::string link = m_shownApp->GetStoreLink();
            ZevHelper::MoreGames(link.empty() ? ZevHelper::StoreLink(m_shownApp->m_bundleID)
                                              : link);
        }
        Show(false);
    }
    Enable(false);
}
