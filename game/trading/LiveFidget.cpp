#include "game/trading/LiveFidget.h"

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"
#include "game/trading/TradingDesk.h"

LiveFidget* LiveFidget::Of(const FidgetObj* fidgetObj) {
    return fidgetObj ? fidgetObj->GetComponent<LiveFidget>() : nullptr;
}

FidgetObj* LiveFidget::Create(const DPResourcesManager& catalogue, const FidgetObj& prefab,
                              Transform* parent, const Vector3& position) {
    FidgetObj* toy = catalogue.CreateToy(prefab, parent);
    if (!toy) return nullptr;
    toy->gameObject()->AddComponent<LiveFidget>();
    toy->transform()->SetPosition(position);
    return toy;
}

FidgetObj* LiveFidget::fidget() const {
    return GetComponent<FidgetObj>();
}

Vector3 LiveFidget::GetWPFromSP(const Vector3& sp) const {
    return LevelManager::RayOnPlane(sp, DRAG_Z);
}

Vector3 LiveFidget::GetMouseWorldPos() const {
    return GetWPFromSP(Vector3(Input::mousePosition(), 0.0f));
}

Vector3 LiveFidget::GetScreenPos() const {
    return LevelManager::GetScreenPos(transform()->position());
}

float LiveFidget::GetTimeSinceMouseDown() const {
    return m_isMouseDown ? Time::time() - m_timeSinceMouseDown : -1.0f;
}

void LiveFidget::StopBody() {
    m_velocity = Vector3(0.0f);
}

bool LiveFidget::OnMouseDownT() {
    LevelManager* lm = LevelManager::I;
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
    m_colliderEnabled = false;
    m_timeSinceMouseDown = Time::time();
    Zev::ZevAudioManager::Play("ClickObject");
    UserData::Haptic(HapticType::LightImpact);
    if (m_owned) m_owned->SetDraggingFidget(fidget());
    return true;
}

bool LiveFidget::OnFakeMouseDrag(const Vector3& screenDesc) {
    if (!m_isMouseDown) return false;
    LevelManager* lm = LevelManager::I;
    const float y0 = lm && lm->m_lvlEntity && lm->m_lvlEntity->m_tradingDesk
                         ? lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos()
                         : Engine::Get().screenHeight() * 0.5f;
    const bool player = m_owned && m_owned->IsPlayer();
    const FidgetObj* toy = fidget();
    Vector3 sp = screenDesc;
    // Each side keeps to its own half of the desk.
    if (player && sp.y > y0) sp.y = y0;
    if (!player && sp.y < y0) sp.y = y0;
    const Vector3 target = GetWPFromSP(sp) + m_mouseOffset;
    const Vector3 pos = transform()->position();
    const bool playerNormal = player && toy && !toy->IsSpecialFidget();
    bool arrived = false;
    if (playerNormal) {
        m_velocity = (target - pos) * 20.0f;
        arrived = glm::length(target - pos) <= 0.125f;
    } else if (Time::time() - m_timeSinceMouseDown > 1.0f) {
        m_velocity = (target - pos) * 20.0f * 0.35f;
        arrived = glm::length(target - pos) <= 0.125f;
    } else {
        // Automatic carries hover at their start for a second first.
        m_velocity = (GetWPFromSP(m_mouseDownSP) + m_mouseOffset - pos) * 10.0f;
    }
    m_useGravity = false;
    m_isKinematic = false;
    return arrived && lm && lm->CanDragBlock();
}

void LiveFidget::OnMouseUpT() {
    if (!m_isMouseDown) return;
    m_isMouseDown = false;
    m_useGravity = true;
    m_isKinematic = false;
    StopBody();
    m_isDirty = true;
    m_colliderEnabled = true;
    if (LevelManager::I && LevelManager::I->OnFidgetDrop(fidget())) SetSendOut();
    Zev::ZevAudioManager::Play("ReleaseObject");
    UserData::Haptic(HapticType::LightImpact);
    if (m_owned) m_owned->EndDragFidget(fidget());
}

bool LiveFidget::IsInDesk() const {
    return LevelManager::I && LevelManager::I->IsInsideDesk(fidget());
}

void LiveFidget::SetSendOut() {
    if (m_isSendOut) return;
    if (m_owned) m_owned->OnFidgetObjSentOut(fidget());
    if (LevelManager::I) LevelManager::I->OnFidgetSendOut(fidget());
    Zev::ZevAudioManager::PlayRandom("WoodImpact", 3);
    UserData::Haptic(HapticType::MediumImpact);
    m_isSendOut = true;
}

void LiveFidget::MoveToBin(bool isDraw) {
    m_isFinished = true;
    StopBody();
    m_colliderEnabled = false;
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
        const float t = Time::time() - m_timeSinceMouseDown;
        const Vector3 pos = transform()->position();
        if (t <= 0.0f) {
            m_isKinematic = true;
        } else if (t <= 1.0f) {
            m_useGravity = false;
            m_velocity = (GetWPFromSP(m_mouseDownSP) - pos) * 10.0f;
            if (glm::length(m_velocity) <= 0.01f) m_isKinematic = true;
        } else {
            m_isKinematic = false;
            m_useGravity = false;
            m_velocity = (target - pos) * 20.0f * 0.25f;
            if (glm::length(target - pos) <= 0.1f) break;
        }
        co_await NextFrame();
    }
    co_await NextFrame();
    if (bin && bin->m_holder) transform()->SetParent(bin->m_holder, true);
    m_useGravity = true;
    m_isKinematic = false;
    StopBody();
    m_colliderEnabled = true;
    m_isMouseDown = false;
    UserData::Haptic(HapticType::MediumImpact);
}

void LiveFidget::CheckFinalBehavior() {
    // A toy's end-of-round animation comes with the toy models.
}

void LiveFidget::OnFrame() {
    if (m_isKinematic) return;
    transform()->SetPosition(transform()->position() + m_velocity * Time::deltaTime());
}
