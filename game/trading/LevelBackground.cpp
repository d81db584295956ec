/*
 * Shows one of two backdrop holders and hides the other.
 */
#include "game/trading/LevelBackground.h"

#include "engine/core/SceneObject.h"

void LevelBackground::SetUp() {
    ShowLook(false);
}

void LevelBackground::ActivateVipMode() {
    ShowLook(true);
}

void LevelBackground::ShowLook(bool vip) {
    // Both holders must already be set.
    m_normalHolder->SetActive(!vip);
    m_vipHolder->SetActive(vip);
}
