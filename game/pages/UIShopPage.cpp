/*
 * Carries out the star trade around one selected toy. A tap reaches OnButtonClicked, which turns
 * it away while the page is busy and otherwise selects, buys, sells or asks for a video.
 * ShowSelected works out both prices from the selected node and stores them, and Buy and Sell then
 * charge those stored prices, so each trade ends with a refresh. Stars given are banked at once
 * but held back from the counter until they land, which is why WaitForStar refreshes the page once
 * more afterwards.
 */
#include "game/pages/UIShopPage.h"

#include <fmt/format.h>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/ShopToyFlight.h"
#include "game/pages/StarCollectHandler.h"
#include "game/services/ZevAdsHandler.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"

namespace {
void SetLabel(const Ref<ZevText>& label, const std::string& s) {
    if (label) label->SetText(s);
}
std::string StarText(int stars) {
    return fmt::format("{0} <sprite=0>", stars);
}
}  // namespace

int UIShopPage::SellPrice(int buyPrice) {
    return Mathf::RoundToInt(static_cast<float>(buyPrice) * 0.5f);
}

bool UIShopPage::StarsInFlight() {
    const StarCollectHandler* stars = StarCollectHandler::I();
    return stars && stars->m_count > 0;
}

bool UIShopPage::IsBusy() const {
    return StarsInFlight() || m_isUnlocking;
}

// The highlight becomes a child of the node, so it scrolls along with it. Scale and position are
// set again because those it had under its last parent mean nothing here.
void UIShopPage::SetFrameOn(FidgetNode* node) {
    if (!m_selectedFrame || !node) return;
    m_selectedFrame->SetParent(node->transform(), false);
    m_selectedFrame->SetLocalScale(Vector3(1.0f));
    m_selectedFrame->SetLocalPosition(Vector3(0.0f));
    m_selectedFrame->gameObject()->SetActive(true);
}

// Leaves the highlight alone when it sits on another node. Otherwise it waits hidden under the
// page until SetFrameOn moves it again.
void UIShopPage::ReleaseFrameFrom(FidgetNode* node) {
    if (!m_selectedFrame || !node || m_selectedFrame->parent() != node->transform()) return;
    m_selectedFrame->gameObject()->SetActive(false);
    m_selectedFrame->SetParent(transform(), false);
}

// Quantity and price are copied from the node's own labels, so the node must have been refreshed
// before this runs. For the buy button, 20 banked stars with 5 still held back from the counter
// count as 15.
bool UIShopPage::ShowSelected() {
    FidgetNode* node = m_currFidgetNode.get();
    if (!node) {
        if (m_selectedFrame) m_selectedFrame->gameObject()->SetActive(false);
        return false;
    }
    SetFrameOn(node);
    SetLabel(m_fidgetNumberText,
             fmt::format("Quantity: {0}", node->m_numberText ? node->m_numberText->text : ""));
    SetLabel(m_fidgetPriceText,
             fmt::format("Price: {0}", node->m_priceText ? node->m_priceText->text : ""));
    if (m_fidgetIcon && node->m_icon) {
        m_fidgetIcon->sprite = node->m_icon->sprite;
        // Only the card's sprite is taken, not its tint; white draws it in its own colours.
        m_fidgetIcon->color = Color::White();
    }
    // The quantity owned enters the price, so it is worked out again after each purchase or sale.
    m_buyPrice =
        FidgetObj::GetBuyStarPrice(static_cast<float>(node->GetUSPrice()), node->GetQuantity());
    m_sellPrice = SellPrice(m_buyPrice);
    // A buy price of 1 halves to 0, so such a toy cannot be sold even when it is owned.
    const bool canSell = m_sellPrice > 0 && node->GetQuantity() > 0;
    SetLabel(m_priceText, StarText(m_buyPrice));
    // Nothing to sell (none owned, or it would pay no star): no SELL button at all.
    SetLabel(m_sellPriceText, canSell ? StarText(m_sellPrice) : "");
    if (m_sellButon) {
        m_sellButon->interactable = canSell;
        m_sellButon->gameObject()->SetActive(canSell);
    }
    // Judged by the counter the player sees: stars still flying in are spent once they land.
    if (m_buyButon)
        m_buyButon->interactable = UserData::GetTotalStar() - UserData::StarsToShow() >= m_buyPrice;
    return true;
}

