#include "app/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/StarRating.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeRSManager.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UIVipAccess.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UITextPopupMenu.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/review/LocalReview.h"

namespace {
using TradeButton = CharacterEntity::Button;
// Frames with nothing moving before the player acts again: the opponent has had its say.
constexpr int kQuietFrames = 20;
// Frames of a drag: press on the card, lift out of the strip, move to the desk, hold while the
// toy catches up, release.
constexpr int kLiftFrames = 3;
constexpr int kMoveFrames = 10;
constexpr int kHoldFrames = 14;
// A round this long (ten minutes of game time) is stuck.
constexpr int kStuckFrames = 60 * 600;
// After this many moves the player walks away from the trade.
constexpr int kMaxActions = 14;
// Every this many trades the player looks into the shop before trading.
constexpr int kShopEvery = 4;
// Seconds a page has been up before the player acts on it: it has faded and popped in.
constexpr float kPageSettle = 0.6f;
// Frames the player waits on the VIP offer for a video to load, and on a settled screen.
constexpr int kVideoWaitFrames = 180;
constexpr int kSettleFrames = 30;
// Swipes down the shop's grid in search of a duplicate to sell.
constexpr int kShopSwipes = 3;
// Chances per move that the fair player, and the stingy one, walk away from a trade.
constexpr float kFairCancel = 0.03f;
constexpr float kStingyCancel = 0.15f;
// The most toys the shopper buys in one visit (each buy costs at least a star anyway).
constexpr int kShopperBuys = 20;

// The page has faded and popped in and takes touches.
bool Ready(const UIPage* page, float settle = kPageSettle) {
    return page && page->IsEnabled() && page->TransitionFactor() > 0.95f && page->m_timer > settle;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, uint32_t seed, bool watchVideos, sim::Strategy strategy)
    : m_engine(engine), m_rng(seed), m_watchVideos(watchVideos), m_strategy(strategy) {}

std::string AutoPlayer::FormatLine(const TradeResult& r) {
    return fmt::format(
        "trade={} outcome={} gave={} got={} earned={} stars={} paid={} doubled={} level={} vip={} "
        "rank={} balance={}",
        r.trade, r.outcome, r.gave, r.got, r.earned, r.stars, r.paid, r.doubled ? 1 : 0, r.level,
        r.vip ? 1 : 0, r.rank, r.balance);
}

void AutoPlayer::NewRound(LevelManager* lm) {
    // A trade that did not end on the leaderboard (a cancelled one reloads at once) is handed
    // on at its reload.
    Emit();
    m_round = lm;
    m_trade = UserData::GetCurrentTrade();
    m_captured = false;
    m_vipChosen = false;
    m_vipVideo = false;
    m_shopDue = m_strategy == sim::Strategy::Shopper || m_trade % kShopEvery == 0;
    m_shopStep = ShopStep::Done;
    m_spinTapped = false;
    m_doubleTried = false;
    m_pageWait = 0;
    m_actions = 0;
    m_quietFrames = 0;
    m_roundFrames = 0;
    m_dragFrame = -1;
    m_swiping = false;
    m_tapHeld = false;
    m_videoTaken = false;
}

void AutoPlayer::OnFrameEnd() {
    LevelManager* lm = LevelManager::I();
    if (!lm || !lm->m_lvlEntity) return;
    // A handle, not a pointer: the next round's director may live at the old one's address.
    if (m_round.get() != lm) NewRound(lm);
    if (++m_roundFrames > kStuckFrames) m_stuck = true;
    if (m_tapHeld) {
        // The touch began last frame (and pressed the button); the finger lifts now.
        m_tapHeld = false;
        m_engine.input().InjectPointerUp(m_tapAt);
        return;
    }
    if (HandleOverlays()) return;
    // A swipe (of the strip or of the shop's grid) runs to its end first.
    if (m_swiping) {
        StepSwipe();
        return;
    }
    if (HandlePages(lm)) return;
    if (lm->IsGameFinished() || !lm->IsGameReady()) return;
    CharacterEntity* player = lm->m_lvlEntity->m_player;
    CharacterEntity* opp = lm->m_lvlEntity->m_oppPlayer;
    if (!player || !opp) return;
    if (m_dragFrame >= 0) {
        StepDrag(player);
        return;
    }
    const bool busy = player->IsDragging() || opp->IsDragging() || opp->IsGiving() ||
                      (player->m_handHandler && player->m_handHandler->IsBusy()) ||
                      (opp->m_handHandler && opp->m_handHandler->IsBusy());
    if (busy) {
        m_quietFrames = 0;
        return;
    }
    if (++m_quietFrames < kQuietFrames) return;
    m_quietFrames = 0;
    if (m_watchVideos && !m_videoTaken && TakeVideoOffer()) return;
    Decide(lm, player, opp);
}

void AutoPlayer::Decide(LevelManager* lm, CharacterEntity* player, CharacterEntity* opp) {
    const bool canOffer = !player->IsEmpty();
    if (player->GetSentOutObjs().empty()) {
        // Nothing offered yet: the round starts with a toy on the desk.
        if (canOffer) StartDrag(lm, player);
        return;
    }
    ++m_actions;
    switch (Choose(player, opp, canOffer)) {
        case Move::Cancel:
            TouchButton(player, TradeButton::X);
            break;
        case Move::More:
            TouchButton(player, TradeButton::PLUS);
            break;
        case Move::Accept:
            TouchButton(player, TradeButton::V);
            break;
        case Move::Offer:
            StartDrag(lm, player);
            break;
    }
}

AutoPlayer::Move AutoPlayer::Choose(CharacterEntity* player, CharacterEntity* opp, bool canOffer) {
    using sim::Strategy;
    const float mf = player->GetMoneyFactor();  // what the player gets per dollar given
    const TradeButton mine = player->GetButton();
    const TradeButton theirs = opp->GetButton();
    if (m_strategy == Strategy::Greedy) {
        // No draw: it wants a gain and nothing else, and gives up when none comes.
        if (m_actions > kMaxActions) return Move::Cancel;
        return mf >= 1.0f ? Move::Accept : Move::More;
    }
    if (m_strategy == Strategy::Random) {
        if (m_actions > kMaxActions) return Move::Cancel;
        const int n = canOffer ? 4 : 3;
        return static_cast<Move>(m_rng.Range(0, n));
    }
    const float r = m_rng.Value();
    if (m_strategy == Strategy::Generous) {
        if (m_actions > kMaxActions || r < kFairCancel) return Move::Cancel;
        if (theirs == TradeButton::V) return Move::Accept;
        // It sweetens an offer that was not taken, and often one that was not asked to.
        if (canOffer && (mine == TradeButton::V || r < 0.5f)) return Move::Offer;
        return mine == TradeButton::V ? Move::More : Move::Accept;
    }
    const float cancel = m_strategy == Strategy::Stingy ? kStingyCancel : kFairCancel;
    if (m_actions > kMaxActions || r < cancel) return Move::Cancel;
    if (theirs == TradeButton::V) return mf >= 0.7f || r < 0.5f ? Move::Accept : Move::More;
    if (mine == TradeButton::V) {
        // The opponent did not take it: sweeten the offer or push for more.
        return canOffer && r < 0.5f ? Move::Offer : Move::More;
    }
    if (mf < 0.6f) return r < 0.7f || !canOffer ? Move::More : Move::Offer;
    if (mf >= 1.0f || r < 0.5f || !canOffer) return Move::Accept;
    return Move::Offer;
}

void AutoPlayer::StartDrag(LevelManager* lm, CharacterEntity* player) {
    UIInventoryList* strip = lm->m_inventoryList.get();
    ScrollRect* scroll = strip ? strip->m_scrollRect.get() : nullptr;
    BoxEntity* half = player->m_desk.get();
    if (!strip || !scroll || !scroll->viewport || !half || !strip->m_canvasGroup ||
        !strip->m_canvasGroup->blocksRaycasts() || strip->m_canvasGroup->alpha < 1.0f)
        return;  // the strip is not up (yet): nothing can be taken out of it
    // The cards as they show: a toy left, the card taking touches, its middle in the strip's
    // window and on the screen.
    const Canvas* canvas = strip->m_canvas.get();
    const Camera* uiCam = canvas ? canvas->eventCamera() : nullptr;
    const Rect window =
        RectTransformUtility::ScreenBounds(*scroll->viewport, scroll->viewport->rect(), uiCam);
    const Rect screen(0.0f, 0.0f, static_cast<float>(m_engine.screenWidth()),
                      static_cast<float>(m_engine.screenHeight()));
    std::vector<Vector2> cards;
    Vector2 cheapest(0.0f);
    int cheapestPrice = 0;
    bool right = false, left = false;  // cards with toys out of view on either side
    for (const Ref<FidgetNode>& node : strip->m_fidgetNodes) {
        if (!node || !node->gameObject()->activeInHierarchy() || node->GetQuantity() <= 0 ||
            !node->m_buttonEnabled || !node->m_icon)
            continue;
        const Vector2 at = node->m_icon->screenRect().center();
        if (window.Contains(at) && screen.Contains(at)) {
            if (cards.empty() || node->GetUSPrice() < cheapestPrice) {
                cheapest = at;
                cheapestPrice = node->GetUSPrice();
            }
            cards.push_back(at);
        } else {
            (at.x > window.center().x ? right : left) = true;
        }
    }
    if (cards.empty()) {
        // None in view: swipe the strip toward the cards that still have toys.
        if (!right && !left) return;
        const float dir = right ? -1.0f : 1.0f;
        const Vector2 from(window.center().x - dir * 0.3f * window.width, window.center().y);
        StartSwipe(from, from + Vector2(dir * 0.6f * window.width, 0.0f));
        return;
    }
    // The greedy player parts with the cheapest toy it sees; the others take any.
    m_dragFrom = m_strategy == sim::Strategy::Greedy
                     ? cheapest
                     : cards[static_cast<size_t>(m_rng.Range(0, static_cast<int>(cards.size())))];
    // Straight up out of the strip first, so the gesture reads as taking the toy out.
    m_dragLift = Vector2(m_dragFrom.x, window.yMax() + 0.03f * screen.height);
    // The half's edges on the plane the toy is carried in, and a point well inside them.
    const float z = LiveFidget::DRAG_Z;
    const Vector3 a =
        LevelManager::GetScreenPos(Vector3(half->GetLeftMarker(), half->GetBottomMarker(), z));
    const Vector3 b =
        LevelManager::GetScreenPos(Vector3(half->GetRightMarker(), half->GetTopMarker(), z));
    const Rect target = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                     std::max(a.y, b.y));
    m_dragTo = Vector2(target.xMin() + m_rng.Range(0.25f, 0.75f) * target.width,
                       target.yMin() + m_rng.Range(0.25f, 0.75f) * target.height);
    m_engine.input().InjectPointerDown(m_dragFrom);
    m_dragFrame = 0;
}

