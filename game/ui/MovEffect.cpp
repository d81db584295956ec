/*
 * Runs a group of effect pieces on one clock. Creation gathers and prepares the pieces, Play
 * resets them and sets the delay, and each OnUpdate advances the clock before passing the effect
 * to every piece. The pieces use it to find one another and to queue triggers with an id, which
 * stay queued until the owner removes them or Stop clears them.
 */
#include "game/ui/MovEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/EffectHelper.h"

void MovEffect::OnCreate() {
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
        SceneObject* child = gameObject()->Child(i);
        // When several children share a name, the last one is kept.
        if (child->name() == "StartPos") m_startMarker = child->transform();
        if (child->name() == "EndPos") m_endMarker = child->transform();
        if (child->name() == "LookPos") m_lookAtMarker = child->transform();
    }
    if (m_spellHelpers.empty())
        for (EffectHelper* piece : GetComponentsInChildren<EffectHelper>(true))
            m_spellHelpers.emplace_back(piece);
    for (const auto& piece : m_spellHelpers) {
        if (!piece) continue;
        piece->SetUp();
        // A marker already set on the piece is kept; the shared one only fills a gap.
        if (!piece->m_startMarker) piece->m_startMarker = m_startMarker;
        if (!piece->m_endMarker) piece->m_endMarker = m_endMarker;
        if (!piece->m_lookAtMarker) piece->m_lookAtMarker = m_lookAtMarker;
        // The markers are guides for whoever lays the effect out; pieces may have been created
        // before they had them, so hide them here too.
        piece->HideMarkers();
    }
    TEST = false;
}

void MovEffect::OnStart() {
    if (TEST) Play(0.0f);
}

void MovEffect::Play(float delayTimer) {
    // Must come first: Stop marks the effect finished and deactivates its object, and the lines
    // below undo both.
    Stop();
    m_bTriggered = m_paused = m_bFinished = false;
    m_time = 0.0f;
    m_fDelayTime = delayTimer;
    gameObject()->SetActive(true);
}

void MovEffect::Stop() {
    m_bTriggered = m_paused = false;
    m_bFinished = true;
    m_activatedTriggers.clear();
    for (const auto& piece : m_spellHelpers)
        if (piece) piece->Stop();
    gameObject()->SetActive(false);
}

bool MovEffect::OnUpdate() {
    if (m_bFinished || m_paused) return true;
    const float dt = Time::deltaTime();
    // The frame that uses up the delay plays nothing, and its remainder is dropped: with a delay
    // of 0.05 and frames of 0.03, two frames wait and the third starts the clock at 0.03.
    if (m_fDelayTime > 0.0f) {
        m_fDelayTime -= dt;
        return false;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    m_time += dt;
    bool allDone = true;
    // No early exit: each piece must get its frame even after another has said it is still busy.
    for (const auto& piece : m_spellHelpers)
        if (piece && !piece->OnUpdate(*this)) allDone = false;
    // This call still answers false; the next one answers true. An effect with no pieces finishes
    // in its first frame past the delay.
    if (allDone) m_bFinished = true;
    return false;
}

bool MovEffect::IsTriggerActivated(int nIndex, bool bRemove) {
    for (auto it = m_activatedTriggers.begin(); it != m_activatedTriggers.end(); ++it)
        if (it->m_effectID == nIndex) {
            // Erasing invalidates the iterator, so the loop has to be left at once.
            if (bRemove) m_activatedTriggers.erase(it);
            return true;
        }
    return false;
}

EffectHelper* MovEffect::GetEffectHelperByName(const std::string& sName) const {
    for (const auto& piece : m_spellHelpers)
        if (piece && piece->m_name == sName) return piece.get();
    return nullptr;
}

EffectHelper* MovEffect::GetEffectHelperByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_spellHelpers.size())) return nullptr;
    return m_spellHelpers[static_cast<size_t>(nIndex)].get();
}

const std::string& MovEffect::Name() const {
    return gameObject()->name();
}

void MovEffect::HideTestNodes() {
    for (const auto& piece : m_spellHelpers)
        if (piece) piece->HideMarkers();
}

// The pieces read these positions every running frame, so a call in mid-flight redirects them
// without resetting their progress.
void MovEffect::SetFromToPos(const Vector3& fromPos, const Vector3& toPos) {
    for (const auto& piece : m_spellHelpers)
        if (piece) piece->SetFromToPos(fromPos, toPos);
}

void MovEffect::SetFromPos(const Vector3& pos) {
    for (const auto& piece : m_spellHelpers)
        if (piece) piece->SetFromPos(pos);
}

void MovEffect::SetToPos(const Vector3& pos) {
    for (const auto& piece : m_spellHelpers)
        if (piece) piece->SetToPos(pos);
}

void MovEffect::Unload(MovEffect& effect) {
    // Drops this effect's share only; the asset lives on while another shared pointer holds it.
    effect.m_loadedAsset.reset();
}
