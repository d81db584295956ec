/*
 * Runs one trader's side of a round, for the player and the computer opponent alike. Set-up deals
 * a stock, kept as entries with quantities and a parallel list of distinct templates. A toy is
 * then created from a template, carried frame by frame to the desk, and on landing moved from the
 * stock to the list of offered toys. The opponent answers landings and requests by handing a
 * snapshot of both sides to OpponentBrain, then pressing a button, showing an emotion or giving a
 * toy. When the round ends, the traders swap their offered lists, or keep their own after a
 * cancel.
 */
#include "game/trading/CharacterEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/meta/UserData.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/OpponentBrain.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradingDesk.h"
#include "game/ui/CombineEffect.h"

namespace {
// The catalogue toys are taken from: the game manager's, or this scene's.
DPResourcesManager* Catalogue(DPResourcesManager* own) {
    DPResourcesManager* game = DPResourcesManager::GameCatalogue();
    // The game's own catalogue wins; the scene's serves only when there is none, and the result
    // may still be null.
    return game ? game : own;
}
}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void CharacterEntity::SetUp(FidgetLevel* level) {
    if (m_finishBin) m_finishBin->SetUp(this);
    if (m_buttonHandler) m_buttonHandler->SetOwned(this);
    // Must come before SetUpFidgets, which deals nothing without a catalogue.
    if (LevelManager::I()) m_rsManager = LevelManager::I()->m_fidgetRSManager;
    // Cleared before the stock is dealt, so SetUp gives the ordinary stock and ActivateVipMode has
    // to come after it.
    m_isVipTrader = false;
    m_tradingDesk = level ? level->m_tradingDesk.get() : nullptr;
    SetUpFidgets();
    if (m_buttonHandler && m_tradingDesk)
        m_buttonHandler->SetUp(m_isPlayer ? m_tradingDesk->m_playerButtonMarker
                                          : m_tradingDesk->m_oppPlayerButtonMarker);
    if (m_emojiHandler) m_emojiHandler->transform()->SetLocalPosition(Vector3(0.0f, -3.0f, -1.3f));
    m_opp = level ? level->GetOpp(this) : nullptr;
}

void CharacterEntity::ActivateVipMode() {
    if (m_isPlayer) return;
    m_isVipTrader = true;
    // Deals again from nothing: the VIP toys and brain replace the ordinary ones instead of adding
    // to them.
    SetUpFidgets();
}

void CharacterEntity::SetUpFidgets() {
    // Without a catalogue the earlier stock stays as it was, since the lists are cleared only
    // below.
    if (!m_rsManager) return;
    m_prefabs.clear();
    m_objs.clear();
    if (m_isPlayer)
        SetUpPlayerStock();
    else if (m_isVipTrader)
        SetUpVipStock();
    else
        SetUpOppStock();
    // Counted once per deal. RemoveObj shrinks m_objs later but leaves this number, so it remains
    // the starting total shown in "3 of 20 toys".
    m_numberOfObjs = SaveData::GetNumberOfObjs(m_objs);
    // Builds one template per distinct toy, in order of first appearance, however many entries
    // share its id. Ids the catalogue lacks get no template.
    for (const SaveData::Obj& o : m_objs) {
        FidgetObj* prefab = m_rsManager->GetObjByIndex(o.id);
        if (!prefab) continue;
        if (std::any_of(m_prefabs.begin(), m_prefabs.end(),
                        [&](const Ref<FidgetObj>& p) { return p.get() == prefab; }))
            continue;
        m_prefabs.emplace_back(prefab);
    }
    // GiveObj picks the VIP's opening toy from the tail of this order, so the sort has to stay in
    // step with it. Equal prices keep their stock order.
    if (m_isVipTrader)
        std::stable_sort(m_prefabs.begin(), m_prefabs.end(),
                         [](const Ref<FidgetObj>& a, const Ref<FidgetObj>& b) {
                             return DPResourcesManager::PriceCompare(*a, *b) < 0;
                         });
}