void AutoPlayer::TouchButton(CharacterEntity* player, TradeButton b) {
    ButtonEntity* button =
        player->m_buttonHandler ? player->m_buttonHandler->GetButton(b) : nullptr;
    Camera* cam = Camera::main();
    if (!button || !cam) return;
    const Vector3 sp = cam->WorldToScreenPoint(button->transform()->position());
    TapAt(Vector2(sp.x, sp.y));
}

void AutoPlayer::TapAt(Vector2 p) {
    m_tapAt = p;
    m_engine.input().InjectPointerDown(m_tapAt);
    m_tapHeld = true;
}

bool AutoPlayer::HandleOverlays() {
    if (auto* ads = dynamic_cast<LocalAdNetwork*>(&AdMediation::Get());
        ads && ads->card() != LocalAdNetwork::Card::None) {
        // A video is watched to its end; any card is closed once its close button is up.
        const bool watching =
            ads->card() == LocalAdNetwork::Card::RewardedVideo && !ads->videoWatched();
        Button* close = ads->closeButton();
        if (!watching && close)
            if (auto* graphic = close->GetComponent<Graphic>())
                TapAt(graphic->screenRect().center());
        return true;
    }
    if (auto* review = dynamic_cast<LocalReview*>(&InAppReview::Get());
        review && review->IsShowing()) {
        for (Button* b : review->dialog()->gameObject()->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == "NotNowButton")
                if (auto* graphic = b->GetComponent<Graphic>())
                    TapAt(graphic->screenRect().center());
        return true;
    }
    // A video's outcome is on its way: nothing else happens until it has arrived.
    return PBGameManager::I() && PBGameManager::I()->IsShowingAds();
}

