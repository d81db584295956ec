#pragma once
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EventSystem;
class SceneObject;

/// Answers questions about what the player last clicked, from the event system's selected
/// object. Registers itself as this engine's handler while it lives. Every query answers false
/// (or none) when there is no event system or nothing is selected.
class ZevEventSysHandler : public Component {
    DW_COMPONENT(ZevEventSysHandler, Component)
public:
    /// This engine's registered handler, or nullptr.
    static ZevEventSysHandler* I();

    Ref<EventSystem> m_eventSys;

    /// The event system found at creation, else the engine's current one (so a handler made
    /// before the event system still finds it).
    EventSystem* GetCurrentEventSys() const;
    bool IsClickedOn(const SceneObject* obj) const;
    bool IsClickedOnObjectType(std::type_index type) const;
    bool IsClickedOnObjectName(const std::string& name) const;
    /// The selected object, or nullptr.
    SceneObject* GetClickedObj() const;
    bool IsDoNotClickedAnyObject() const;
    /// Clears the selection.
    void ResetMe();

    void OnCreate() override;
    void OnDestroy() override;
};
