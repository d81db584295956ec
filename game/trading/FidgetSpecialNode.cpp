#include "game/trading/FidgetSpecialNode.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAdsHandler.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBGameManager.h"
#include "game/ui/ReadyGate.h"

namespace {
CharacterEntity* Player() {
    LevelManager* lm = LevelManager::I();
    return lm && lm->m_lvlEntity ? lm->m_lvlEntity->m_player.get() : nullptr;
}
}  // namespace

void FidgetSpecialNode::OnCreate() {
    if (!m_button) return;
    Ref<FidgetSpecialNode> self(this);
    m_button->onClick.AddListener([self] {
        if (self) self->OnVideoButtonClicked();
    });
}

void FidgetSpecialNode::OnVideoButtonClicked() {
    Debug::Log("OnVideoButtonClicked");
    LevelManager* lm = LevelManager::I();
    if (!lm || lm->IsGameFinished()) return;
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    if (ads && ads->IsRewardBasedVideoLoaded()) {
        // Whatever the player stood on no longer holds once a special toy is on its way.
        if (CharacterEntity* player = Player(); player && player->m_buttonHandler)
            player->m_buttonHandler->ResetMe();
        ShowVideoAds(FREE_SPECIAL_FIDGET, -1);
    } else {
        UserData::Haptic(HapticType::Failure);
        // The card's gate, when it has one, says why on the toast.
        if (m_button) ReadyGate::Refused(*m_button);
    }
}

void FidgetSpecialNode::HandleOnRewaredCallBack(bool success) {
    if (!success) return;
    if (CharacterEntity* player = Player(); player && m_ownedPrefab) {
        // From the middle of the node, whatever its pivot.
        const auto* rt = Component::As<RectTransform>(transform());
        const Vector3 at =
            rt ? rt->TransformPoint(Vector3(rt->rect().center(), 0.0f)) : transform()->position();
        const Canvas* canvas = GetComponentInParent<Canvas>(true);
        const Vector2 sp =
            RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, at);
        player->DragFidget(m_ownedPrefab.get(), Vector3(sp, 0.0f));
    }
    DisableSpecial();
    // Taken for this trade: the card reads like a used-up toy's, not like the padlocked offer
    // that is not open yet.
    ShowSoldOut();
}

void FidgetSpecialNode::ShowVideoAds(int place, int extra) {
    PBGameManager* manager = PBGameManager::I().get();
    if (!manager) return;
    // A handle: the node may be gone (a new trade) by the time the video ends.
    Ref<FidgetSpecialNode> self(this);
    manager->ShowVideoAds(place, extra, [self](bool success) {
        if (self) self->HandleOnRewaredCallBack(success);
    });
}
