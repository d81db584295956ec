#include "game/trading/LiveFidget.h"

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetFinalBehavior.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"
#include "game/trading/TradingDesk.h"

namespace {
// Speeds of the carries: the player's toy follows the pointer, automatic carries go at a share
// of that, a hovering toy and a pushed one are pulled more gently.
constexpr float kFollow = 20.0f;
constexpr float kAutoShare = 0.35f;
constexpr float kHover = 10.0f;
constexpr float kPushMaxSpeed = 7.0f;
constexpr float kBinShare = 0.25f;
}  // namespace

LiveFidget* LiveFidget::Of(const FidgetObj* fidgetObj) {
    return fidgetObj ? fidgetObj->GetComponent<LiveFidget>() : nullptr;
}

FidgetObj* LiveFidget::Create(const DPResourcesManager& catalogue, const FidgetObj& prefab,
                              Transform* parent, const Vector3& position) {
    FidgetObj* toy = catalogue.CreateToy(prefab, parent);
    if (!toy) return nullptr;
    toy->transform()->SetPosition(position);
    toy->gameObject()->AddComponent<LiveFidget>();
    return toy;
}

FidgetObj* LiveFidget::fidget() const {
    return GetComponent<FidgetObj>();
}

void LiveFidget::OnCreate() {
    m_orgPos = transform()->localPosition();
    m_orgRot = transform()->localEulerAngles();
    Validate();
}

void LiveFidget::Validate() {
    if (!m_meshRenderer) m_meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    if (!m_collider) m_collider = GetComponentInChildren<Collider>(true);
    if (!m_rgBody) m_rgBody = GetComponentInChildren<Rigidbody>(true);
    // A toy without a body of its own still has to fall and be pushed: give it a plain one.
    if (!m_collider) {
        auto* box = gameObject()->AddComponent<BoxCollider>();
        box->size = Vector3(DEFAULT_SIZE_XY, DEFAULT_SIZE_XY, DEFAULT_SIZE_Z);
        m_collider = box;
    }
    if (!m_rgBody) {
        Rigidbody* rb = gameObject()->AddComponent<Rigidbody>();
        // Toys lie flat on the desk: they may spin about the camera's axis but never tip over.
        rb->constraints =
            RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;
        m_rgBody = rb;
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(m_collider.get())) {
        if (mesh->points.empty() && !mesh->sharedMesh && m_meshRenderer)
            mesh->sharedMesh = m_meshRenderer->mesh;
        mesh->convex = true;
    }
}

Rigidbody* LiveFidget::GetRgBody() {
    if (!m_rgBody) m_rgBody = GetComponentInChildren<Rigidbody>(true);
    return m_rgBody.get();
}

bool LiveFidget::IsColliderEnabled() const {
    return m_collider && m_collider->enabled();
}

void LiveFidget::SetColliderEnabled(bool on) {
    if (m_collider) m_collider->SetEnabled(on);
}

void LiveFidget::StopBody() {
    if (Rigidbody* rb = GetRgBody()) {
        rb->velocity = Vector3(0.0f);
        rb->angularVelocity = Vector3(0.0f);
    }
}

Vector3 LiveFidget::GetWPFromSP(const Vector3& sp) const {
    return LevelManager::RayOnPlane(sp, DRAG_Z);
}

Vector3 LiveFidget::GetMouseWorldPos() const {
    return GetWPFromSP(Vector3(Input::mousePosition(), 0.0f));
}

Vector3 LiveFidget::GetScreenPos() const {
    const Vector3 p = m_rgBody ? m_rgBody->position() : transform()->position();
    return LevelManager::GetScreenPos(p);
}

float LiveFidget::GetTimeSinceMouseDown() const {
    return m_isMouseDown ? Time::time() - m_timeSinceMouseDown : -1.0f;
}

CharacterEntity* LiveFidget::PlayerTrader() const {
    LevelManager* lm = LevelManager::I();
    return lm && lm->m_lvlEntity ? lm->m_lvlEntity->m_player.get() : nullptr;
}

bool LiveFidget::PlayerHitsButton() const {
    CharacterEntity* player = PlayerTrader();
    return player && player->m_buttonHandler && player->m_buttonHandler->CheckButton();
}

// ---- carried by a trader ---------------------------------------------------------------------