// The entries are copies: counting their quantities down during the round leaves the saved
// collection untouched.
void CharacterEntity::SetUpPlayerStock() {
    // Toys a damaged catalogue lacks stay in the collection but are not played.
    for (const SaveData::Obj& o : SaveData::I()._objs)
        if (m_rsManager->GetObjByIndex(o.id)) m_objs.push_back(SaveData::Obj::CopyOf(o));
}

void CharacterEntity::SetUpOppStock() {
    auto append = [this](const std::vector<SaveData::Obj>& more) {
        m_objs.insert(m_objs.end(), more.begin(), more.end());
    };
    append(m_rsManager->GetNextUnlockObjs(5));
    // The upper bound of an int range is left out, as the index draws below rely on, so this asks
    // for 15 to 19 toys.
    append(m_rsManager->GetUnlockedObjs(Random::Range(15, 20)));
    const int total = SaveData::GetNumberOfObjs(m_objs);
    // Tops a thin stock up towards six toys: a total of 4 asks for 2 more.
    if (total <= 5) append(m_rsManager->GetUnlockedObjs(6 - total));
    // Chosen with the stock, so the thresholds follow the player's level at the time of the deal.
    m_oppBrain = OpponentBrain::ForBrainFactor(GetBrainFactor(), OpponentBrain::CurrentTuning());
}

void CharacterEntity::SetUpVipStock() {
    auto append = [this](const std::vector<SaveData::Obj>& more) {
        m_objs.insert(m_objs.end(), more.begin(), more.end());
    };
    const int v = LevelManager::GetVipIndex();
    bool legendary = false;
    int rare = 0;
    // Later VIP visits bring more rare toys, and now and then a legendary one.
    if (v >= 3) {
        // A 15 percent chance, drawn only from VIP index 3 on.
        legendary = Random::Value() <= 0.15f;
        // Index 3 gives 5 to 7 rare toys, index 4 gives 6 or 7, and from index 5 the clamp holds
        // it at 7.
        rare = Mathf::Clamp(v + Random::Range(0, 3) + 2, 0, 7);
    } else {
        // Early visits bring 2 to 4 rare toys.
        rare = 2 + Random::Range(0, 3);
    }
    append(m_rsManager->GetNextUnlockObjs(6));
    if (legendary) append(m_rsManager->GetRandomObjsByRarity(FidgetObj::Rarity::Legendary, 1));
    if (rare >= 1) append(m_rsManager->GetRandomObjsByRarity(FidgetObj::Rarity::Rare, rare));
    append(m_rsManager->GetBestUnlockedObjs(2));
    const int total = SaveData::GetNumberOfObjs(m_objs);
    // Tops up towards ten toys: a total of 7 asks for 3 more.
    if (total <= 9) append(m_rsManager->GetUnlockedObjs(10 - total));
    m_oppBrain = OpponentBrain::ForVip(OpponentBrain::CurrentTuning());
}

// ---- every frame -----------------------------------------------------------------------------

void CharacterEntity::OnFrame() {
    LevelManager* lm = LevelManager::I();
    // Once the round director forbids moves, neither buttons nor carried toys are driven from
    // here.
    if (!lm || !lm->CanDragBlock()) return;
    if (m_isPlayer)
        HandlePlayer();
    else
        HandleOppPlayer();
}

