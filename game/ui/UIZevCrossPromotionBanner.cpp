/*
 * Keeps one banner per engine, which the static calls place, show and hide. A running counter
 * walks through the handler's apps, and both showing and NextApp advance it until an app that is
 * not installed turns up. ShowApp then puts the result on screen: it stores the app, switches the
 * picture and starts the video. A handled click ends in NextApp, after logging a link when it was
 * on the promotion button.
 */
#include "game/ui/UIZevCrossPromotionBanner.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevCrossPromotionSettings.h"
#include "game/services/ZevStreamVideo.h"
#include "sdk/analytics/Analytics.h"

namespace {
// The engine's live banner.
struct LiveBanner {
    Ref<UIZevCrossPromotionBanner> banner;
};
// A POS value is used as an index into the markers found through this table, so the enum and the
// table have to change together.
const char* kMarkers[] = {"TLMarker", "BLMarker", "BRMarker", "TRMarker"};

// The first descendant of `root` with that name.
Transform* Descendant(Transform* root, const std::string& name) {
    // Goes depth first: a match deep under the first child wins over a direct second child. The
    // root's own name is not tested.
    for (size_t i = 0; i < root->childCount(); ++i) {
        Transform* c = root->GetChild(i);
        if (c->gameObject()->name() == name) return c;
        if (Transform* found = Descendant(c, name)) return found;
    }
    return nullptr;
}
}  // namespace

Ref<UIZevCrossPromotionBanner>& UIZevCrossPromotionBanner::instance() {
    return Engine::Get().Service<LiveBanner>().banner;
}

void UIZevCrossPromotionBanner::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
}

void UIZevCrossPromotionBanner::OnDestroy() {
    // Clears the slot only while it still holds this banner, since a newer one may have registered
    // in the meantime.
    if (instance().get() == this) instance().reset();
}

void UIZevCrossPromotionBanner::SetUp(bool editor) {
    UIPage::SetUp(editor);
    if (editor || !m_markers[0])
        for (size_t i = 0; i < m_markers.size(); ++i)
            m_markers[i] = Descendant(transform(), kMarkers[i]);
    // The holder comes first because the image and the video are searched beneath it.
    if (!m_videoHolder) m_videoHolder = Descendant(transform(), "VideoHolder");
    if (!m_videoImage && m_videoHolder)
        if (Transform* t = Descendant(m_videoHolder.get(), "VideoImage"))
            m_videoImage = t->gameObject();
    if (!m_video && m_videoHolder)
        m_video = m_videoHolder->gameObject()->GetComponentInChildren<Zev::ZevStreamVideo>(true);
}

bool UIZevCrossPromotionBanner::ShowCrossPromotion(POS pos, const Vector3& offset) {
    UIZevCrossPromotionBanner* b = instance().get();
    if (!b) return false;
    const size_t corner = static_cast<size_t>(pos);
    // COUNT is 4 and fails the range test. The holder then keeps its place, and the banner is
    // shown all the same.
    if (b->m_videoHolder && corner < b->m_markers.size() && b->m_markers[corner]) {
        b->m_videoHolder->SetParent(b->m_markers[corner].get(), false);
        // Scale and position are set after the change of parent, so they are relative to the new
        // marker.
        b->m_videoHolder->SetLocalScale(Vector3(1.0f));
        b->m_videoHolder->SetLocalPosition(offset);
    }
    const Zev::AppInfo* found = nullptr;
    Zev::ZevCrossPromotionHandler* h = Zev::ZevCrossPromotionHandler::Instance();
    // With 3 apps this makes at most 4 tries. The counter is kept between calls, so the search
    // goes on after the last app tried.
    if (h && !h->IsAllAppInstalled())
        for (int i = 0; i < h->GetAppCount() + 1 && !found; ++i) {
            Zev::AppInfo* app = h->GetAppRef(b->m_nAppCounter++);
            if (!app) break;
            if (!app->IsAppInstalled()) found = app;
        }
    b->Show(true);
    b->Enable(true);
    // The app may be null here; the banner then stands without its picture, and the promotion
    // button leads to the link for all apps.
    b->ShowApp(found);
    return true;
}

bool UIZevCrossPromotionBanner::ShowCrossPromotion(const Vector3& ppos) {
    if (!ShowCrossPromotion(POS::TL, Vector3(0.0f))) return false;
    // The holder already hangs at the TL marker; this overrides its place but not its parent.
    if (Transform* holder = GetVideoTransform()) holder->SetPosition(ppos);
    return true;
}

void UIZevCrossPromotionBanner::HideCrossPromotion() {
    if (UIZevCrossPromotionBanner* b = instance().get()) {
        b->Enable(false);
        b->Show(false);
    }
}

Transform* UIZevCrossPromotionBanner::GetVideoTransform() {
    UIZevCrossPromotionBanner* b = instance().get();
    return b ? b->m_videoHolder.get() : nullptr;
}

bool UIZevCrossPromotionBanner::IsHaveCrossPromotion() const {
    Zev::ZevCrossPromotionHandler* h = Zev::ZevCrossPromotionHandler::Instance();
    return h && h->IsAvailable();
}

void UIZevCrossPromotionBanner::NextApp() {
    Zev::ZevCrossPromotionHandler* h = Zev::ZevCrossPromotionHandler::Instance();
    const Zev::AppInfo* last = nullptr;
    // With 3 apps, all installed, the third one tried is shown again. Without a handler the app on
    // screen is cleared.
    for (int i = 0; h && i < h->GetAppCount(); ++i) {
        Zev::AppInfo* app = h->GetAppRef(m_nAppCounter++);
        last = app;
        if (!app->IsAppInstalled()) break;
    }
    ShowApp(last);  // when every try was installed, the last one tried
}

void UIZevCrossPromotionBanner::ShowApp(const Zev::AppInfo* app) {
    if (app)
        m_shownApp = *app;
    else
        m_shownApp.reset();
    if (m_videoImage) m_videoImage->SetActive(app != nullptr);
    if (app && m_video) m_video->PlayVideo(app->m_videoPath, true);
}

void UIZevCrossPromotionBanner::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);  // the click sound
    // This name may be part of a longer one, while the other buttons must match exactly.
    const bool open = button.gameObject()->name().find("CrossPomotionButton") != std::string::npos;
    if (!open && !IsName(button, "CancelButton") && !IsName(button, "DarkPanel") &&
        !IsName(button, "ExitButton"))
        return;
    if (open) {
        // A desktop has no store app: the page's address is logged for whoever opens it.
        const std::string link =
            m_shownApp ? m_shownApp->GetStoreLink()
                       : engine().Service<Zev::ZevCrossPromotionSettings>().allAppsLink;
        Debug::Log("open store page " + link);
        if (m_shownApp) Analytics::Get().AddDesignEvent("Game_CR_" + m_shownApp->m_name);
    }
    // Comes last because it replaces m_shownApp, from which the link and the event name are taken.
    NextApp();
}
