#include "game/trading/LevelManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/meta/StarRating.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevAudioManager.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/RoundScreens.h"
#include "game/trading/TradeMeter.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/UIHandler.h"
#include "sdk/analytics/Analytics.h"

// ---- life cycle ------------------------------------------------------------------------------

namespace {
// The live director belongs to the engine: another engine has its own.
struct Live {
    // Not owned: set by the director's OnCreate and cleared by its OnDestroy, so callers must
    // expect null outside that span.
    LevelManager* director = nullptr;
};
// So does the round's VIP flag.
struct VipRound {
    bool active = false;
};
}  // namespace

LevelManager*& LevelManager::I() {
    return Engine::Get().Service<Live>().director;
}
bool& LevelManager::IsVipMode() {
    return Engine::Get().Service<VipRound>().active;
}

void LevelManager::OnCreate() {
    // The flag belongs to the engine and outlives the director, so without this a VIP round would
    // carry over into the next scene load.
    IsVipMode() = false;
    Time::SetTargetFrameRate(60);
    I() = this;
    if (m_cameraView) m_cameraView->Home();
    if (m_lvlEntity) {
        m_lvlEntity->SetUp();
        CharacterEntity* opp = m_lvlEntity->m_oppPlayer;
        CharacterEntity* player = m_lvlEntity->m_player;
        if (m_oppMoneyCounter && opp) m_oppMoneyCounter->SetFinishBin(opp->m_finishBin);
        if (m_playerMoneyCounter && player) m_playerMoneyCounter->SetFinishBin(player->m_finishBin);
    }
    if (m_tutHand) m_tutHand->SetActive(false);
    if (m_tradeMeter) m_tradeMeter->Hide();
}

void LevelManager::OnStart() {
    CharacterEntity::SaveData::I().ResetNew();
    RoundScreens& screens = RoundScreens::Get();
    screens.HideAllMenus();
    screens.OpenHome();
    screens.SetUpResult();
    // Gravity runs from the top marker to the bottom one: it lays the toys onto the desk.
    if (m_gravityTopMarker && m_gravityBottomMarker) {
        const Vector3 down = m_gravityBottomMarker->position() - m_gravityTopMarker->position();
        // Normalizing makes only the markers' direction count, with a fixed strength of 25.
        // Markers at the same point leave gravity as it was, since a zero vector has no direction.
        if (glm::length(down) > 0.0f) Physics::SetGravity(glm::normalize(down) * 25.0f);
    }
    m_stateTimer = 0.0f;
    if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) {
        ads->RequestInterstitial();
        ads->RequestRewaredVideo();
        ads->ShowBanner();
    }
    const int trade = UserData::GetCurrentTrade();
    // Trades are counted from 0 here, so the hand is shown for counts 0 to 3.
    m_shouldShowTUTHand = trade < 4;
    // With a frequency of 3 the offer opens at counts 3, 6, 9 and so on. Count 0 is ruled out
    // explicitly because its remainder is 0 too.
    if (trade > 0 && trade % ZevGARemoteCfgs::GetVipFreq() == 0) screens.OpenVipAccess();
}

void LevelManager::OnDestroy() {
    if (I() == this) I() = nullptr;
    // Game time runs at its own pace in the next trade, whatever this one left it at.
    if (m_paused || Time::timeScale() == HURRY_SCALE) Time::SetTimeScale(1.0f);
}

void LevelManager::OnFrame() {
    if (!m_isGameReady) {
        if (!m_cameraView || (m_cameraView->IsRotateDone() && m_cameraView->IsMoveDone()))
            OnGameReady();
    } else if (!m_isGameStarted && m_shouldShowTUTHand && m_stateTimer > 2.5f && m_tutHand) {
        // The hand points at the strip until the player reaches for a toy, and returns a second
        // after each interruption ends.
        if (m_inventoryList &&
            (m_inventoryList->m_isObjSelected || m_inventoryList->ShouldHide())) {
            m_tutHand->SetActive(false);
            m_stateTimer = 1.5f;
        } else {
            m_tutHand->SetActive(true);
        }
    }
    HurryWrapUp();
    m_stateTimer += Time::deltaTime();
}