void CharacterEntity::HandlePlayer() {
    if (m_buttonHandler) {
        // CheckButton remembers its answer for the whole touch; without the reset on release, the
        // next touch would get the old answer.
        if (Input::GetMouseButtonDown(0)) m_buttonHandler->CheckButton();
        if (Input::GetMouseButtonUp(0)) m_buttonHandler->ResetButtonCheck();
    }
    LiveFidget* live = LiveFidget::Of(m_sendingOutObj);
    if (!live) return;
    bool release = false;
    // A special toy travels by itself to m_sendOutScreenPos and OnFakeMouseDrag's answer ends the
    // carry. Any other toy follows the pointer until the button is released.
    if (m_sendingOutObj->IsSpecialFidget()) {
        release = live->OnFakeMouseDrag(m_sendOutScreenPos);
    } else {
        live->OnFakeMouseDrag(Vector3(Input::mousePosition(), 0.0f));
        release = Input::GetMouseButtonUp(0);
    }
    if (live->IsInDesk() && m_tradingDesk) m_tradingDesk->Glow();
    if (release) {
        live->OnMouseUpT();
        m_sendingOutObj.reset();
    }
}

void CharacterEntity::HandleOppPlayer() {
    LiveFidget* live = LiveFidget::Of(m_sendingOutObj);
    if (!live) {
        // No toy is in the air, so an unlock effect still playing has nothing left to follow.
        if (m_newUnlockEffect && m_newUnlockEffect->IsPlaying()) m_newUnlockEffect->Stop(false);
        return;
    }
    if (live->IsInDesk() && m_tradingDesk) m_tradingDesk->OppGlow();
    if (!live->OnFakeMouseDrag(m_sendOutScreenPos)) return;
    live->OnMouseUpT();
    // Read before the Stop below ends the effect, because the drop effect depends on it having
    // been playing.
    const bool unlockPlaying = m_newUnlockEffect && m_newUnlockEffect->IsPlaying();
    if (live->m_isSendOut && unlockPlaying && m_newUnlockDropEffect)
        m_newUnlockDropEffect->Play(Vector3(0.0f), live->transform());
    if (m_newUnlockEffect) m_newUnlockEffect->Stop(false);
    m_sendingOutObj.reset();
}

// ---- placing toys ----------------------------------------------------------------------------

void CharacterEntity::DragFidget(FidgetObj* fidgetPrefab, const Vector3& screenPos) {
    if (!fidgetPrefab || !m_rsManager) return;
    FidgetObj* toy = LiveFidget::Create(*m_rsManager, *fidgetPrefab, m_fidgetHolder,
                                        LevelManager::RayOnPlane(screenPos, LiveFidget::DRAG_Z));
    if (!toy) return;
    toy->transform()->SetLocalScale(Vector3(OBJ_GLOBAL_SCALE));
    LiveFidget* live = LiveFidget::Of(toy);
    // The owner is set before OnMouseDownT, so the toy already has its trader when the pick is
    // decided.
    live->m_owned = this;
    // A refused pick (the round is over, or the touch pressed a button) would leave a toy that
    // nobody carries on the table: it never exists.
    if (!live->OnMouseDownT()) {
        engine().Destroy(toy->gameObject());
        return;
    }
    live->m_mouseDownSP = screenPos;
    m_sendingOutObj = toy;
    // Marks an opponent's toy that the player has not unlocked yet. The effect is stopped first so
    // that it starts afresh on this toy.
    if (!m_isPlayer && !SaveData::IsUnlocked(toy->m_index) && m_newUnlockEffect) {
        m_newUnlockEffect->Stop(true);
        m_newUnlockEffect->Play(Vector3(0.0f), toy->transform());
    }
    const float y0 =
        m_tradingDesk ? m_tradingDesk->GetYCenterScreenPos() : engine().screenHeight() * 0.5f;
    // The default target is the middle of the screen on the desk's centre line. GiveObj replaces
    // it with a drop point once the toy exists; a player's special toy flies here.
    m_sendOutScreenPos = Vector3(engine().screenWidth() / 2.0f, y0, 0.0f);
}

void CharacterEntity::DragFidget(int index) {
    DPResourcesManager* catalogue = Catalogue(m_rsManager);
    if (!catalogue) return;
    // An index the catalogue does not know gives a null template, which the other overload
    // ignores.
    DragFidget(catalogue->GetObjByIndex(index), Vector3(Input::mousePosition(), 0.0f));
}