bool AutoPlayer::TakeVideoOffer() {
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    if (!ads || !ads->IsRewardBasedVideoLoaded()) return false;
    for (FidgetSpecialNode* node : m_engine.FindObjectsOfType<FidgetSpecialNode>()) {
        // The node's icon takes its button's touches.
        if (!node->IsUnlocked() || !node->m_buttonEnabled || !node->m_icon) continue;
        m_videoTaken = true;
        TapAt(node->m_icon->screenRect().center());
        return true;
    }
    return false;
}

void AutoPlayer::StartSwipe(Vector2 from, Vector2 to, int hold) {
    m_dragFrom = m_dragLift = from;
    m_dragTo = to;
    m_swipeHold = hold;
    m_swiping = true;
    m_engine.input().InjectPointerDown(m_dragFrom);
    m_dragFrame = 0;
}

void AutoPlayer::StepSwipe() {
    ++m_dragFrame;
    if (m_dragFrame <= kMoveFrames) {
        const float t = static_cast<float>(m_dragFrame) / kMoveFrames;
        m_engine.input().InjectPointerMove(m_dragFrom + (m_dragTo - m_dragFrom) * t);
        return;
    }
    if (m_dragFrame <= kMoveFrames + m_swipeHold) return;
    m_engine.input().InjectPointerUp(m_dragTo);
    m_dragFrame = -1;
    m_swiping = false;
}