void LevelManager::HurryWrapUp() {
    const UIHandler* ui = UIHandler::I();
    const UIPage* top = ui ? ui->GetCurrMenu() : nullptr;
    const bool closing = m_isGameFinished && !m_isClosingDone && Time::frameCount() > m_finishFrame;
    const bool watching = closing || (top && top->IsPlayingOut());
    // Only a clock at its own pace is hurried: a stopped one (an advert) is left alone.
    if (!watching) {
        if (Time::timeScale() == HURRY_SCALE) Time::SetTimeScale(1.0f);
    } else if (Input::GetMouseButtonDown(0) && Time::timeScale() == 1.0f) {
        Time::SetTimeScale(HURRY_SCALE);
    }
}

void LevelManager::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused) {
        m_scaleBeforePause = Time::timeScale();
        Time::SetTimeScale(0.0f);
    } else {
        Time::SetTimeScale(m_scaleBeforePause);
    }
}

void LevelManager::LeaveToHome() {
    if (!IsMidTrade()) return;
    SetPaused(false);
    // Leaving is a cancel: each side keeps its own toys, the counters move on as for an X.
    if (m_lvlEntity) m_lvlEntity->ForceCanceled();
    if (DPResourcesManager* catalogue = Catalogue()) catalogue->ResetNewAll();
    m_isGameFinished = true;
    StoreOutcome();
    Load();
}

void LevelManager::OnGameReady() {
    if (m_isGameReady) return;
    m_isGameReady = true;
    ZevGARemoteCfgs::UpdateConfigs();
}

void LevelManager::OnGameStart() {
    if (m_isGameStarted) return;
    m_isGameStarted = true;
    if (m_cameraView) m_cameraView->OnGameStart();
    // Taken before the trade changes the collection, so it stays the amount the player started the
    // round with.
    m_oldTotalCash = GetTotalCash();
    RoundScreens::Get().HideAllMenus();
    // OnFrame leaves the hand alone once the round has started, so it has to be hidden here.
    if (m_tutHand) m_tutHand->SetActive(false);
    if (m_tradeMeter) m_tradeMeter->Show();
    if (ZevAdsHandler* ads = ZevAdsHandler::Instance()) ads->OnFirstPlay();
    ZevGARemoteCfgs::UpdateConfigs();
    Analytics::Get().AddProgressionEvent(ProgressionStatus::Start, UserData::GetGALevelID());
}

// ---- events ----------------------------------------------------------------------------------

void LevelManager::OnButtonClicked(ButtonEntity* buttonEntity) {
    // A click means one of two things: when the level reports the toys done it ends the round,
    // otherwise it goes to the level as a request from the button's owner.
    if (!m_lvlEntity || !buttonEntity) return;
    if (m_lvlEntity->IsFidgetDone())
        GameFinish();
    else
        m_lvlEntity->OnOtherRequest(buttonEntity->GetCharacterOwned());
}

// An opponent's toy must already be in m_sentOutObjs when this is called: the size is then 1 for
// the first toy alone, and later toys do not unlock the offer again. The strip hears only of the
// player's toys, the level of both sides' toys.
void LevelManager::OnFidgetSendOut(FidgetObj* fidgetObj) {
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    if (!live) return;
    if (live->m_owned && live->m_owned->IsPlayer()) {
        if (m_inventoryList) m_inventoryList->OnFidgetSendOut(fidgetObj);
    } else if (live->m_owned && live->m_owned->m_sentOutObjs.size() == 1) {
        // The opponent's first toy unlocks the special-toy offer.
        if (m_inventoryList && m_inventoryList->m_specialObj)
            m_inventoryList->m_specialObj->EnableSpecial();
    }
    if (m_lvlEntity) m_lvlEntity->OnFidgetSendOut(fidgetObj);
}

