#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"

// Pointer event handlers: a component takes an event by deriving from its interface. The event
// system delivers each event to the handlers on the hit object or, failing that, on the
// nearest parent that has one. Each interface has its own bit (ComponentInterface), so finding
// a handler takes no cast.

/// Takes the pointer going down on it.
class IPointerDownHandler : public ComponentInterface<0> {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down.
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// Takes the pointer coming up after it went down on it.
class IPointerUpHandler : public ComponentInterface<1> {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer came up.
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Takes a press and release on the same object.
class IPointerClickHandler : public ComponentInterface<2> {
public:
    virtual ~IPointerClickHandler() = default;
    /// A click.
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Hears that a drag may start (before the threshold is passed).
class IInitializePotentialDragHandler : public ComponentInterface<3> {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// A drag may start.
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
/// Takes the start of a drag.
class IBeginDragHandler : public ComponentInterface<4> {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the threshold.
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Takes the moves of a drag.
class IDragHandler : public ComponentInterface<5> {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved during a drag.
    virtual void OnDrag(PointerEventData& e) = 0;
};
/// Takes the end of a drag.
class IEndDragHandler : public ComponentInterface<6> {
public:
    virtual ~IEndDragHandler() = default;
    /// The pointer came up after a drag.
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

/// Finding and calling handlers.
namespace ExecuteEvents {
/// Whether obj has an enabled component that handles H.
template <class H>
bool CanHandle(const SceneObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    for (const auto& c : obj->Components())
        if (c->enabled() && Component::As<H>(c.get())) return true;
    return false;
}
/// The object itself or its nearest parent that handles H, or nullptr.
template <class H>
SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}
/// Calls f on every enabled handler of H on obj; false when there was none.
template <class H, class F>
bool Execute(SceneObject* obj, F&& f) {
    if (!obj || !obj->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj->Components())
        if (c->enabled() && Component::As<H>(c.get())) targets.emplace_back(c.get());
    // A handler may switch others off or destroy them: skip those that went away.
    for (const Ref<Component>& t : targets)
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) f(*Component::As<H>(c));
    return !targets.empty();
}
/// Executes on the object or its nearest parent that handles H; answers that object.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* obj, F&& f) {
    SceneObject* target = GetEventHandler<H>(obj);
    if (target) Execute<H>(target, f);
    return target;
}
}  // namespace ExecuteEvents
