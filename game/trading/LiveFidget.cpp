#include "game/trading/LiveFidget.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetFinalBehavior.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/ZevMath.h"

namespace {
// Speeds of the carries: the player's toy follows the pointer, automatic carries go at a share
// of that, a hovering toy and a pushed one are pulled more gently.
constexpr float kFollow = 20.0f;
constexpr float kAutoShare = 0.35f;
constexpr float kHover = 10.0f;
constexpr float kPushMaxSpeed = 7.0f;
constexpr float kBinShare = 0.25f;
// A settling toy is steered this hard toward its clear spot, and gives up after this long.
constexpr float kSettleFollow = 20.0f;
constexpr float kSettleMaxTime = 0.5f;
// A toy shrinks toward its place in the bin at this rate.
constexpr float kBinShrink = 8.0f;

// Where a box's landing area lies on the desk, a margin in from its edges.
Rect AreaOf(const BoxEntity& box, float margin) {
    return Rect::MinMax(box.GetLeftMarker() + margin, box.GetBottomMarker() + margin,
                        box.GetRightMarker() - margin, box.GetTopMarker() - margin);
}

Rect Overlap(const Rect& a, const Rect& b) {
    return Rect::MinMax(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                        std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}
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
    if (auto* mesh = Component::As<MeshCollider>(m_collider.get())) {
        if (mesh->points->empty() && !mesh->sharedMesh.value() && m_meshRenderer)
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
    Zev::ZevAudioManager::Play("ClickObject", 1.0f, 0.0f, false,
                               Zev::ZevAudioManager::PanAt(transform()->position()));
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
                         : static_cast<float>(engine().screenHeight()) * 0.5f;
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
    if (LevelManager::I() && LevelManager::I()->OnFidgetDrop(fidget())) {
        SetSendOut();
        SettleClear();
    } else if (FidgetNode* card = HomeCard()) {
        // Let go off the desk: it goes back where it came from.
        ReturnTo(card);
    }
    Zev::ZevAudioManager::Play("ReleaseObject", 1.0f, 0.0f, false,
                               Zev::ZevAudioManager::PanAt(transform()->position()));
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

FidgetNode* LiveFidget::HomeCard() const {
    const FidgetObj* toy = fidget();
    LevelManager* lm = LevelManager::I();
    if (!toy || toy->IsSpecialFidget() || !m_owned || !m_owned->IsPlayer() || !lm ||
        !lm->m_inventoryList)
        return nullptr;
    FidgetNode* card = lm->m_inventoryList->GetFidgetNode(toy->m_index);
    return card && card->m_icon && card->gameObject()->activeInHierarchy() ? card : nullptr;
}

void LiveFidget::ReturnTo(FidgetNode* card) {
    // In sight all the way, passing through nothing on its way.
    m_returning = true;
    SetColliderEnabled(false);
    if (Rigidbody* rb = GetRgBody()) {
        rb->useGravity = false;
        rb->isKinematic = true;
    }
    StartRoutine(FlyBack(card));
}

Routine LiveFidget::FlyBack(Ref<FidgetNode> card) {
    const Vector3 from = transform()->position();
    const Vector3 scale = transform()->localScale();
    const Engine& e = engine();
    for (float t = 0.0f; t < 1.0f && card;) {
        t = std::min(1.0f, t + Time::deltaTime() / RETURN_TIME);
        // The strip may scroll meanwhile: the toy aims at where its card shows now, kept on the
        // screen when the card has scrolled out of view.
        Vector2 sp = card->m_icon->screenRect().center();
        sp.x = std::clamp(sp.x, 0.0f, static_cast<float>(e.screenWidth()));
        const Vector3 to = GetWPFromSP(Vector3(sp, 0.0f));
        const float s = Zev::Math::SmoothStep(t);
        transform()->SetPosition(from + (to - from) * s);
        transform()->SetLocalScale(scale * (1.0f + (RETURN_SCALE - 1.0f) * s));
        co_await NextFrame();
    }
    if (card) card->OnReturned();
    engine().Destroy(gameObject());
}

Vector2 LiveFidget::HalfFootprint() const {
    Vector3 half(DEFAULT_SIZE_XY * 0.5f, DEFAULT_SIZE_XY * 0.5f, DEFAULT_SIZE_Z * 0.5f);
    if (m_collider) {
        const Collider::Shape s = m_collider->shape();
        switch (s.kind) {
            case Collider::Shape::Kind::Box:
                half = s.size * 0.5f;
                break;
            case Collider::Shape::Kind::Sphere:
                half = Vector3(s.radius);
                break;
            case Collider::Shape::Kind::Capsule:
                half = Vector3(s.radius);
                half[s.direction] = std::max(s.radius, s.height * 0.5f);
                break;
            case Collider::Shape::Kind::ConvexMesh:
                if (s.points && !s.points->empty()) {
                    half = Vector3(0.0f);
                    for (const Vector3& p : *s.points) half = glm::max(half, glm::abs(p));
                }
                break;
        }
    }
    half *=
        glm::abs(m_collider ? m_collider->transform()->lossyScale() : transform()->lossyScale());
    // The box as it is turned, boxed again along the world axes.
    const glm::mat3 r = glm::mat3_cast(transform()->rotation());
    Vector2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        for (int j = 0; j < 3; ++j) out[axis] += std::fabs(r[j][axis]) * half[j];
    return out;
}

Vector2 LiveFidget::FindFreeSpot(Vector2 want, Vector2 half, const std::vector<Rect>& taken,
                                 const Rect& area) {
    auto clear = [&](Vector2 c) {
        for (const Rect& r : taken) {
            const Vector2 d = glm::abs(c - r.center());
            if (d.x < half.x + r.width * 0.5f + SETTLE_GAP &&
                d.y < half.y + r.height * 0.5f + SETTLE_GAP)
                return false;
        }
        return true;
    };
    if (clear(want)) return want;
    // Rings 0.04 apart, sampled about every 0.06 along their length, from +x round.
    constexpr float kRingStep = 0.04f, kArcStep = 0.06f;
    constexpr int kRings = 60;
    for (int ring = 1; ring <= kRings; ++ring) {
        const float radius = kRingStep * static_cast<float>(ring);
        const int n =
            std::max(12, static_cast<int>(std::ceil(2.0f * Mathf::PI * radius / kArcStep)));
        for (int k = 0; k < n; ++k) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
            const Vector2 c = want + radius * Vector2(std::cos(a), std::sin(a));
            if (area.Contains(c) && clear(c)) return c;
        }
    }
    return want;
}

void LiveFidget::SettleClear() {
    LevelManager* lm = LevelManager::I();
    Rigidbody* rb = GetRgBody();
    if (!lm || !lm->m_lvlEntity || !rb) return;
    const FidgetLevel& level = *lm->m_lvlEntity;
    std::vector<Rect> taken;
    for (CharacterEntity* trader : {level.m_player.get(), level.m_oppPlayer.get()}) {
        if (!trader) continue;
        for (const Ref<FidgetObj>& toy : trader->GetSentOutObjs()) {
            const LiveFidget* other = Of(toy);
            if (!other || other == this || other->m_isFinished || other->m_isMouseDown) continue;
            const Vector2 c =
                other->m_settling ? other->m_settleSpot : Vector2(other->transform()->position());
            const Vector2 h = other->HalfFootprint();
            taken.push_back(Rect::MinMax(c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y));
        }
    }
    // The clear spot stays where a landing counts, on the owner's side of the desk.
    const BoxEntity* desk = level.m_tradingDesk ? level.m_tradingDesk->m_boxHandler.get() : nullptr;
    if (!desk) return;
    Rect area = AreaOf(*desk, 0.1f);
    if (m_owned && m_owned->m_desk) area = Overlap(area, AreaOf(*m_owned->m_desk, 0.1f));
    const Vector2 at(rb->position());
    const Vector2 spot = FindFreeSpot(at, HalfFootprint(), taken, area);
    if (glm::length(spot - at) < 1e-4f) return;
    // It glides there above the others, then falls where nothing lies.
    m_settling = true;
    m_settleSpot = spot;
    SetColliderEnabled(false);
    rb->useGravity = false;
    StartRoutine(GlideTo(spot));
}

Routine LiveFidget::GlideTo(Vector2 spot) {
    for (float t = 0.0f; t < kSettleMaxTime; t += Time::deltaTime()) {
        Rigidbody* rb = GetRgBody();
        // A touch or the end of the round takes the toy over.
        if (!rb || m_isFinished || m_isMouseDown) {
            m_settling = false;
            co_return;
        }
        const Vector2 d = spot - Vector2(rb->position());
        if (glm::length(d) <= 0.01f) break;
        rb->velocity = Vector3(d * kSettleFollow, 0.0f);
        co_await NextFrame();
    }
    m_settling = false;
    if (!m_isFinished && !m_isMouseDown) LetGo();
}

bool LiveFidget::IsInDesk() const {
    return LevelManager::I() && LevelManager::I()->IsInsideDesk(fidget());
}

void LiveFidget::SetSendOut() {
    if (m_isSendOut) return;
    if (m_owned) m_owned->OnFidgetObjSentOut(fidget());
    if (LevelManager::I()) LevelManager::I()->OnFidgetSendOut(fidget());
    Zev::ZevAudioManager::PlayRandom("WoodImpact", 3, 1.0f, 0.0f, false,
                                     Zev::ZevAudioManager::PanAt(transform()->position()));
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
    const bool offDesk = FingerOffDesk();
    LetGo();
    if (CharacterEntity* player = PlayerTrader()) player->EndDragFidget(fidget());
    UserData::Haptic(HapticType::LightImpact);
    if (offDesk) TakeBackOrShake();
}

bool LiveFidget::FingerOffDesk() const {
    const LevelManager* lm = LevelManager::I();
    const TradingDesk* desk =
        lm && lm->m_lvlEntity ? lm->m_lvlEntity->m_tradingDesk.get() : nullptr;
    if (!desk || !desk->m_boxHandler) return false;
    // Below the desk's bottom edge is the player's side: the strip the toys came from.
    return GetMouseWorldPos().y < desk->m_boxHandler->GetBottomMarker();
}

void LiveFidget::TakeBackOrShake() {
    FidgetNode* card = HomeCard();
    if (card && m_owned && m_owned->TakeBack(fidget())) {
        if (LevelManager* lm = LevelManager::I()) lm->OnFidgetTakenBack(fidget());
        ReturnTo(card);
        return;
    }
    // Not the player's to take back (the opponent's toy, the special toy): it stays and says so.
    UserData::Haptic(HapticType::Failure);
    StartRoutine(Shake());
}

Routine LiveFidget::Shake() {
    m_shaking = true;
    for (float t = 0.0f; t < SHAKE_TIME; t += Time::deltaTime()) {
        Rigidbody* rb = GetRgBody();
        if (!rb || m_isFinished || m_isMouseDown) break;
        const float wave = std::sin(t * 2.0f * Mathf::PI * SHAKE_HZ) * (1.0f - t / SHAKE_TIME);
        rb->velocity = Vector3(wave * SHAKE_SPEED, rb->velocity.y, rb->velocity.z);
        co_await NextFrame();
    }
    m_shaking = false;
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
    // Each toy has a place of its own in the tray, and shrinks to fit it when the tray is full.
    const FinishBin::Slot slot = bin->GetSlot(fidget());
    Vector3 scale = transform()->localScale();
    if (slot.size > 0.0f) {
        const Vector2 half = HalfFootprint();
        const float need = 2.0f * std::max(half.x, half.y);
        if (need > slot.size) scale *= slot.size / need;
    }
    StartRoutine(FlyToBin(bin, slot.position, scale));
}

Routine LiveFidget::FlyToBin(Ref<FinishBin> bin, Vector3 target, Vector3 targetScale) {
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
            const Vector3 sc = transform()->localScale();
            transform()->SetLocalScale(sc + (targetScale - sc) *
                                                std::min(1.0f, kBinShrink * Time::deltaTime()));
            if (glm::length(target - pos) <= 0.1f) break;
        }
        co_await NextFrame();
    }
    co_await NextFrame();
    // Exactly on its place, so it falls beside its neighbours and never onto one.
    transform()->SetPosition(target);
    if (bin && bin->m_holder) transform()->SetParent(bin->m_holder, true);
    transform()->SetLocalScale(targetScale);
    if (Rigidbody* rb = GetRgBody()) {
        rb->useGravity = true;
        rb->isKinematic = false;
    }
    StopBody();
    SetColliderEnabled(true);
    m_isMouseDown = false;
    UserData::Haptic(HapticType::MediumImpact);
    // Toys land in quick runs: one soft knock per short gap, from the bin's side.
    Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::LAND_SOUND, 1.0f, LAND_GAP,
                                  Zev::ZevAudioManager::PanAt(target));
}