void LevelManager::OnFidgetTakenBack(FidgetObj* fidgetObj) {
    if (m_inventoryList) m_inventoryList->OnFidgetTakenBack(fidgetObj);
    if (m_lvlEntity && m_lvlEntity->m_tradingDesk)
        m_lvlEntity->m_tradingDesk->OnFidgetTakenBack(fidgetObj);
}

// Without a level, desk or box the answer is false, so a toy then counts as outside.
bool LevelManager::IsInsideDesk(FidgetObj* fidgetObj) const {
    if (!m_lvlEntity || !fidgetObj || !m_lvlEntity->m_tradingDesk ||
        !m_lvlEntity->m_tradingDesk->m_boxHandler)
        return false;
    return m_lvlEntity->m_tradingDesk->m_boxHandler->IsInside(fidgetObj->gameObject(), 0.1f);
}

void LevelManager::OnVipPlayerActivated() {
    // The VIP trader can come in only before the round starts, and once per round. The flag is set
    // before the level is switched, so code run by that switch already sees VIP mode.
    if (IsVipMode() || m_isGameStarted) return;
    IsVipMode() = true;
    if (m_vipTraderActivateEffect) m_vipTraderActivateEffect->Play();
    if (m_lvlEntity) m_lvlEntity->ActivateVipMode();
    if (m_cameraView) m_cameraView->SetView(m_cameraView->m_homeVipView);
}

// ---- the end of the round --------------------------------------------------------------------

void LevelManager::GameFinish() {
    if (m_isGameFinished) return;
    if (DPResourcesManager* catalogue = Catalogue()) catalogue->ResetNewAll();
    m_isGameFinished = true;
    m_finishFrame = Time::frameCount();
    if (m_lvlEntity) m_lvlEntity->OnGameFinish();
    StoreOutcome();
    StartRoutine(Closing());
}

void LevelManager::StoreOutcome() {
    const bool canceled = m_lvlEntity && m_lvlEntity->IsCanceled();
    const bool playerWin = m_lvlEntity && m_lvlEntity->IsPlayerWin();
    ProgressionStatus status = ProgressionStatus::Fail;
    if (canceled)
        status = ProgressionStatus::Undefined;
    else if (playerWin)
        status = ProgressionStatus::Complete;
    Analytics::Get().AddProgressionEvent(status, UserData::GetGALevelID());
    // The outcome is fixed now: everything it changes is stored at once, so a run that ends
    // during the closing sequence keeps the whole trade or none of it. The sequence only shows
    // it.
    // The trade's stars are stored with it too: the leaderboard's flight only shows them.
    const bool stored = CharacterEntity::SaveData::AsOneChange([&] {
        UserData::ClearFirstTrade();
        UserData::NextTrade();
        // The opponent gets harder after every trade the player did not win.
        if (!playerWin) UserData::NextLevel();
        if (!canceled) {
            CollectFidgets();
            PayStars();
        }
    });
    if (stored)
        UserData::StarsToShow() += m_starsPaid;
    else
        m_starsPaid = 0;
}

