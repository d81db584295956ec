/*
 * Brings up the game's services when the loading scene is created and publishes the live loader
 * for static access. The loader reference and the analytics flag sit in an engine service, so they
 * outlast any single loader. Creation order matters: stored settings take effect before remote
 * ones are tried, and the cross-promotion handler is made before the ad scheduler.
 */
#include "game/services/ZevGameLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevInAppReview.h"
#include "game/services/ZevMusicSave.h"
#include "game/services/theLocalizer.h"
#include "sdk/analytics/Analytics.h"

namespace Zev {

namespace {
// The loader's bookkeeping belongs to the engine: a second engine starts afresh.
struct LoaderState {
    Ref<ZevGameLoader> live;
    bool analyticsStarted = false;
};
LoaderState& State() {
    return Engine::Get().Service<LoaderState>();
}
}  // namespace

Ref<ZevGameLoader>& ZevGameLoader::_i() {
    return State().live;
}

bool& ZevGameLoader::GA_hasInitializeBeenCalled() {
    return State().analyticsStarted;
}

std::shared_ptr<Texture2D> ZevGameLoader::GameIcon() {
    return _i() ? _i()->m_gameIcon : nullptr;
}

void ZevGameLoader::OnCreate() {
    Input::SetMultiTouchEnabled(false);
    ZevInAppReview::Initialize();
    // Nothing is logged from here on unless the scene keeps the log; earlier lines still show.
    if (!m_keepDebugLog) Debug::Get().SetEnabled(false);
    _i() = this;
    ZevMusicSave::Init();
    theLocalizer::Initialize();
    // The flag keeps a second loader in the same engine from initialising analytics and reapplying
    // the stored settings.
    if (!GA_hasInitializeBeenCalled()) {
        Analytics::Get().Initialize();
        GA_hasInitializeBeenCalled() = true;
        ZevGARemoteCfgs::Init();
    }
    ZevGARemoteCfgs::UpdateConfigs();
    Time::SetTargetFrameRate(60);
    ZevCrossPromotionHandler::Initialize();  // fetches nothing until asked
    theLocalizer::Initialize();
    ZevAdsHandler::Initialize();
    if (m_uiHandlerTemplate) m_uiHandlerTemplate(*gameObject()->scene());
}

void ZevGameLoader::OnStart() {
    // A second try, in case the remote values were not ready during OnCreate; once they are
    // applied, the call returns without effect.
    ZevGARemoteCfgs::UpdateConfigs();
    ZevAdsHandler::Initialize();
}

void ZevGameLoader::OnDestroy() {
    // A newer loader may have taken the reference, so only its own entry is cleared.
    if (_i().get() == this) _i() = nullptr;
}

}  // namespace Zev
