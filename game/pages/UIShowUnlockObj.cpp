/*
 * Runs a reel that wins the player a toy and then shows the result in its place. ReadyForSpin puts
 * the page in its starting state, Spin turns the reel and starts WatchSpin, and that routine waits
 * for the stop, stores the toy and swaps the reel for the result panel, which PlayEffect fills.
 * While SpinUnderWay holds, buttons and back are ignored. Another spin needs a rewarded video,
 * which leads back to ReadyForSpin.
 */
#include "game/pages/UIShowUnlockObj.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIShop.h"
#include "game/pages/UnlockSpinItem.h"
#include "game/pages/UnlockSpinSlot.h"
#include "game/services/ZevAdsHandler.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/MCounter.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/UIRarityHelper.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevText.h"

// The page's own catalogue comes first, the game's shared one stands in when none is set.
const DPResourcesManager* UIShowUnlockObj::Catalogue() const {
    return m_rsManager ? m_rsManager.get() : DPResourcesManager::GameCatalogue();
}

void UIShowUnlockObj::Enable(bool bEnable) {
    // Back from a page opened over this one (the shop), the stack already has it on top.
    const UIHandler* ui = UIHandler::I();
    const bool returning = bEnable && ui && ui->GetCurrMenu() == this;
    UIPage::Enable(bEnable);
    if (!bEnable) return;
    if (returning && m_spinHandler && m_spinHandler->IsBusy()) {
        // The spin was spent: the toy stays on show, and only a video buys another spin.
        if (m_spinMovHelper) m_spinMovHelper->SetOut();
        ShowReel(false);
        return;
    }
    ReadyForSpin();
}

// The old watch is stopped before the reel is reset, so it cannot wake later and store or show a
// toy for a spin that no longer counts.
void UIShowUnlockObj::ReadyForSpin() {
    StopRoutine(m_watch);
    m_watch = {};
    if (m_spinHandler) m_spinHandler->ResetMe();
    if (m_showObjHolder) m_showObjHolder->SetActive(false);
    ShowReel(true);
    // Off and on, so the reel panel slides in again.
    if (m_spinHolder) {
        m_spinHolder->SetActive(false);
        m_spinHolder->SetActive(true);
    }
    const bool empty = !m_spinHandler || m_spinHandler->IsEmpty();
    if (m_spinButton) m_spinButton->SetActive(!empty);
    // A watch stopped midway never reaches its own call that frees the button, so it is freed
    // here.
    SetSpinPressable(true);
    if (m_emptyNote) m_emptyNote->SetActive(empty);
    ShowVibrateState();
}

// Hides by transparency and leaves the object active. Raycasts go with it, because a group at
// alpha 0 would still catch taps meant for the result.
void UIShowUnlockObj::ShowReel(bool shown) {
    if (!m_spinGroup) return;
    m_spinGroup->alpha = shown ? 1.0f : 0.0f;
    m_spinGroup->SetBlocksRaycasts(shown);
}

void UIShowUnlockObj::SetSpinPressable(bool on) {
    if (Button* b = m_spinButton ? m_spinButton->GetComponent<Button>() : nullptr)
        b->interactable = on;
}

void UIShowUnlockObj::ShowVibrateState() {
    if (m_vibrateOffMark) m_vibrateOffMark->SetActive(!UserData::IsVibrateOn());
}

// The reel can still be busy while its result is on show, so the result panel decides. The short
// pause between the stop and the panel therefore counts as under way.
bool UIShowUnlockObj::SpinUnderWay() const {
    const bool resultShown = m_showObjHolder && m_showObjHolder->activeSelf();
    return m_spinHandler && m_spinHandler->IsBusy() && !resultShown;
}

void UIShowUnlockObj::OnBackButtonDown() {
    if (SpinUnderWay()) return;  // the toy is being won: it is shown before anyone leaves
    UIPage::OnBackButtonDown();
    if (UIHandler* ui = UIHandler::I()) ui->PopMenu();
}

// Unlike in the shop pages, the check stands before the base step, so a tap during a spin has no
// effect at all.
void UIShowUnlockObj::OnButtonClicked(Button& button) {
    // Mid-spin every button waits for the result panel.
    if (SpinUnderWay()) return;
    UIPage::OnButtonClicked(button);
    UIHandler* ui = UIHandler::I();
    if (IsName(button, "SettingsButton")) {
        if (ui) ui->Enable<UISettings>(true);
    } else if (IsName(button, "OkButton") || IsName(button, "NoThanksButton")) {
        if (ui) ui->PopMenu();
    } else if (IsName(button, "TapticButton")) {
        UserData::SwitchVibrate();
        ShowVibrateState();
    } else if (IsName(button, "SpinButton")) {
        Spin();
    } else if (IsName(button, "SpinAgainButton")) {
        ZevAdsHandler* ads = ZevAdsHandler::Instance();
        PBGameManager* manager = PBGameManager::I().get();
        if (ads && ads->IsRewardBasedVideoLoaded() && manager) {
            // A handle: the screen may be gone by the time the video ends.
            manager->ShowVideoAds(int(PBGameManager::VideoPlace::UnlockRandom), -1,
                                  [self = Ref<UIShowUnlockObj>(this)](bool success) {
                                      if (self) self->OnUnlockRewarded(success);
                                  });
        } else if (m_spinAgainVideoAdBehavior) {
            m_spinAgainVideoAdBehavior->StartBehaviour();
        }
    } else if (IsName(button, "ShopButton")) {
        if (ui) ui->GotoMenu<UIShop>();
    }
}

