/*
 * Answers questions about a component through its object, and passes enabling and routine calls on
 * to the engine. Calls that assert an attached object still return a fallback when the assert lets
 * them continue, while transform and the stop calls quietly accept a detached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

Component::~Component() = default;

Transform* Component::transform() const {
    return m_object ? m_object->transform() : nullptr;
}

namespace {
constexpr const char* kNoObject =
    "a component without an object was used: add components with AddComponent";
}  // namespace

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    DW_ASSERT(m_object, kNoObject);
    return m_object ? m_object->name() : none;
}

Engine& Component::engine() const {
    DW_ASSERT(m_object, kNoObject);
    return m_object ? m_object->engine() : Engine::Get();
}

bool Component::CompareTag(const std::string& tag) const {
    DW_ASSERT(m_object, kNoObject);
    return m_object && m_object->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    // Set before any engine call, so code run from there already reads the new state. On an
    // inactive object no Create, Enable or Disable follows from here.
    m_enabled = on;
    if (m_object) m_object->HierarchyChanged();
    if (!m_object || !m_object->activeInHierarchy()) return;
    Engine& e = engine();
    if (on) {
        // A component disabled until now may not have had OnCreate, so its first enabling goes
        // through Create.
        if (!m_created)
            e.Create(this);
        else
            e.Enable(this);
    } else {
        e.Disable(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    DW_ASSERT(m_object, kNoObject);
    if (!m_object) return {};
    // A routine on an inactive object would never be stopped by its deactivation: refuse it.
    if (!m_object->activeInHierarchy()) {
        Debug::LogWarning("Routine couldn't be started because the object '" + name() +
                          "' is inactive");
        return {};
    }
    return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (m_object) engine().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    // Matches on the owner that StartRoutine passed to Start.
    if (m_object) engine().routines().StopAll(this);
}
