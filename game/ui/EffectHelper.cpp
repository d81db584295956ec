/*
 * Drives one effect piece through a per-frame state machine: waiting, started and running, then
 * started but no longer running. While waiting, the piece checks either the effect's clock or a
 * trigger set by another piece; while running, it advances its timers, moves its object, delivers
 * triggers and sounds, then tests its end rule. Pieces reach each other through the MovEffect
 * passed into the update, by name lookup, and leave marks that the target reads in its own update.
 * Stop must run before a piece can play again, because the started flag outlives the run.
 */
#include "game/ui/EffectHelper.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/MovEffect.h"

void EffectHelper::OnCreate() {
    m_effect = GetComponent<ParticleSystem>();
    if (m_effect) m_effect->Stop(true, false);
    HideMarkers();
}

void EffectHelper::HideMarkers() {
    if (m_startMarker) m_startMarker->gameObject()->SetActive(false);
    if (m_endMarker) m_endMarker->gameObject()->SetActive(false);
}

// Run once per piece: the scale is multiplied into the current one, so a factor of 2 on a local
// scale of 1 gives 2, and a second call would give 4. The sound triggers also need this call,
// since they begin with m_startEffect false and SoundPass skips them until it is set.
void EffectHelper::SetUp() {
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale(Vector3(s.x * m_scale.x, s.y * m_scale.y, s.z * m_scale.z));
    m_movementFactor = m_vMovementFactor.x;
    m_movementFactorAcc = m_vMovementFactor.y;
    for (EffectTrigger& t : m_triggers) t.SetUp();
    for (EffectSoundTrigger& t : m_soundTriggers) t.SetUp();
}

void EffectHelper::Stop() {
    m_effect = GetComponent<ParticleSystem>();
    m_started = m_running = m_triggered = m_endTriggered = false;
    m_timer = m_movementTimer = 0.0f;
    m_movementFactor = m_vMovementFactor.x;
    m_movementFactorAcc = m_vMovementFactor.y;
    if (m_effect) m_effect->Stop(true, true);
    for (EffectTrigger& t : m_triggers) t.ResetTrigger();
    for (EffectSoundTrigger& t : m_soundTriggers) t.ResetTrigger();
    HideMarkers();
}

// Invalid falls back to the natural end, so the defaults fly from m_fromPos to m_toPos; m_from =
// ToPos with m_to = FromPos flies the reverse way.
bool EffectHelper::GetPositionFromLoc(Vector3& fromPos, Vector3& toPos) {
    fromPos = toPos = Vector3(0.0f);
    switch (m_from) {
        case loc::ToPos:
            fromPos = m_toPos;
            break;
        case loc::FromPos:
        case loc::Invalid:
            fromPos = m_fromPos;
            break;
    }
    switch (m_to) {
        case loc::FromPos:
            toPos = m_fromPos;
            break;
        case loc::ToPos:
        case loc::Invalid:
            toPos = m_toPos;
            break;
    }
    return true;
}

bool EffectHelper::ParticlesLive() const {
    // A piece without particles (a marker or a mover) plays for as long as it runs.
    if (!m_effect) return m_running;
    return m_effect->IsAlive() || m_effect->isPlaying();
}

void EffectHelper::Begin() {
    gameObject()->SetActive(true);
    if (m_effect) m_effect->Play(true);
    // m_started stays true after the run ends, which keeps the piece from beginning twice in one
    // play.
    m_started = m_running = true;
    m_timer = m_movementTimer = 0.0f;
}

void EffectHelper::Fire(EffectTrigger& trigger, MovEffect& owned) {
    if (EffectHelper* target = owned.GetEffectHelperByName(trigger.m_effectName)) {
        target->m_triggered = true;
        // Zeroed so that the target's m_stateTime wait counts from this moment. A target later in
        // the effect's list sees the mark in the same frame, an earlier one in the next.
        target->m_timer = 0.0f;
        if (trigger.m_inheritMovement) {
            target->m_startMarker = m_startMarker;
            target->m_endMarker = m_endMarker;
        }
    }
    // A copy goes into the list, taken before the mark below is set, so the owner's entry is
    // independent of this record.
    if (trigger.m_effectID >= 0) owned.m_activatedTriggers.push_back(trigger);
    // Marked whether reported or not: a moment fires once, so a target waiting out its
    // m_stateTime is not restarted every frame.
    trigger.m_triggered = true;
    m_triggered = true;
}