void CharacterEntity::SetDraggingFidget(FidgetObj* fidgetObj) {
    m_draggingFigdet = fidgetObj;
    if (m_handHandler && fidgetObj) m_handHandler->PickUp(fidgetObj->transform());
}

void CharacterEntity::EndDragFidget(FidgetObj* fidgetObj) {
    if (m_handHandler) m_handHandler->DropDown(fidgetObj);
    m_draggingFigdet.reset();
}

// ---- landing and the brain -------------------------------------------------------------------

void CharacterEntity::OnFidgetObjSentOut(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    // A second report of the same toy is dropped; otherwise its stock would be counted down twice.
    if (std::any_of(m_sentOutObjs.begin(), m_sentOutObjs.end(),
                    [&](const Ref<FidgetObj>& t) { return t.get() == fidgetObj; }))
        return;
    // Stays set for later landings: OnObjSentOut reads it, and TakeBack refuses special toys, so
    // it need not be undone there.
    if (fidgetObj->IsSpecialFidget()) m_haveSpecialObj = true;
    RemoveObj(fidgetObj->m_index);
    m_sentOutObjs.emplace_back(fidgetObj);
    // The earlier choice was made for a smaller offer, so this side has to choose again.
    if (m_buttonHandler) m_buttonHandler->ResetMe();
}

bool CharacterEntity::CanTakeBack(const FidgetObj* fidgetObj) const {
    const LevelManager* lm = LevelManager::I();
    if (!m_isPlayer || !fidgetObj || fidgetObj->IsSpecialFidget() || !lm || !lm->CanDragBlock())
        return false;
    // While the opponent's hand is on its way to a button, its answer to this offer is under
    // way; the offer holds until it lands.
    const HandHandler* hand = m_opp ? m_opp->m_handHandler.get() : nullptr;
    // The hand's target tells what it is doing: a target carrying a ButtonEntity means a press is
    // under way, not a toy being carried.
    if (hand && hand->m_target && hand->m_target->gameObject()->GetComponent<ButtonEntity>())
        return false;
    return std::any_of(m_sentOutObjs.begin(), m_sentOutObjs.end(),
                       [&](const Ref<FidgetObj>& t) { return t.get() == fidgetObj; });
}

// Undoes what OnFidgetObjSentOut did to the stock and the offer.
bool CharacterEntity::TakeBack(FidgetObj* fidgetObj) {
    if (!CanTakeBack(fidgetObj)) return false;
    std::erase_if(m_sentOutObjs, [&](const Ref<FidgetObj>& t) { return t.get() == fidgetObj; });
    const int id = fidgetObj->m_index;
    auto it = std::find_if(m_objs.begin(), m_objs.end(),
                           [id](const SaveData::Obj& o) { return o.id == id; });
    // With copies left in stock the quantity goes from 2 to 3, say. If the last copy had gone out,
    // RemoveObj erased the entry, and perhaps the template, so both are put back.
    if (it != m_objs.end()) {
        ++it->qty;
    } else {
        SaveData::Obj back;
        back.id = id;
        back.qty = 1;
        m_objs.push_back(back);
        FidgetObj* prefab = m_rsManager ? m_rsManager->GetObjByIndex(id) : nullptr;
        if (prefab && std::none_of(m_prefabs.begin(), m_prefabs.end(),
                                   [&](const Ref<FidgetObj>& p) { return p.get() == prefab; }))
            m_prefabs.emplace_back(prefab);
    }
    if (m_buttonHandler) m_buttonHandler->ResetMe();
    // Both choices are cleared, since the opponent's answer was also given to an offer that has
    // now changed.
    if (m_opp && m_opp->m_buttonHandler) m_opp->m_buttonHandler->ResetMe();
    return true;
}