void AutoPlayer::StepDrag(CharacterEntity* player) {
    ++m_dragFrame;
    if (m_dragFrame <= kLiftFrames) {
        const float t = static_cast<float>(m_dragFrame) / kLiftFrames;
        m_engine.input().InjectPointerMove(m_dragFrom + (m_dragLift - m_dragFrom) * t);
        return;
    }
    if (m_dragFrame == kLiftFrames + 1 && !player->IsDragging()) {
        // The card did not give its toy (something covered it, or the round moved on): let go.
        m_engine.input().InjectPointerUp(m_dragLift);
        m_dragFrame = -1;
        return;
    }
    const int moved = m_dragFrame - kLiftFrames;
    if (moved <= kMoveFrames) {
        const float t = static_cast<float>(moved) / kMoveFrames;
        m_engine.input().InjectPointerMove(m_dragLift + (m_dragTo - m_dragLift) * t);
        return;
    }
    if (moved < kMoveFrames + kHoldFrames) return;
    m_engine.input().InjectPointerUp(m_dragTo);
    m_dragFrame = -1;
    ++m_drops;
}

bool AutoPlayer::VideoLoaded() {
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    return ads && ads->IsRewardBasedVideoLoaded();
}

bool AutoPlayer::TapButtonNamed(UIPage* page, const std::string& name) {
    Button* b = page ? m_buttons.Shown(*page->gameObject(), name) : nullptr;
    if (!b) return false;
    TapAt(b->GetComponent<Graphic>()->screenRect().center());
    return true;
}

bool AutoPlayer::HandlePages(LevelManager* lm) {
    if (lm->IsClosingDone() && !m_captured) Capture(lm);
    // A doubled or undone reward changes what the trade paid until its line is out.
    if (m_captured && !m_emitted) {
        m_result.paid = lm->StarsPaid();
        m_result.doubled = lm->IsDoubled();
    }
    // A message over everything (a video that could not be had) is dismissed first.
    if (UITextPopupMenu* popup = UITextPopupMenu::instance().get(); popup && popup->IsEnabled()) {
        if (Ready(popup)) TapButtonNamed(popup, "GotItButton");
        return true;
    }
    UIHandler* stack = UIHandler::I();
    UIPage* top = stack ? stack->GetCurrMenu() : nullptr;
    if (!top) return false;
    if (stack->IsCurrMenu<UIVipAccess>()) {
        OnVipOffer(top);
    } else if (stack->IsCurrMenu<UIShop2>()) {
        OnShop(top);
    } else if (stack->IsCurrMenu<UIShowUnlockObj>()) {
        OnUnlockSpin(top);
    } else if (stack->IsCurrMenu<UIShop>()) {
        if (Ready(top)) TapButtonNamed(top, "BackButton");
    } else if (stack->IsCurrMenu<UIResult2>()) {
        OnResult(top);
    } else if (stack->IsCurrMenu<UIFakeLeaderboard>()) {
        OnLeaderboard(top);
    } else if (stack->IsCurrMenu<UIHome>()) {
        // The trade itself is played through the page, from the strip; the shop comes first on
        // the trades that visit it.
        if (!m_shopDue || lm->IsGameStarted()) return false;
        if (Ready(top) && TapButtonNamed(top, "ShopButton")) {
            m_shopDue = false;
            m_shopStep = ShopStep::Buy;
            m_shopSwipes = 0;
            m_shopBuys = 0;
            m_pageWait = 0;
            ++m_shopVisits;
        } else if (Ready(top) && m_strategy == sim::Strategy::Shopper) {
            // The shop is not open to the first trades: the shopper trades on.
            m_shopDue = false;
            return false;
        }
    } else {
        return false;
    }
    return true;
}

