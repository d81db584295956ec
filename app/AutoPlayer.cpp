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
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIResult2.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/UIHandler.h"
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
}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, uint32_t seed, bool watchVideos)
    : m_engine(engine), m_rng(seed), m_watchVideos(watchVideos) {}

std::string AutoPlayer::FormatLine(const TradeResult& r) {
    return fmt::format("trade={} outcome={} gave={} got={} earned={} stars={} level={} vip={}",
                       r.trade, r.outcome, r.gave, r.got, r.earned, r.stars, r.level,
                       r.vip ? 1 : 0);
}

void AutoPlayer::NewRound(LevelManager* lm) {
    m_round = lm;
    m_trade = UserData::GetCurrentTrade();
    m_reported = false;
    m_vipDecided = false;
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
    if (lm->IsClosingDone()) {
        if (!m_reported) Report(lm);
        TapNextOnResult();
        return;
    }
    if (lm->IsGameFinished() || !lm->IsGameReady()) return;
    CharacterEntity* player = lm->m_lvlEntity->m_player;
    CharacterEntity* opp = lm->m_lvlEntity->m_oppPlayer;
    if (!player || !opp) return;
    if (!m_vipDecided) {
        // On a VIP trade the offer screen is up before the round: take it half the time, as if
        // its video had paid out.
        m_vipDecided = true;
        const int trade = UserData::GetCurrentTrade();
        if (trade > 0 && trade % ZevGARemoteCfgs::GetVipFreq() == 0 && m_rng.Value() < 0.5f)
            lm->OnVipPlayerActivated();
    }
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
    auto press = [this, player](TradeButton b) { TouchButton(player, b); };
    const bool canOffer = !player->IsEmpty();
    if (player->GetSentOutObjs().empty()) {
        // Nothing offered yet: the round starts with a toy on the desk.
        if (canOffer) StartDrag(lm, player);
        return;
    }
    ++m_actions;
    const float r = m_rng.Value();
    if (m_actions > kMaxActions || r < 0.03f) {
        press(TradeButton::X);
        return;
    }
    const float mf = player->GetMoneyFactor();  // what the player gets per dollar given
    const TradeButton mine = player->GetButton();
    const TradeButton theirs = opp->GetButton();
    if (theirs == TradeButton::V) {
        if (mf >= 0.7f || r < 0.5f)
            press(TradeButton::V);
        else
            press(TradeButton::PLUS);
    } else if (mine == TradeButton::V) {
        // The opponent did not take it: sweeten the offer or push for more.
        if (canOffer && r < 0.5f)
            StartDrag(lm, player);
        else
            press(TradeButton::PLUS);
    } else if (mf < 0.6f) {
        if (r < 0.7f || !canOffer)
            press(TradeButton::PLUS);
        else
            StartDrag(lm, player);
    } else if (mf >= 1.0f || r < 0.5f || !canOffer) {
        press(TradeButton::V);
    } else {
        StartDrag(lm, player);
    }
}

void AutoPlayer::StartDrag(LevelManager* lm, CharacterEntity* player) {
    UIInventoryList* strip = lm->m_inventoryList.get();
    ScrollRect* scroll = strip ? strip->m_scrollRect.get() : nullptr;
    BoxEntity* half = player->m_desk.get();
    if (!strip || !scroll || !scroll->viewport || !half || !strip->m_canvasGroup ||
        !strip->m_canvasGroup->blocksRaycasts || strip->m_canvasGroup->alpha < 1.0f)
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
    bool right = false, left = false;  // cards with toys out of view on either side
    for (const Ref<FidgetNode>& node : strip->m_fidgetNodes) {
        if (!node || !node->gameObject()->activeInHierarchy() || node->GetQuantity() <= 0 ||
            !node->m_buttonEnabled || !node->m_icon)
            continue;
        const Vector2 at = node->m_icon->screenRect().center();
        if (window.Contains(at) && screen.Contains(at))
            cards.push_back(at);
        else
            (at.x > window.center().x ? right : left) = true;
    }
    if (cards.empty()) {
        // None in view: swipe the strip toward the cards that still have toys.
        if (!right && !left) return;
        const float dir = right ? -1.0f : 1.0f;
        m_dragFrom = Vector2(window.center().x - dir * 0.3f * window.width, window.center().y);
        m_dragLift = m_dragFrom;
        m_dragTo = m_dragFrom + Vector2(dir * 0.6f * window.width, 0.0f);
        m_swiping = true;
        m_engine.input().InjectPointerDown(m_dragFrom);
        m_dragFrame = 0;
        return;
    }
    m_dragFrom = cards[static_cast<size_t>(m_rng.Range(0, static_cast<int>(cards.size())))];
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

void AutoPlayer::StepDrag(CharacterEntity* player) {
    ++m_dragFrame;
    if (m_swiping) {
        if (m_dragFrame <= kMoveFrames) {
            const float t = static_cast<float>(m_dragFrame) / kMoveFrames;
            m_engine.input().InjectPointerMove(m_dragFrom + (m_dragTo - m_dragFrom) * t);
            return;
        }
        m_engine.input().InjectPointerUp(m_dragTo);
        m_dragFrame = -1;
        m_swiping = false;
        return;
    }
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

void AutoPlayer::TapNextOnResult() {
    // The result page ends the trade: its shown Next or No-thanks button leads on (through the
    // leaderboard's Next when there is one), as a finger would.
    UIHandler* stack = UIHandler::I();
    if (!stack) return;
    SceneObject* page = stack->IsMenuEnabled<UIResult2>() ? stack->GetMenuObj<UIResult2>()
                        : stack->IsMenuEnabled<UIFakeLeaderboard>()
                            ? stack->GetMenuObj<UIFakeLeaderboard>()
                            : nullptr;
    if (!page) return;
    for (Button* button : page->GetComponentsInChildren<Button>()) {
        const std::string& name = button->gameObject()->name();
        if (name != "NextButton" && name != "NoThanksButton") continue;
        if (!button->gameObject()->activeInHierarchy()) continue;
        auto* graphic = button->GetComponent<Graphic>();
        if (!graphic) return;
        TapAt(graphic->screenRect().center());
        return;
    }
}

void AutoPlayer::Report(LevelManager* lm) {
    m_reported = true;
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
    if (onTradeFinished) onTradeFinished(r);
}