void CharacterEntity::OnObjSentOut(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    if (m_buttonHandler) m_buttonHandler->ResetMe();
    if (m_isPlayer) return;
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    // The toy's own owner counts as the sender; the other trader stands in when the toy names
    // none.
    CharacterEntity* sender = live && live->m_owned ? live->m_owned.get() : m_opp.get();
    // Relies on OnFidgetObjSentOut having run for the toy first, because that sets the flag. The
    // brain is not asked in this case.
    if (sender && sender->m_haveSpecialObj) {
        // After the special toy, the opponent takes whatever the player puts down.
        if (fidgetObj->IsSpecialFidget() && m_emojiHandler) m_emojiHandler->LikeEffect();
        Press(Button::V);
        return;
    }
    HandleOtherRequest(sender);
}

void CharacterEntity::OnOtherRequest(CharacterEntity* characterEntity) {
    // Only the opponent answers requests, and only the player's.
    if (m_isPlayer || !characterEntity || !characterEntity->IsPlayer()) return;
    HandleOtherRequest(characterEntity);
}

void CharacterEntity::HandleOtherRequest(CharacterEntity* requester) {
    // Everything the decision needs is gathered here, so Decide works from a snapshot and takes
    // its chance from the function passed in.
    OpponentBrain::Situation s;
    s.moneyFactor = GetMoneyFactor();
    s.brainFactor = GetBrainFactor();
    s.thresholds = m_oppBrain;
    s.stockEmpty = IsEmpty();
    s.nothingOnDesk = m_sentOutObjs.empty();
    s.vip = m_isVipTrader;
    s.requested = requester ? requester->GetButton() : Button::NONE;
    s.own = GetButton();
    s.canEmote = static_cast<bool>(m_emojiHandler);
    const OpponentBrain::Answer a = OpponentBrain::Decide(s, [] { return Random::Value(); });
    using Act = OpponentBrain::Answer::Act;
    using Emote = OpponentBrain::Answer::Emote;
    if (a.act == Act::Press) Press(a.button);
    if (m_emojiHandler) {
        switch (a.emote) {
            case Emote::More:
                m_emojiHandler->More();
                break;
            case Emote::Angry:
                m_emojiHandler->AngryEffect();
                break;
            case Emote::Cry:
                m_emojiHandler->CryEffect();
                break;
            case Emote::None:
                break;
        }
    }
    // Giving comes last and runs as a routine, so the toy may leave some frames after the emotion
    // is shown.
    if (a.act == Act::Give) OppGiveObj();
}

void CharacterEntity::Press(Button b) {
    if (m_buttonHandler) m_buttonHandler->PressButton(b);
}

void CharacterEntity::OppGiveObj() {
    if (IsEmpty()) return;
    StartRoutine(GiveObj());
}

Routine CharacterEntity::GiveObj() {
    // Counts gives not yet finished, including those still waiting for a toy in the air; each one
    // that runs to its end takes its own count off again.
    ++m_givingCount;
    while (IsDragging()) co_await NextFrame();
    // Checked again because the toy waited for above may have been the last in stock.
    if (!IsEmpty()) {
        int id = GetRandomObjByMoney(GetTempMoneyGet());
        // The VIP trader opens with one of its dearest toys.
        if (m_isVipTrader && m_sentOutObjs.empty() && !m_prefabs.empty()) {
            // Takes the top 35 percent or so of the sorted templates: with 10 of them the index is
            // 6 to 9, with 1 it is 0.
            const int n = static_cast<int>(m_prefabs.size());
            const Ref<FidgetObj>& pick = m_prefabs[static_cast<size_t>(
                Random::Range(static_cast<int>(std::floor(0.65f * n)), n))];
            if (pick) id = pick->m_index;
        }
        DPResourcesManager* catalogue = Catalogue(m_rsManager);
        if (catalogue && m_desk)
            DragFidget(catalogue->GetObjByIndex(id), m_desk->GetRandomScreenPos());
        // DragFidget may have refused the pick or found no toy, and then there is nothing to aim.
        if (m_sendingOutObj) {
            // Drawn in its own statement because C++ does not fix the order in which arguments are
            // evaluated; this keeps the order of random draws the same everywhere.
            const float across = Random::Value();
            m_sendOutScreenPos = DropPoint(across, Random::Range(0.15f, 0.175f));
        }
    }
    --m_givingCount;
}