void AutoPlayer::OnVipOffer(UIPage* page) {
    if (!Ready(page)) return;
    if (!m_vipChosen) {
        m_vipChosen = true;
        m_vipVideo = m_watchVideos;
        m_pageWait = 0;
    }
    if (m_vipVideo) {
        if (VideoLoaded()) {
            // One try: a video that does not pay leaves the offer up, and it is declined then.
            m_vipVideo = false;
            TapButtonNamed(page, "VipAdsButton");
            return;
        }
        if (++m_pageWait < kVideoWaitFrames) return;
        m_vipVideo = false;
    }
    TapButtonNamed(page, "SkipVipPlayerButton");
}

Rect AutoPlayer::ShopWindow(UIPage* shop) const {
    const Rect screen(0.0f, 0.0f, static_cast<float>(m_engine.screenWidth()),
                      static_cast<float>(m_engine.screenHeight()));
    Rect window = screen;
    for (ScrollRect* scroll : shop->GetComponentsInChildren<ScrollRect>())
        if (scroll->viewport) {
            const Canvas* canvas = shop->GetComponent<Canvas>();
            window = RectTransformUtility::ScreenBounds(*scroll->viewport, scroll->viewport->rect(),
                                                        canvas ? canvas->eventCamera() : nullptr);
            break;
        }
    return window;
}

void AutoPlayer::SwipeShop(UIPage* shop) {
    const Rect w = ShopWindow(shop);
    // A slow push held at its end, so the grid moves by about the push and stops.
    StartSwipe(Vector2(w.center().x, w.center().y - 0.2f * w.height),
               Vector2(w.center().x, w.center().y + 0.2f * w.height), kSettleFrames);
    m_pageWait = kSettleFrames;
}

bool AutoPlayer::TapShopCard(UIPage* shop, const std::function<bool(const FidgetNode&)>& want) {
    // Only cards in the shop's window and on the screen can be touched.
    const Rect screen(0.0f, 0.0f, static_cast<float>(m_engine.screenWidth()),
                      static_cast<float>(m_engine.screenHeight()));
    const Rect window = ShopWindow(shop);
    std::vector<Vector2> cards;
    for (FidgetNode* node : shop->GetComponentsInChildren<FidgetNode>()) {
        if (!node->m_icon || !want(*node)) continue;
        const Vector2 at = node->m_icon->screenRect().center();
        if (window.Contains(at) && screen.Contains(at)) cards.push_back(at);
    }
    if (cards.empty()) return false;
    TapAt(cards[static_cast<size_t>(m_rng.Range(0, static_cast<int>(cards.size())))]);
    return true;
}

void AutoPlayer::OnShop(UIPage* page) {
    if (!Ready(page)) return;
    if (m_pageWait > 0) {
        --m_pageWait;  // the grid glides on after a swipe
        return;
    }
    // Sold and free stars are credited as they land; the shop takes no touch meanwhile.
    if (StarCollectHandler* stars = StarCollectHandler::I(); stars && stars->IsCollecting()) return;
    const int balance = UserData::GetTotalStar();
    switch (m_shopStep) {
        case ShopStep::Buy: {
            // The shopper keeps its toys and its stars buy more: it never sells.
            const bool shopper = m_strategy == sim::Strategy::Shopper;
            m_shopStep = shopper ? ShopStep::FreeStars : ShopStep::Sell;
            if (TapShopCard(page, [balance](const FidgetNode& n) {
                    return n.IsUnlocked() &&
                           FidgetObj::GetBuyStarPrice(static_cast<float>(n.GetUSPrice()),
                                                      n.GetQuantity()) <= balance;
                })) {
                m_shopStep = ShopStep::PressBuy;
            } else if (shopper && balance > 0 && m_shopSwipes < kShopSwipes) {
                // What it can afford may lie further down the grid.
                ++m_shopSwipes;
                SwipeShop(page);
                m_shopStep = ShopStep::Buy;
            }
            return;
        }
        case ShopStep::PressBuy:
            // The shopper spends its stars at once: it looks for the next toy it can afford.
            ++m_shopBuys;
            if (m_strategy != sim::Strategy::Shopper)
                m_shopStep = ShopStep::Sell;
            else
                m_shopStep = m_shopBuys < kShopperBuys ? ShopStep::Buy : ShopStep::FreeStars;
            TapButtonNamed(page, "BuyButton");
            return;
        case ShopStep::Sell:
            // A duplicate that sells for at least a star (a one-star toy sells for none); the
            // dearer blocks lie further down the grid.
            if (TapShopCard(page, [](const FidgetNode& n) {
                    return n.GetQuantity() >= 2 &&
                           FidgetObj::GetBuyStarPrice(static_cast<float>(n.GetUSPrice()),
                                                      n.GetQuantity()) >= 2;
                })) {
                m_shopStep = ShopStep::PressSell;
            } else if (m_shopSwipes < kShopSwipes) {
                ++m_shopSwipes;
                SwipeShop(page);
            } else {
                m_shopStep = ShopStep::FreeStars;
            }
            return;
        case ShopStep::PressSell:
            m_shopStep = ShopStep::FreeStars;
            TapButtonNamed(page, "SellButton");
            return;
        case ShopStep::FreeStars:
            m_shopStep = ShopStep::Unlock;
            if (m_watchVideos && VideoLoaded()) TapButtonNamed(page, "MoreStarButton");
            return;
        case ShopStep::Unlock:
            m_shopStep = ShopStep::Back;
            if (m_watchVideos && VideoLoaded() && TapButtonNamed(page, "UnlockRandomButton"))
                m_spinTapped = false;
            return;
        case ShopStep::Back:
        case ShopStep::Done:
            m_shopStep = ShopStep::Done;
            TapButtonNamed(page, "BackButton");
            return;
    }
}

