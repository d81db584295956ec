/*
 * Switches the backdrop between its two looks by activating one holder and deactivating the other;
 * an unset holder is skipped.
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
    if (m_normalHolder) m_normalHolder->SetActive(!vip);
    if (m_vipHolder) m_vipHolder->SetActive(vip);
}