Vector3 CharacterEntity::DropPoint(float across, float up) const {
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    const float y0 = m_tradingDesk ? m_tradingDesk->GetYCenterScreenPos() : h * 0.5f;
    // The shares are of the screen as the authored shape shows the desk: zoomed with the fitted
    // framing they reach the same spot of the desk on every shape (a tall screen's camera stands
    // farther back). Across, the spread also keeps to the middle of this half of the desk where
    // the screen is wider.
    const LevelManager* lm = LevelManager::I();
    const float zoom = lm && lm->m_cameraView ? lm->m_cameraView->IngameZoom() : 1.0f;
    // At spread 1 the drop band is 0.4 of the screen width. The second term caps it at
    // DROP_SPREAD_OF_HALF of this desk half's width on screen.
    const float spread = std::min(zoom, DROP_SPREAD_OF_HALF * DeskHalfScreenWidth() / (0.4f * w));
    // On a screen 1000 wide with spread 1, across 0 gives 300, 0.5 gives 500 and 1 gives 700.
    const float x = (0.5f + 0.4f * (across - 0.5f) * spread) * w;
    return Vector3(x, y0 + up * h * zoom, 0.0f);
}

float CharacterEntity::DeskHalfScreenWidth() const {
    // Infinity makes the cap in DropPoint drop out, leaving the zoom alone to set the spread.
    if (!m_desk) return std::numeric_limits<float>::infinity();
    // Both edges are projected at the depth toys are carried at, so the width matches where they
    // are seen to move.
    const float y = m_desk->transform()->position().y, z = LiveFidget::DRAG_Z;
    return std::fabs(LevelManager::GetScreenPos(Vector3(m_desk->GetRightMarker(), y, z)).x -
                     LevelManager::GetScreenPos(Vector3(m_desk->GetLeftMarker(), y, z)).x);
}

int CharacterEntity::GetRandomObjByMoney(int m) const {
    // Answers -1 when there is nothing to choose from.
    if (m_objs.empty() || m_prefabs.empty()) return -1;
    // A negative balance means this side has already put down more than the other; it is treated
    // as a small balance of 5.
    if (m < 0) m = 5;
    std::vector<const FidgetObj*> candidates;
    // The allowed gap grows with the balance: 20 admits deltas below 300, the substitute 5 those
    // below 75.
    for (const auto& p : m_prefabs)
        if (p && p->GetDeltaFromMoney(m) < 15 * m) candidates.push_back(p.get());
    if (!candidates.empty())
        return candidates[static_cast<size_t>(
                              Random::Range(0, static_cast<int>(candidates.size())))]
            ->m_index;
    // No template is near enough in price, so any stock entry will do. Each entry has the same
    // chance, whatever its quantity.
    return m_objs[static_cast<size_t>(Random::Range(0, static_cast<int>(m_objs.size())))].id;
}

void CharacterEntity::RemoveObj(int index) {
    auto it = std::find_if(m_objs.begin(), m_objs.end(),
                           [index](const SaveData::Obj& o) { return o.id == index; });
    if (it == m_objs.end()) return;
    // A quantity of 3 becomes 2 and the entry stays; 1 becomes 0 and the entry goes.
    if (--it->qty >= 1) return;
    m_objs.erase(it);
    // The template stays while another entry of the same toy is left, so it can still be given.
    if (std::none_of(m_objs.begin(), m_objs.end(),
                     [index](const SaveData::Obj& o) { return o.id == index; }))
        RemoveObjPrefab(index);
}

void CharacterEntity::RemoveObjPrefab(int index) {
    // Sweeps out empty references along with the toy's template.
    std::erase_if(m_prefabs,
                  [index](const Ref<FidgetObj>& p) { return !p || p->m_index == index; });
}

