/*
 * Publishes the manager in an engine-held slot when it is created, and wraps the base class's
 * video call so that a start that fails is reported to the player.
 */
#include "game/trading/PBGameManager.h"

#include "engine/core/Engine.h"
#include "game/trading/DPResourcesManager.h"
#include "game/ui/UITextPopupMenu.h"

namespace {
// The engine's live manager.
struct LivePBGameManager {
    Ref<PBGameManager> manager;
};
}  // namespace

Ref<PBGameManager>& PBGameManager::I() {
    return Engine::Get().Service<LivePBGameManager>().manager;
}

void PBGameManager::OnCreate() {
    ZevGameManager::OnCreate();
    I() = this;
    if (m_rsManager) m_rsManager->Initialized();
}

bool PBGameManager::ShowVideoAds(int p, int extraData, OnRewaredCallBack callBack) {
    // callBack is moved away here, so nothing below may use it.
    const bool started = ZevGameManager::ShowVideoAds(p, extraData, std::move(callBack));
    if (!started && UITextPopupMenu::instance())
        UITextPopupMenu::instance()->ShowText(NO_ADS_TEXT, "OK", nullptr);
    return started;
}