void UIShowUnlockObj::Spin() {
    if (!m_spinHandler) return;
    // One watch at a time: two waiting on the same reel would each add the toy.
    StopRoutine(m_watch);
    m_spinHandler->Spin(SPIN_DELAY);
    if (!m_spinHandler->IsBusy()) return;  // an empty reel: nothing to win
    // Greyed while the reel turns: a second press would do nothing.
    SetSpinPressable(false);
    m_watch = StartRoutine(WatchSpin());
}

// The toy is stored as soon as the reel stops, before the pause and the panel, so leaving during
// those does not lose it. If the reel itself goes away first, the routine ends without a toy.
Routine UIShowUnlockObj::WatchSpin() {
    const Ref<UnlockSpinSlot> slot = m_spinHandler;
    while (slot && !slot->IsStopped()) co_await NextFrame();
    if (!slot) co_return;
    SetSpinPressable(true);
    const UnlockSpinItem* cell = slot->GetClosetItem();
    // Copied now because the cell is a plain pointer and is not used after the wait below.
    const FidgetObj::Rarity rarity = cell ? cell->m_rarity : FidgetObj::Rarity::Invalid;
    // A negative index means the cell holds no toy, and nothing is added.
    if (cell && cell->GetFidgetIndex() >= 0)
        CharacterEntitySaveData::AddObj(cell->GetFidgetIndex(), 1);
    // Another spin is only worth a video while something is still locked.
    const DPResourcesManager* rs = Catalogue();
    // Asked after AddObj, so winning the last locked toy already hides the offer of another spin.
    if (m_spinAgainVideoAdBehavior)
        m_spinAgainVideoAdBehavior->gameObject()->SetActive(rs && !rs->IsAllObjsUnlocked());
    co_await Seconds(0.1);
    if (m_spinMovHelper) m_spinMovHelper->SetOut();
    // The result has the page to itself.
    ShowReel(false);
    // From here SpinUnderWay is false and the buttons answer again.
    if (m_showObjHolder) m_showObjHolder->SetActive(true);
    UserData::Haptic(HapticType::Vibrate);
    PlayEffect(rarity);
}

// Fills the result panel from the cell the reel stopped on, asking the reel again instead of
// taking the toy from the caller. The effect depends on the rarity alone and plays even when no
// toy is found; the texts and pictures then stay as they were.
void UIShowUnlockObj::PlayEffect(FidgetObj::Rarity r) {
    using Rarity = FidgetObj::Rarity;
    // Any value other than the three named ones, Invalid included, takes m_legendEffect.
    CombineEffect* effect = r == Rarity::Cheap    ? m_cheapEffect.get()
                            : r == Rarity::Normal ? m_normalEffect.get()
                            : r == Rarity::Rare   ? m_rareEffect.get()
                                                  : m_legendEffect.get();
    if (effect) {
        // Stopped first, so an effect still running from an earlier spin starts over.
        effect->Stop(false);
        effect->Play();
    }
    const UnlockSpinItem* cell = m_spinHandler ? m_spinHandler->GetClosetItem() : nullptr;
    const DPResourcesManager* rs = Catalogue();
    FidgetObj* toy = cell && rs ? rs->GetObjByIndex(cell->GetFidgetIndex()) : nullptr;
    if (!toy) return;
    if (m_fidgetPriceText)
        m_fidgetPriceText->SetText("Price: " +
                                   MCounter::GetMoneyText(static_cast<float>(toy->GetPrice())));
    if (m_fidgetIcon && toy->Icon()) m_fidgetIcon->sprite = toy->Icon();
    if (m_wonGlow) {
        if (toy->Icon()) m_wonGlow->sprite = toy->Icon();
        // Off and on: the burst plays again from its start.
        m_wonGlow->gameObject()->SetActive(false);
        m_wonGlow->gameObject()->SetActive(true);
    }
    if (m_fidgetNameText) m_fidgetNameText->SetText(toy->name());
    if (m_rarityBadge) m_rarityBadge->SetRarity(r);
    if (m_fidgetRarityText) {
        std::string name = FidgetObj::RarityName(r);
        // The character goes in as unsigned char because toupper is undefined for negative values.
        // "Normal" becomes "NORMAL".
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        m_fidgetRarityText->SetText(name);
    }
}

// The video pays for a fresh spin and gives no toy by itself. On failure the last result stays on
// show.
void UIShowUnlockObj::OnUnlockRewarded(bool success) {
    if (success) ReadyForSpin();
}
