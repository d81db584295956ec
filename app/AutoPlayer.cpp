#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/meta/StarRating.h"
#include "game/meta/UserData.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIResult2.h"
#include "game/ui/UIHandler.h"

namespace {
using TradeButton = CharacterEntity::Button;
// Frames with nothing moving before the player acts again: the opponent has had its say.
constexpr int kQuietFrames = 20;
// Frames of a drag: press, pick, move, hold while the toy catches up, release.
constexpr int kMoveFrames = 10;
constexpr int kHoldFrames = 14;
// A round this long (ten minutes of game time) is stuck.
constexpr int kStuckFrames = 60 * 600;
// After this many moves the player walks away from the trade.
constexpr int kMaxActions = 14;
}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, uint32_t seed) : m_engine(engine), m_rng(seed) {}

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
    m_tapHeld = false;
}

void AutoPlayer::OnFrameEnd() {
    LevelManager* lm = LevelManager::I;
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
        StepDrag(lm, player);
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
    const auto& stock = player->m_objs;
    if (stock.empty()) return;
    m_dragId = stock[static_cast<size_t>(m_rng.Range(0, static_cast<int>(stock.size())))].id;
    const float w = static_cast<float>(m_engine.screenWidth());
    const float h = static_cast<float>(m_engine.screenHeight());
    TradingDesk* desk = lm->m_lvlEntity->m_tradingDesk;
    const float y0 = desk ? desk->GetYCenterScreenPos() : h * 0.5f;
    // From the strip at the bottom of the screen to a spot on the player's half of the desk.
    m_dragFrom = Vector2(m_rng.Range(0.2f, 0.8f) * w, 0.06f * h);
    m_dragTo = Vector2(m_rng.Range(0.3f, 0.7f) * w, y0 - m_rng.Range(0.08f, 0.2f) * h);
    m_engine.input().InjectPointerDown(m_dragFrom);
    m_dragFrame = 0;
}

void AutoPlayer::TouchButton(CharacterEntity* player, TradeButton b) {
    ButtonEntity* button =
        player->m_buttonHandler ? player->m_buttonHandler->GetButton(b) : nullptr;
    Camera* cam = Camera::main();
    if (!button || !cam) return;
    const Vector3 sp = cam->WorldToScreenPoint(button->transform()->position());
    m_tapAt = Vector2(sp.x, sp.y);
    m_engine.input().InjectPointerDown(m_tapAt);
    m_tapHeld = true;
}

void AutoPlayer::StepDrag(LevelManager* lm, CharacterEntity* player) {
    ++m_dragFrame;
    if (m_dragFrame == 1) {
        // The finger has left the strip upward: the strip hands the toy to the player's trader.
        DPResourcesManager* catalogue = lm->m_fidgetRSManager;
        if (catalogue)
            player->DragFidget(catalogue->GetObjByIndex(m_dragId), Vector3(m_dragFrom, 0.0f));
        if (!player->IsDragging()) {
            m_engine.input().InjectPointerUp(m_dragFrom);
            m_dragFrame = -1;
        }
        return;
    }
    if (m_dragFrame <= 1 + kMoveFrames) {
        const float t = static_cast<float>(m_dragFrame - 1) / kMoveFrames;
        m_engine.input().InjectPointerMove(m_dragFrom + (m_dragTo - m_dragFrom) * t);
        return;
    }
    if (m_dragFrame < 1 + kMoveFrames + kHoldFrames) return;
    m_engine.input().InjectPointerUp(m_dragTo);
    m_dragFrame = -1;
}

void AutoPlayer::TapNextOnResult() {
    // The result page ends the trade: its Next button starts the next one, as a finger would.
    UIHandler* stack = UIHandler::I();
    if (!stack || !stack->IsMenuEnabled<UIResult2>()) return;
    SceneObject* page = stack->GetMenuObj<UIResult2>();
    if (!page) return;
    for (Button* button : page->GetComponentsInChildren<Button>()) {
        if (button->gameObject()->name() != "NextButton") continue;
        auto* graphic = button->GetComponent<Graphic>();
        if (!graphic) return;
        m_tapAt = graphic->screenRect().center();
        m_engine.input().InjectPointerDown(m_tapAt);
        m_tapHeld = true;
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
    r.vip = LevelManager::IsVipMode;
    if (onTradeFinished) onTradeFinished(r);
}