// ---- end of the round ------------------------------------------------------------------------

void CharacterEntity::OnGameFinish() {
    // The hand lets go of a toy still held before the desk is hidden and the bin starts
    // collecting.
    if (m_draggingFigdet) EndDragFidget(m_draggingFigdet);
    if (m_newUnlockEffect) m_newUnlockEffect->Stop(false);
    if (m_desk) m_desk->gameObject()->SetActive(false);
    if (m_finishBin) m_finishBin->CollectFidgets();
    // Goes through the toys this side put down, not those it is about to receive.
    for (auto& toy : m_sentOutObjs)
        if (LiveFidget* live = LiveFidget::Of(toy)) live->CheckFinalBehavior();
}

void CharacterEntity::CollectFidgets() {
    LevelManager* lm = LevelManager::I();
    // Without a director or level entity the round counts as not cancelled, so the toys change
    // sides.
    const bool canceled = lm && lm->m_lvlEntity && lm->m_lvlEntity->IsCanceled();
    // A cancelled round gives each side its own toys back.
    if (canceled)
        m_collectObjs = m_sentOutObjs;
    else
        m_collectObjs = m_opp ? m_opp->m_sentOutObjs : std::vector<Ref<FidgetObj>>{};
    // The lists were copied above, so m_sentOutObjs still serves the price sums and the other
    // trader's own collecting.
    for (auto& toy : m_collectObjs)
        if (LiveFidget* live = LiveFidget::Of(toy)) live->MoveToBin(canceled);
}

bool CharacterEntity::IsCollectFinished() const {
    for (const auto& toy : m_collectObjs) {
        LiveFidget* live = LiveFidget::Of(toy);
        // An enabled collider is the sign that a toy has finished its move. An empty collection
        // counts as finished, so the answer means something only after CollectFidgets.
        if (live && !live->IsColliderEnabled()) return false;
    }
    return true;
}

void CharacterEntity::DoubleCollects() {
    // Acts on the collected list, so it has no effect before CollectFidgets has filled it.
    for (auto& toy : m_collectObjs)
        if (toy) toy->SetDouble();
}

// ---- measures --------------------------------------------------------------------------------

int CharacterEntity::GetLostPrice() const {
    int sum = 0;
    for (const auto& toy : m_sentOutObjs)
        if (toy) sum += toy->GetPrice();
    return sum;
}

int CharacterEntity::GetTempMoneyGet() const {
    // Positive when the other side has put down more: 50 against 30 of its own gives 20.
    return (m_opp ? m_opp->GetLostPrice() : 0) - GetLostPrice();
}

float CharacterEntity::GetMoneyFactor() const {
    const int mine = GetLostPrice();
    const int other = m_opp ? m_opp->GetLostPrice() : 0;
    // Two empty offers count as even. With nothing of its own against something, 100 stands in for
    // a division by zero; otherwise 30 against 20 gives 1.5.
    if (mine <= 0 && other <= 0) return 1.0f;
    if (mine <= 0) return 100.0f;
    return static_cast<float>(other) / static_cast<float>(mine);
}

float CharacterEntity::GetBrainFactor() {
    // The level divided by 30, kept in range: levels up to 3 give 0.1, level 15 gives 0.5, and 30
    // or more gives 1.
    return Mathf::Clamp(static_cast<float>(UserData::GetLastLevel()) / 3.0f / 10.0f, 0.1f, 1.0f);
}

CharacterEntity::Button CharacterEntity::GetButton() const {
    return m_buttonHandler ? m_buttonHandler->GetCurrButton() : Button::NONE;
}

std::string CharacterEntity::GetNumberOfObjsSentOutString() const {
    // Said in words: "2/10" read as a score or a limit.
    return fmt::format("{} of {} toy{}", m_sentOutObjs.size(), m_numberOfObjs,
                       m_numberOfObjs == 1 ? "" : "s");
}