Routine LevelManager::Closing() {
    co_await EndOfFrame();
    // The bins have set off. Where the trading framing leaves a bin's resting place off the
    // screen (a screen wider than the framings were made for), the camera makes room for them
    // at once instead of after the pause, so no bin or its money waits half off the screen.
    const Camera* cam = Camera::main();
    const CharacterEntity* sides[] = {m_lvlEntity ? m_lvlEntity->m_player.get() : nullptr,
                                      m_lvlEntity ? m_lvlEntity->m_oppPlayer.get() : nullptr};
    for (const CharacterEntity* side : sides)
        if (m_cameraView && cam && side && side->m_finishBin &&
            !side->m_finishBin->RestsInView(*cam))
            m_cameraView->GetObj();
    co_await Seconds(1.5);
    if (m_cameraView) m_cameraView->GetObj();
    while (m_lvlEntity && !m_lvlEntity->IsCollectObjsFinished()) co_await NextFrame();
    while ((m_oppMoneyCounter && !m_oppMoneyCounter->IsFinished()) ||
           (m_playerMoneyCounter && !m_playerMoneyCounter->IsFinished()))
        co_await NextFrame();
    if (m_tradeMeter) m_tradeMeter->SetOut();
    co_await Seconds(0.15);
    const bool canceled = m_lvlEntity && m_lvlEntity->IsCanceled();
    const bool playerWin = m_lvlEntity && m_lvlEntity->IsPlayerWin();
    if (m_lvlEntity) m_lvlEntity->SetStatus();
    // A win worth all three stars gets the fanfare in place of the win sting, and a bigger burst
    // over the usual one.
    const bool threeStars = playerWin && !canceled && m_starsPaid >= 3;
    Zev::ZevAudioManager::PlayCue(canceled     ? Zev::ZevAudioManager::CANCEL_SOUND
                                  : threeStars ? Zev::ZevAudioManager::FANFARE_SOUND
                                  : playerWin  ? Zev::ZevAudioManager::WIN_SOUND
                                               : Zev::ZevAudioManager::LOSE_SOUND);
    CharacterEntity* winner =
        m_lvlEntity ? (playerWin ? m_lvlEntity->m_player : m_lvlEntity->m_oppPlayer) : nullptr;
    if (!canceled && winner && winner->m_finishBin) {
        const Vector3 at = winner->m_finishBin->transform()->position();
        if (m_winEffect) m_winEffect->Play(at, nullptr);
        if (m_bigWinEffect && threeStars) m_bigWinEffect->Play(at, nullptr);
    }
    co_await Seconds(1.5);
    const bool resultOpened = RoundScreens::Get().OpenResult();
    if (m_oppMoneyCounter) m_oppMoneyCounter->gameObject()->SetActive(false);
    if (m_playerMoneyCounter) m_playerMoneyCounter->gameObject()->SetActive(false);
    if (m_cameraView) m_cameraView->Win();
    m_isClosingDone = true;
    // Until the result and leaderboard screens exist, nothing else starts the next trade: the
    // round reloads the scene itself a frame later (the frame lets observers read the outcome).
    if (!resultOpened) {
        co_await NextFrame();
        Load();
    }
}

// Given toys are those the player sent out, received ones those the opponent sent out. Ids are
// appended, one per toy with repeats kept, so callers pass empty lists. If the player sent toys 4,
// 4 and a special one and the opponent sent 7, the result is {4, 4} and {7}.
void LevelManager::TradedToys(std::vector<int>& given, std::vector<int>& received) const {
    // Special toys are worth nothing and never enter the collection.
    auto ids = [](const CharacterEntity* c, std::vector<int>& out) {
        if (!c) return;
        for (const auto& toy : c->GetSentOutObjs())
            if (toy && toy->IsNormalFidget()) out.push_back(toy->m_index);
    };
    if (!m_lvlEntity) return;
    ids(m_lvlEntity->m_player, given);
    ids(m_lvlEntity->m_oppPlayer, received);
}

void LevelManager::CollectFidgets() {
    std::vector<int> given, received;
    TradedToys(given, received);
    m_unlockedByTrade = CharacterEntity::SaveData::CollectFidgets(given, received, Catalogue());
}

void LevelManager::PayStars() {
    const int due = StarRating::GetStarNumberFromEarnedMoney(static_cast<float>(GetEarnedCash()));
    UserData::AddStars(due - m_starsPaid);
    m_starsPaid = due;
}

void LevelManager::CollectDoubleFidgets() {
    std::vector<int> given, received;
    TradedToys(given, received);
    const int before = m_starsPaid;
    m_doubled = CharacterEntity::SaveData::AsOneChange([&] {
        CharacterEntity::SaveData::CollectDoubleFidgets(received);
        PayStars();
    });
    if (m_doubled)
        UserData::StarsToShow() += m_starsPaid - before;
    else
        m_starsPaid = before;
    if (m_lvlEntity && m_lvlEntity->m_player) m_lvlEntity->m_player->DoubleCollects();
}