void AutoPlayer::OnUnlockSpin(UIPage* page) {
    if (!Ready(page)) return;
    if (!m_spinTapped) {
        if (TapButtonNamed(page, "SpinButton")) {
            m_spinTapped = true;
            ++m_spins;
            m_pageWait = 0;
        }
        return;
    }
    // The result panel brings the way back; a moment to see the toy won first.
    if (!m_buttons.Shown(*page->gameObject(), "OkButton") &&
        !m_buttons.Shown(*page->gameObject(), "NoThanksButton")) {
        m_pageWait = 0;
        return;
    }
    if (++m_pageWait < kSettleFrames) return;
    if (!TapButtonNamed(page, "OkButton")) TapButtonNamed(page, "NoThanksButton");
}

void AutoPlayer::OnResult(UIPage* page) {
    // The lists count up for a second before the player reads them and moves on.
    if (!Ready(page, 1.0f)) return;
    if (m_watchVideos && !m_doubleTried && VideoLoaded() &&
        m_buttons.Shown(*page->gameObject(), "DoubleButton")) {
        m_doubleTried = true;
        TapButtonNamed(page, "DoubleButton");
        return;
    }
    if (!TapButtonNamed(page, "NextButton")) TapButtonNamed(page, "NoThanksButton");
}

void AutoPlayer::OnLeaderboard(UIPage* page) {
    if (!Ready(page)) return;
    // Next shows once the rank is stored; the line waits for the stars to land as well.
    const StarCollectHandler* stars = StarCollectHandler::I();
    if (!m_buttons.Shown(*page->gameObject(), "NextButton") || (stars && stars->IsCollecting())) {
        m_pageWait = 0;
        return;
    }
    if (++m_pageWait < kSettleFrames) return;
    Emit();
    TapButtonNamed(page, "NextButton");
}

void AutoPlayer::Capture(LevelManager* lm) {
    m_captured = true;
    m_emitted = false;
    FidgetLevel* level = lm->m_lvlEntity;
    TradeResult r;
    r.trade = m_trade;
    const bool canceled = level->IsCanceled();
    if (canceled)
        r.outcome = "cancel";
    else if (level->IsDrawWin())
        r.outcome = "draw";
    else if (level->IsPlayerWin())
        r.outcome = "win";
    else
        r.outcome = "loss";
    // A cancelled trade hands every toy back: nothing was given or received.
    if (!canceled) {
        r.gave = level->m_player ? level->m_player->GetLostPrice() : 0;
        r.got = level->m_oppPlayer ? level->m_oppPlayer->GetLostPrice() : 0;
    }
    r.earned = lm->GetEarnedCash();
    r.stars = StarRating::GetStarNumberFromEarnedMoney(static_cast<float>(r.earned));
    r.level = UserData::GetLastLevel();
    r.vip = LevelManager::IsVipMode();
    m_result = r;
}

void AutoPlayer::Emit() {
    if (m_emitted) return;
    m_emitted = true;
    m_result.rank = FakeRSManager::GetRank();
    m_result.balance = UserData::GetTotalStar();
    if (onTradeFinished) onTradeFinished(m_result);
}
