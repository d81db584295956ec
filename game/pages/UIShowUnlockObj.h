#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/trading/FidgetObj.h"
#include "game/ui/UIPage.h"

class BuyButtonBehavior;
class CanvasGroup;
class CombineEffect;
class DPResourcesManager;
class Image;
class SceneObject;
class UIRarityHelper;
class UnlockSpinSlot;
class ZevMovOnEnable;
class ZevText;

/// The unlock screen, reached from the toy shop after a rewarded video: the player spins a
/// slot-machine reel and wins the locked toy it rests on. The result then fills the page: the
/// toy large with a burst and a celebration per rarity, its name, a rarity badge and its price,
/// and another spin offered for another video. With nothing left locked the reel is empty: no spin
/// is offered, a note says why.
class UIShowUnlockObj : public UIPage {
    DW_COMPONENT(UIShowUnlockObj, UIPage)
public:
    /// The toy catalogue (none: the game's).
    Ref<DPResourcesManager> m_rsManager;
    /// The result panel: icon, price, rarity and the buttons shown after a spin.
    Ref<SceneObject> m_showObjHolder;
    /// The reel panel.
    Ref<SceneObject> m_spinHolder;
    /// The reel.
    Ref<UnlockSpinSlot> m_spinHandler;
    /// Slides the reel panel in when it is enabled and out after the spin.
    Ref<ZevMovOnEnable> m_spinMovHelper;
    /// The reel panel's group: see-through and untouchable while the result is up (may be
    /// absent).
    Ref<CanvasGroup> m_spinGroup;
    /// One celebration per rarity.
    Ref<CombineEffect> m_cheapEffect, m_normalEffect, m_rareEffect, m_legendEffect;
    /// The refusal wobble of "SpinAgainButton" (on that button).
    Ref<BuyButtonBehavior> m_spinAgainVideoAdBehavior;
    /// The result's labels ("RARE", "Price: $1,250", the toy's name) and toy picture.
    Ref<ZevText> m_fidgetRarityText, m_fidgetPriceText, m_fidgetNameText;
    Ref<Image> m_fidgetIcon;
    /// The badge behind the rarity label, in the rarity's colour (may be absent).
    Ref<UIRarityHelper> m_rarityBadge;
    /// A copy of the toy's picture that bursts outward as the result appears (its
    /// UnlockItemGlow; may be absent).
    Ref<Image> m_wonGlow;
    /// "SpinButton"'s object, hidden while the reel is empty and greyed (not pressable) while
    /// the reel turns.
    Ref<SceneObject> m_spinButton;
    /// Says that every toy is unlocked; shown while the reel is empty.
    Ref<SceneObject> m_emptyNote;
    /// Crosses the vibration button out while vibration is off.
    Ref<SceneObject> m_vibrateOffMark;

    /// The seconds between pressing spin and the strip moving.
    static constexpr float SPIN_DELAY = 0.1f;

    /// Enabling readies a fresh reel: the reel panel slides in, the result panel hides. Coming
    /// back to it after its spin (from the shop it opened) keeps the result instead.
    void Enable(bool bEnable) override;
    void OnButtonClicked(Button& button) override;
    /// The back key leaves like "NoThanksButton" (not mid-spin).
    void OnBackButtonDown() override;
    /// Spins the reel and, once it has stopped, gives the toy and shows the result.
    void Spin();
    /// The spin-again video's outcome: on success a fresh reel, else nothing changes.
    void OnUnlockRewarded(bool success);
    /// Plays the rarity's celebration and fills the result panel from the resting cell.
    void PlayEffect(FidgetObj::Rarity r);

private:
    bool SpinUnderWay() const;
    void ReadyForSpin();
    void SetSpinPressable(bool on);
    void ShowReel(bool shown);
    void ShowVibrateState();
    const DPResourcesManager* Catalogue() const;
    Routine WatchSpin();
    RoutineHandle m_watch;
};
