#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UIPage.h"

class BuyButtonBehavior;
class DPResourcesManager;
class FidgetNode;
class Image;
class RectTransform;
class ZevText;

/// What the two toy shops share: the selected toy's detail panel with its buy and sell prices
/// in stars, buying (the toy flies from the panel into its card), selling for stars that fly to
/// the counter, five free stars for a video,
/// and the rule that every button waits while stars fly or a random unlock runs. Stars the
/// shop takes go at once; stars it gives are credited at once and shown as each one lands.
/// The random-unlock video is offered only while some toy is locked.
class UIShopPage : public UIPage {
    DW_COMPONENT(UIShopPage, UIPage)
public:
    /// Stars paid for one free-stars video.
    static constexpr int FREE_STAR = 5;

    /// The catalogue.
    Ref<DPResourcesManager> m_rsManager;
    /// The detail panel: "Price: $1,250", "Quantity: x3" and the toy's picture.
    Ref<ZevText> m_fidgetPriceText, m_fidgetNumberText;
    Ref<Image> m_fidgetIcon;
    /// The buy price, "12 <sprite=0>" (its rich text draws sprite 0, the star).
    Ref<ZevText> m_priceText;
    /// The sell price; sold stars fly from here. The sell button hides while there is nothing
    /// to sell.
    Ref<ZevText> m_sellPriceText;
    /// The selected toy; none at first.
    Ref<FidgetNode> m_currFidgetNode;
    Ref<Button> m_buyButon, m_sellButon;
    /// The refusal wobbles of the two video buttons; free stars fly from the first one's button.
    Ref<BuyButtonBehavior> m_freeStarVideoAdBehavior, m_unlockVideoAdBehavior;
    /// Prices of the selected toy, in stars.
    int m_buyPrice = 0, m_sellPrice = 0;
    /// The highlight that sits on the selected toy's node.
    Ref<RectTransform> m_selectedFrame;
    /// A random unlock is under way: the page ignores its buttons.
    bool m_isUnlocking = false;

    /// Half the buy price, halves to the even neighbour (1 gives 0, 3 gives 2, 5 gives 2).
    static int SellPrice(int buyPrice);

    /// Refreshes the nodes and the detail panel of the selected toy.
    virtual void UpdateStatus() = 0;
    /// "BackButton", "BuyButton", "SellButton", "MoreStarButton", "UnlockRandomButton" and the
    /// toy nodes ("FidgetButton..."); all ignored while stars fly or an unlock runs.
    void OnButtonClicked(Button& button) override;
    /// The free-stars video: on success FREE_STAR stars fly in, 0.1 s apart.
    void OnRewarded(bool success);
    /// The unlock video's outcome.
    virtual void OnUnlockRewarded(bool success) = 0;
    /// Waits frame by frame until no star is in flight, then refreshes the page.
    Routine WaitForStar();
    /// Stars are in flight or an unlock runs.
    bool IsBusy() const;
    /// Some star is still flying to the counter.
    static bool StarsInFlight();

protected:
    /// Steps shared by both UpdateStatus: the highlight, the detail labels, the prices and the
    /// buy and sell buttons of the selected toy. False (highlight hidden) without one.
    bool ShowSelected();
    /// Puts the highlight on a node (its child, scale 1, at its origin, shown).
    void SetFrameOn(FidgetNode* node);
    /// Takes the highlight off a node that is about to go, so it is not destroyed with it.
    void ReleaseFrameFrom(FidgetNode* node);

private:
    void Buy();
    void Sell();
    // Starts `count` stars at a world point, or credits them at once without a star counter.
    void LaunchStars(Vector3 from, int count, float gap, float scale);
    // Asks for a rewarded video, or wobbles the button when none is loaded.
    void AskVideo(int place, BuyButtonBehavior* refusal, void (UIShopPage::*onDone)(bool));
};
