#include "game/trading/HandHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/PBCameraView.h"
#include "game/ui/ZevMath.h"

void HandHandler::OnCreate() {
    PlaceAtRest();
    ShowHolder(false);
}

float HandHandler::RestY() const {
    const LevelManager* lm = LevelManager::I();
    if (!lm || !lm->m_cameraView) return HIDDEN_Y;
    const Vector2 over = lm->m_cameraView->IngameOverreach();
    // The hand retreats along its own -y: up the screen for the opponent's, down for the player's.
    const bool top = (transform()->rotation() * Vector3(0.0f, -1.0f, 0.0f)).y > 0.0f;
    return HIDDEN_Y - std::max(0.0f, top ? over.y : over.x);
}

void HandHandler::PlaceAtRest() {
    Vector3 p = m_holder->localPosition();
    p.y = RestY();
    m_holder->SetLocalPosition(p);
}

void HandHandler::ShowHolder(bool on) {
    m_holder->gameObject()->SetActive(on);
}

void HandHandler::CrossFade(const char* state) {
    m_animator->CrossFade(state, 0.1f);
}

void HandHandler::DestroyTakenToy() {
    if (m_destroyFidget) engine().Destroy(m_destroyFidget->gameObject());
    m_destroyFidget.reset();
}

// The target is set before Follow starts, because that loop ends at once without one. An earlier
// Follow is stopped first: it would see the new target and carry on beside the new loop.
void HandHandler::PickUp(Transform* fidgetTM) {
    ShowHolder(true);
    CrossFade("PICK");
    m_target = fidgetTM;
    DestroyTakenToy();
    if (m_follow) StopRoutine(m_follow);
    m_follow = StartRoutine(Follow());
}

// For an upright hand and a half size of (0.4, 0.3), the edge is 0.3 and the offset (0, -0.8,
// 0.1). Turned half round about z, the hand holds the toy from the other side, at y = +0.8; turned
// a quarter, it measures the toy's x instead.
Vector3 HandHandler::HoldOffset(Vector2 halfFootprint) const {
    const Quaternion turn = m_holder ? m_holder->rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // The toy's extent along the hand's own y, whichever way up the hand is turned.
    const Vector3 up = turn * Vector3(0.0f, 1.0f, 0.0f);
    const float edge = std::fabs(up.x) * halfFootprint.x + std::fabs(up.y) * halfFootprint.y;
    return turn * Vector3(0.0f, -(edge + HOLD_REACH), HOLD_DEPTH);
}

Routine HandHandler::Follow() {
    // The hand stays with the toy for as long as it carries it.
    while (m_target && m_holder) {
        const LiveFidget* live = m_target->gameObject()->GetComponent<LiveFidget>();
        m_holdOffset =
            HoldOffset(live ? live->HalfFootprint() : Vector2(LiveFidget::DEFAULT_SIZE_XY * 0.5f));
        m_holder->SetPosition(m_target->position() + m_holdOffset);
        co_await NextFrame();
    }
}

void HandHandler::DropDown(FidgetObj* fidgetObj) {
    m_target.reset();
    if (m_follow) StopRoutine(m_follow);
    m_follow = {};
    // A toy still waiting to be taken away would otherwise stay on the desk forever.
    DestroyTakenToy();
    LiveFidget* live = LiveFidget::Of(fidgetObj);
    // A landed toy stays, and one flying back to its card goes by itself.
    if (!live || live->m_isSendOut || live->IsReturning()) {
        CrossFade("DROP");
        return;
    }
    m_destroyFidget = fidgetObj;
    // A kinematic body is not moved by gravity, so the toy stays where OnFrame puts it on the way
    // down.
    if (Rigidbody* rb = live->GetRgBody()) rb->isKinematic = true;
    // Only 0.35 - 0.2625 = 0.0875 seconds of the delay are left.
    m_stateTime = 0.2625f;  // the retreat starts sooner
}

void HandHandler::ClickButton(ButtonEntity* buttonEntity) {
    if (m_target || !buttonEntity) return;
    // A hidden hand sets out from its rest, which moves with the screen's shape.
    if (m_holder && !m_holder->gameObject()->activeSelf()) PlaceAtRest();
    ShowHolder(true);
    CrossFade("IDLE");
    m_target = buttonEntity->transform();
    const CharacterEntity* owner = buttonEntity->GetCharacterOwned();
    StartRoutine(Press(buttonEntity, !owner || !owner->IsPlayer()));
}

Routine HandHandler::Press(Ref<ButtonEntity> button, bool waitFrame) {
    if (waitFrame) co_await NextFrame();
    if (!m_holder || !button) {
        m_target.reset();
        co_return;
    }
    const Vector3 start = m_holder->position();
    for (float time = 0.0f; time < 1.0f;) {
        if (!button) break;
        time += 2.5f * Time::deltaTime();
        m_holder->SetPosition(start + (button->transform()->position() - start) *
                                          Zev::Math::SmoothStep(time));
        co_await NextFrame();
    }
    co_await Seconds(0.1);
    m_animator->Play("PRESS");
    co_await Seconds(0.1);
    Transform* pressed = button ? button->transform() : nullptr;
    if (button) button->ClickMyself();
    if (!m_target || m_target.get() == pressed) m_target.reset();
}

void HandHandler::OnFrame() {
    if (m_target || !m_holder->gameObject()->activeSelf()) {
        m_stateTime = 0.0f;
        return;
    }
    // The retreat: the hand sinks out of view, taking a toy that did not land with it.
    m_stateTime += Time::deltaTime();
    Vector3 p = m_holder->localPosition();
    p.y -= Time::deltaTime() * 10.0f * Zev::Math::SmoothStep(m_stateTime - DELAY_TIMER);
    m_holder->SetLocalPosition(p);
    if (m_destroyFidget)
        m_destroyFidget->transform()->SetPosition(m_holder->position() - m_holdOffset);
    if (p.y < RestY()) {
        DestroyTakenToy();
        ShowHolder(false);
        PlaceAtRest();
    }
}