void LevelManager::RevertFidgets() {
    std::vector<int> given, received;
    TradedToys(given, received);
    const bool stored = CharacterEntity::SaveData::AsOneChange([&] {
        CharacterEntity::SaveData::RevertFidgets(given, received, m_unlockedByTrade);
        UserData::SetTotalStars(UserData::GetTotalStar() - m_starsPaid);
    });
    if (!stored) return;
    UserData::StarsToShow() = std::max(0, UserData::StarsToShow() - m_starsPaid);
    m_starsPaid = 0;
    m_unlockedByTrade.clear();
}

int64_t LevelManager::GetTotalCash() const {
    return CharacterEntity::SaveData::I().GetTotalCash(m_fidgetRSManager);
}

// The game-wide catalogue is preferred and the scene's own is the fallback. The result is null
// when neither exists, so callers check it.
DPResourcesManager* LevelManager::Catalogue() const {
    DPResourcesManager* game = DPResourcesManager::GameCatalogue();
    return game ? game : m_fidgetRSManager.get();
}

// ---- statics ---------------------------------------------------------------------------------

void LevelManager::Load() {
    // Loading the active scene by name in Single mode replaces it, and the director in the new
    // copy starts again from OnCreate. Without an active scene nothing happens.
    SceneManager& scenes = Engine::Get().scenes();
    if (Scene* active = scenes.GetActiveScene())
        scenes.LoadScene(active->name(), LoadSceneMode::Single);
}

int LevelManager::GetVipIndex() {
    // Integer division: with a frequency of 3, trades 3 to 5 give 1 and trade 6 gives 2, so the
    // index rises on the very trades for which OnStart opens the VIP offer.
    return UserData::GetCurrentTrade() / ZevGARemoteCfgs::GetVipFreq();
}

Vector3 LevelManager::GetWorldPositionOnPlane(const Vector3& screenPosition, float z) {
    const float w = static_cast<float>(Engine::Get().screenWidth());
    const float h = static_cast<float>(Engine::Get().screenHeight());
    Vector3 sp = screenPosition;
    // On a screen 1000 wide, x is kept within -5000 to 5000, which keeps a far-off pointer from
    // producing a huge world position. The z of the input plays no part in the result.
    sp.x = std::clamp(sp.x, -5.0f * w, 5.0f * w);
    sp.y = std::clamp(sp.y, -5.0f * h, 5.0f * h);
    return RayOnPlane(sp, z);
}

// Solves origin.z + t * direction.z = z for t. From origin z = -10 with direction z = 0.8, the
// plane z = 0 gives t = 12.5. A ray nearly parallel to the plane would divide by almost zero, so t
// is 0 and the result is the ray's origin; without a camera it is (0, 0, z).
Vector3 LevelManager::RayOnPlane(const Vector3& screenPosition, float z) {
    Camera* cam = Camera::main();
    if (!cam) return Vector3(0.0f, 0.0f, z);
    const Ray ray = cam->ScreenPointToRay(Vector2(screenPosition.x, screenPosition.y));
    // The plane through (0, 0, z) facing the world forward axis; a ray along it meets it at 0.
    const float t =
        std::fabs(ray.direction.z) > 1e-6f ? (z - ray.origin.z) / ray.direction.z : 0.0f;
    return ray.GetPoint(t);
}

Vector3 LevelManager::GetScreenPos(const Vector3& worldPos) {
    Camera* cam = Camera::main();
    if (!cam) return Vector3(0.0f);
    Vector3 sp = cam->WorldToScreenPoint(worldPos);
    // The camera's depth is dropped, leaving a flat screen position; GetWorldPositionOnPlane does
    // not need it either.
    sp.z = 0.0f;
    return sp;
}

bool LevelManager::IsPointerOverUIObject() {
    return RoundScreens::Get().IsPointerOverUIObject();
}