bool LiveFidget::OnMouseDownT() {
    LevelManager* lm = LevelManager::I();
    if (m_isSendOut || m_isMouseDown || !lm || !lm->CanDragBlock()) return false;
    // A touch either presses a button or picks a toy, never both.
    if (m_owned && m_owned->IsPlayer() && m_owned->m_buttonHandler &&
        m_owned->m_buttonHandler->CheckButton())
        return false;
    m_orgPos = transform()->localPosition();
    m_zCoord = DRAG_Z;
    m_mouseOffset = Vector3(0.0f);
    m_mouseDownSP = GetScreenPos();
    lm->OnGameStart();
    m_isMouseDown = true;
    StopBody();
    // Carried toys pass through everything until they are let go.
    SetColliderEnabled(false);
    m_timeSinceMouseDown = Time::time();
    Zev::ZevAudioManager::Play("ClickObject");
    UserData::Haptic(HapticType::LightImpact);
    if (m_owned) m_owned->SetDraggingFidget(fidget());
    return true;
}

bool LiveFidget::OnFakeMouseDrag(const Vector3& screenDesc) {
    if (!m_isMouseDown) return false;
    Rigidbody* rb = GetRgBody();
    if (!rb) return false;
    LevelManager* lm = LevelManager::I();
    const float y0 = lm && lm->m_lvlEntity && lm->m_lvlEntity->m_tradingDesk
                         ? lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos()
                         : static_cast<float>(Engine::Get().screenHeight()) * 0.5f;
    const bool player = m_owned && m_owned->IsPlayer();
    const FidgetObj* toy = fidget();
    Vector3 sp = screenDesc;
    // Each side keeps to its own half of the desk.
    if (player && sp.y > y0) sp.y = y0;
    if (!player && sp.y < y0) sp.y = y0;
    const Vector3 target = GetWPFromSP(sp) + m_mouseOffset;
    const Vector3 pos = rb->position();
    const bool playerNormal = player && toy && !toy->IsSpecialFidget();
    bool arrived = false;
    if (playerNormal) {
        rb->velocity = (target - pos) * kFollow;
        arrived = glm::length(target - pos) <= 0.125f;
    } else if (Time::time() - m_timeSinceMouseDown > 1.0f) {
        rb->velocity = (target - pos) * kFollow * kAutoShare;
        arrived = glm::length(target - pos) <= 0.125f;
    } else {
        // Automatic carries hover at their start for a second first.
        rb->velocity = (GetWPFromSP(m_mouseDownSP) + m_mouseOffset - pos) * kHover;
    }
    rb->useGravity = false;
    rb->isKinematic = false;
    return arrived && lm && lm->CanDragBlock();
}

void LiveFidget::OnMouseUpT() {
    if (!m_isMouseDown) return;
    LetGo();
    if (LevelManager::I() && LevelManager::I()->OnFidgetDrop(fidget())) SetSendOut();
    Zev::ZevAudioManager::Play("ReleaseObject");
    UserData::Haptic(HapticType::LightImpact);
    if (m_owned) m_owned->EndDragFidget(fidget());
}

void LiveFidget::LetGo() {
    m_isMouseDown = false;
    if (Rigidbody* rb = GetRgBody()) {
        rb->useGravity = true;
        rb->isKinematic = false;
    }
    StopBody();
    // From here a landing counts: the toy falls under physics and may touch a block.
    m_isDirty = true;
    SetColliderEnabled(true);
}

bool LiveFidget::IsInDesk() const {
    return LevelManager::I() && LevelManager::I()->IsInsideDesk(fidget());
}

void LiveFidget::SetSendOut() {
    if (m_isSendOut) return;
    if (m_owned) m_owned->OnFidgetObjSentOut(fidget());
    if (LevelManager::I()) LevelManager::I()->OnFidgetSendOut(fidget());
    Zev::ZevAudioManager::PlayRandom("WoodImpact", 3);
    UserData::Haptic(HapticType::MediumImpact);
    m_isSendOut = true;
}

void LiveFidget::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || m_isSendOut || !m_isDirty) return;
    if (c.gameObject->tag().find("Block") != std::string::npos) SetSendOut();
}

// ---- pushed by touch once landed -------------------------------------------------------------