// The base step runs even while the page is busy; everything after it, the back button included,
// waits.
void UIShopPage::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsBusy()) return;
    const std::string& name = button.gameObject()->name();
    if (name == "BackButton") {
        if (UIHandler* ui = UIHandler::I()) ui->PopMenu();
        // Bought and sold toys show in the trade's strip at once.
        if (LevelManager* lm = LevelManager::I(); lm && lm->m_inventoryList)
            lm->m_inventoryList->UpdateNodes();
    } else if (name == "BuyButton") {
        Buy();
    } else if (name == "SellButton") {
        Sell();
    } else if (name == "MoreStarButton") {
        AskVideo(static_cast<int>(PBGameManager::VideoPlace::FreeStars),
                 m_freeStarVideoAdBehavior.get(), &UIShopPage::OnRewarded);
    } else if (name == "UnlockRandomButton") {
        // A video that could unlock nothing is never sold.
        if (!m_rsManager || m_rsManager->IsAllObjsUnlocked()) return;
        AskVideo(static_cast<int>(PBGameManager::VideoPlace::UnlockRandom),
                 m_unlockVideoAdBehavior.get(), &UIShopPage::OnUnlockRewarded);
    } else if (name.find("FidgetButton") != std::string::npos) {
        if (FidgetNode* node = button.GetComponent<FidgetNode>()) {
            m_currFidgetNode = node;
            UpdateStatus();
        }
    }
}

// Takes the price ShowSelected stored and checks it against the full balance before anything
// changes.
void UIShopPage::Buy() {
    FidgetNode* node = m_currFidgetNode.get();
    if (!node) return;
    const int price = m_buyPrice;
    const int balance = UserData::GetTotalStar();
    if (balance < price) return;
    // The stars and the toy change hands together, or not at all.
    const bool stored = CharacterEntitySaveData::AsOneChange([&] {
        UserData::RemoveStars(price);
        CharacterEntitySaveData::AddObj(node->m_id, 1);
    });
    // Puts the star total back to what it was before the purchase when the change could not be
    // stored.
    if (!stored) UserData::SetTotalStars(balance);
    // The old count is read before the refresh and written back once the flight has started. Going
    // from x2 to x3, the detail panel says x3 at once while the card says x2 until the toy lands.
    // If no flight starts, the card keeps the new count.
    const std::string shown = node->m_numberText ? node->m_numberText->text : "";
    node->UpdateStatus();
    UpdateStatus();
    // The toy flies from the panel into its card, which counts it as it lands.
    if (stored && m_fidgetIcon && ShopToyFlight::Launch(transform(), *m_fidgetIcon, *node) &&
        node->m_numberText)
        node->m_numberText->text = shown;
}

// Checks again what ShowSelected used to show the button. The stars must be launched before
// UpdateStatus, which replaces m_sellPrice with the price for one toy fewer.
void UIShopPage::Sell() {
    FidgetNode* node = m_currFidgetNode.get();
    if (!node || m_sellPrice <= 0 || node->GetQuantity() <= 0) return;
    const Vector3 from =
        m_sellPriceText ? m_sellPriceText->transform()->position() : transform()->position();
    // The toy and its stars change hands together, or not at all.
    CharacterEntitySaveData::AsOneChange([&] {
        LaunchStars(from, m_sellPrice, 0.2f, 1.0f);
        CharacterEntitySaveData::RemoveObj(node->m_id, 1);
    });
    node->UpdateStatus();
    UpdateStatus();
    // The refresh above still leaves flying stars out of the buy button's sum; this one counts
    // them after landing.
    StartRoutine(WaitForStar());
}

void UIShopPage::OnRewarded(bool success) {
    if (!success) return;
    const Vector3 from = m_freeStarVideoAdBehavior
                             ? m_freeStarVideoAdBehavior->transform()->position()
                             : transform()->position();
    LaunchStars(from, FREE_STAR, 0.1f, 1.5f);
    // The buy button may become usable once they are in.
    StartRoutine(WaitForStar());
}

void UIShopPage::LaunchStars(Vector3 from, int count, float gap, float scale) {
    // Paid at once, so a game stopped before they land loses none; the flight only shows them.
    UserData::AddStars(count);
    StarCollectHandler* stars = StarCollectHandler::I();
    // Only a star that AddStar accepts is held back from the counter. If 3 of 5 are accepted, the
    // other 2 show at once; without a star handler all 5 do.
    for (int i = 0; i < count; ++i)
        if (stars && stars->AddStar(from, gap * static_cast<float>(i), scale))
            ++UserData::StarsToShow();
}

// Refreshes once even when no star took off, as the wait then ends immediately.
Routine UIShopPage::WaitForStar() {
    while (StarsInFlight()) co_await NextFrame();
    UpdateStatus();
}

// Calling through onDone still reaches the override, so &UIShopPage::OnUnlockRewarded runs the
// version of the actual shop. Without a loaded video the button wobbles, or the device vibrates if
// there is no wobble to play.
void UIShopPage::AskVideo(int place, BuyButtonBehavior* refusal, void (UIShopPage::*onDone)(bool)) {
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    PBGameManager* gm = PBGameManager::I().get();
    if (ads && gm && ads->IsRewardBasedVideoLoaded()) {
        // The page is held as a Ref and tested in the callback, since it may be gone when the
        // video ends.
        gm->ShowVideoAds(place, -1, [page = Ref<UIShopPage>(this), onDone](bool success) {
            if (page) (page.get()->*onDone)(success);
        });
    } else if (refusal) {
        refusal->StartBehaviour();
    } else {
        UserData::Haptic(HapticType::Failure);
    }
}