void EffectHelper::TriggerPass(MovEffect& owned) {
    for (EffectTrigger& t : m_triggers) {
        if (t.m_triggered || t.m_effectTriggered || !t.m_startEffect) continue;
        const bool due = (t.m_nTriggerType == TRIGGER::Time && t.m_val <= m_timer) ||
                         (t.m_nTriggerType == TRIGGER::Move && t.m_val <= m_movementTimer);
        if (due) Fire(t, owned);
    }
}

void EffectHelper::SoundPass() {
    for (EffectSoundTrigger& s : m_soundTriggers) {
        if (s.m_bSoundTriggered || !s.m_startEffect) continue;
        if ((s.m_nTriggerType == TRIGGER::Time && s.m_val <= m_timer) ||
            (s.m_nTriggerType == TRIGGER::Move && s.m_val <= m_movementTimer))
            s.m_bSoundTriggered = s.OnTrigger();
    }
}

// Runs once per run, after the frame's normal passes, so whatever those already marked is skipped.
// Sounds the piece never reached stay unmarked, unlike the effect triggers handled below.
void EffectHelper::EndPass(MovEffect& owned, float dt) {
    for (EffectSoundTrigger& s : m_soundTriggers) {
        if (s.m_bSoundTriggered) continue;
        if (s.m_nTriggerType == TRIGGER::End ||
            (s.m_nTriggerType == TRIGGER::Time && s.m_startEffect && s.m_val <= m_timer)) {
            s.m_bSoundTriggered = true;
            s.OnEnd();
        }
    }
    for (EffectTrigger& t : m_triggers) {
        if (t.m_triggered || t.m_effectTriggered) continue;
        if (t.m_nTriggerType == TRIGGER::End) {
            t.m_effectTriggered = true;
            if (t.m_startEffect) {
                Fire(t, owned);
            } else if (EffectHelper* target = owned.GetEffectHelperByName(t.m_effectName)) {
                // Only a mark: the target acts on it in its own update, if its end type is
                // Trigger.
                target->m_endTriggered = true;
            }
            continue;
        }
        // Moments the piece did not reach are delivered at its end.
        const float timer = t.m_nTriggerType == TRIGGER::Time ? m_timer : m_movementTimer;
        // With m_endTime 1, a Time trigger at 2 is still unfired here; 2 is at least 1 - dt, so it
        // fires now.
        if (t.m_startEffect && t.m_val >= timer - dt) {
            Fire(t, owned);
            t.m_effectTriggered = true;
        }
    }
}

bool EffectHelper::OnUpdate(MovEffect& owned) {
    const float dt = Time::deltaTime() * m_timeScaler;
    if (!m_started) {
        // The start time is compared with the effect's unscaled clock, while the piece's own
        // timers run on dt scaled by m_timeScaler.
        if (m_startType == START::Time && m_startTime <= owned.m_time) {
            Begin();
        } else if (m_startType == START::Trigger && m_triggered && m_timer >= m_stateTime) {
            m_triggered = false;
            Begin();
        }
    }
    if (!m_running) {
        if (m_triggered) m_timer += dt;
        // A finished piece reports done only when its remaining particles are gone; one that has
        // not started reports false and keeps the effect going.
        return m_started && !ParticlesLive();
    }

    m_timer += dt;
    // Progress uses the speed from before this frame's change. With speed 1, change 2 and dt 0.5,
    // progress is 0.5 after one frame and, at speed 2, 1.5 after the next.
    m_movementTimer += dt * m_movementFactor;
    m_movementFactor += dt * m_movementFactorAcc;

    Vector3 from, to;
    GetPositionFromLoc(from, to);
    // Progress may pass 1 when the piece ends by time or trigger; the clamp then holds it at the
    // end position.
    transform()->SetPosition(glm::mix(from, to, std::clamp(m_movementTimer, 0.0f, 1.0f)));

    // Both passes come before the end test, so a moment reached in the last frame fires here and
    // is already marked when EndPass runs.
    TriggerPass(owned);
    SoundPass();

    bool ended = false;
    if (ParticlesLive()) {
        if (m_endType == END::Move) {
            ended = m_movementTimer >= 1.0f;
        } else if (m_endType == END::Trigger) {
            ended = m_endTriggered;
            m_endTriggered = false;
        } else {
            ended = m_timer >= m_endTime;
        }
        if (ended && m_effect) m_effect->Stop(true, false);
    } else {
        ended = true;  // its particles ran out on their own
    }
    if (ended) {
        m_running = false;
        EndPass(owned, dt);
    }
    // Even the ending frame answers false; completion is reported by a later call, through the
    // branch for pieces that no longer run.
    return false;
}