void LiveFidget::OnTouchDown() {
    // Only landed toys still on the desk, and only while the round takes picks.
    if (!m_isSendOut || m_isFinished || m_isMouseDown) return;
    LevelManager* lm = LevelManager::I();
    if (!lm || !lm->CanDragBlock()) return;
    if (PlayerHitsButton()) return;
    Rigidbody* rb = GetRgBody();
    if (!rb) return;
    m_orgPos = transform()->localPosition();
    m_zCoord = rb->position().z;
    m_mouseOffset = Vector3(0.0f);
    m_mouseDownSP = Vector3(Input::mousePosition(), 0.0f);
    m_isMouseDown = true;
    m_touchHeld = true;
    StopBody();
    rb->useGravity = false;
    m_timeSinceMouseDown = Time::time();
    // The player's hand does the pushing, whoever's toy it is.
    if (CharacterEntity* player = PlayerTrader()) player->SetDraggingFidget(fidget());
    UserData::Haptic(HapticType::LightImpact);
}

void LiveFidget::OnTouchDrag() {
    if (!m_touchHeld || m_isFinished) return;
    Rigidbody* rb = GetRgBody();
    if (!rb) return;
    Vector3 v = (GetMouseWorldPos() + m_mouseOffset - rb->position()) * kHover;
    const float speed = glm::length(v);
    if (speed > kPushMaxSpeed) v *= kPushMaxSpeed / speed;
    rb->velocity = v;
    rb->isKinematic = false;
}

void LiveFidget::OnTouchUp() {
    if (!m_touchHeld) return;
    m_touchHeld = false;
    // The flight to the bin owns the toy once it has begun.
    if (m_isFinished) return;
    LetGo();
    if (CharacterEntity* player = PlayerTrader()) player->EndDragFidget(fidget());
    UserData::Haptic(HapticType::LightImpact);
}

// ---- the end of the round --------------------------------------------------------------------

void LiveFidget::CheckFinalBehavior() {
    auto* behavior = GetComponentInChildren<FidgetFinalBehavior>(true);
    if (behavior && behavior->m_animator) behavior->m_animator->CrossFade("ACTION", 0.1f);
}

void LiveFidget::SetDouble() {
    if (FidgetObj* toy = fidget()) toy->SetDouble();
}

void LiveFidget::MoveToBin(bool isDraw) {
    m_isFinished = true;
    m_touchHeld = false;
    StopBody();
    if (Rigidbody* rb = GetRgBody()) rb->constraints = RigidbodyConstraints::None;
    SetColliderEnabled(false);
    m_timeSinceMouseDown = Time::time() - 0.5f + 0.35f * Random::Value();
    // In a closed trade the opponent's toys follow the player's a second later.
    if (!isDraw && m_owned && !m_owned->IsPlayer()) m_timeSinceMouseDown += 1.0f;
    m_isMouseDown = true;
    m_mouseDownSP = GetScreenPos();
    CharacterEntity* binOwner = m_owned ? (isDraw ? m_owned.get() : m_owned->GetOpp()) : nullptr;
    FinishBin* bin = binOwner ? binOwner->m_finishBin.get() : nullptr;
    if (!bin) return;
    StartRoutine(FlyToBin(bin, bin->GetRandomPos()));
}

Routine LiveFidget::FlyToBin(Ref<FinishBin> bin, Vector3 target) {
    for (;;) {
        Rigidbody* rb = GetRgBody();
        if (!rb) co_return;
        const float t = Time::time() - m_timeSinceMouseDown;
        const Vector3 pos = rb->position();
        if (t <= 0.0f) {
            rb->isKinematic = true;
        } else if (t <= 1.0f) {
            // It hovers where it lay, lifted to the drag plane, then flies.
            rb->useGravity = false;
            rb->velocity = (GetWPFromSP(m_mouseDownSP) - pos) * kHover;
            if (glm::length(rb->velocity) <= 0.01f) rb->isKinematic = true;
        } else {
            rb->isKinematic = false;
            rb->useGravity = false;
            rb->velocity = (target - pos) * kFollow * kBinShare;
            if (glm::length(target - pos) <= 0.1f) break;
        }
        co_await NextFrame();
    }
    co_await NextFrame();
    if (bin && bin->m_holder) transform()->SetParent(bin->m_holder, true);
    if (Rigidbody* rb = GetRgBody()) {
        rb->useGravity = true;
        rb->isKinematic = false;
    }
    StopBody();
    SetColliderEnabled(true);
    m_isMouseDown = false;
    UserData::Haptic(HapticType::MediumImpact);
}
