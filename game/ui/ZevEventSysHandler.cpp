/*
 * Tells callers what is currently selected in the UI. OnCreate registers the handler with its
 * engine, where I() finds it, and looks for an event system. The queries read the selection
 * through GetCurrentEventSys at the moment of the call and keep no copy, so an answer holds only
 * until the selection changes or ResetMe clears it.
 */
#include "game/ui/ZevEventSysHandler.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace {
struct Registered {
    Ref<ZevEventSysHandler> handler;
};
}  // namespace

ZevEventSysHandler* ZevEventSysHandler::I() {
    return Engine::Get().Service<Registered>().handler.get();
}

void ZevEventSysHandler::OnCreate() {
    engine().Service<Registered>().handler = this;
    m_eventSys = GetComponent<EventSystem>();
    // An event system on the handler's own object wins over one found elsewhere.
    if (!m_eventSys) m_eventSys = engine().FindObjectOfType<EventSystem>();
}

void ZevEventSysHandler::OnDestroy() {
    Ref<ZevEventSysHandler>& handler = engine().Service<Registered>().handler;
    // A handler created later may have taken the slot, so only the registered one empties it.
    if (handler.get() == this) handler.reset();
}

EventSystem* ZevEventSysHandler::GetCurrentEventSys() const {
    return m_eventSys ? m_eventSys.get() : engine().ui().eventSystem.get();
}

SceneObject* ZevEventSysHandler::GetClickedObj() const {
    EventSystem* events = GetCurrentEventSys();
    return events ? events->currentSelectedGameObject() : nullptr;
}

bool ZevEventSysHandler::IsClickedOn(const SceneObject* obj) const {
    const SceneObject* selected = GetClickedObj();
    // Without the first test, a null obj would match an empty selection.
    return selected && selected == obj;
}

bool ZevEventSysHandler::IsClickedOnObjectType(std::type_index type) const {
    const SceneObject* selected = GetClickedObj();
    return selected && std::type_index(typeid(*selected)) == type;
}

bool ZevEventSysHandler::IsClickedOnObjectName(const std::string& name) const {
    const SceneObject* selected = GetClickedObj();
    return selected && selected->name() == name;
}

// Without an event system nobody can tell, so this answers false like every other query.
bool ZevEventSysHandler::IsDoNotClickedAnyObject() const {
    EventSystem* events = GetCurrentEventSys();
    return events && !events->currentSelectedGameObject();
}

void ZevEventSysHandler::ResetMe() {
    if (EventSystem* events = GetCurrentEventSys()) events->SetSelectedGameObject(nullptr);
}
