#pragma once
#include <string>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SceneObject;
class Transform;
class Engine;

/// Base of everything attached to a scene object. Hooks are virtual and empty by default; a
/// component that doesn't override OnFrame / OnLateFrame / OnGui is dropped from that pass after
/// its first call, so idle components cost nothing per frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to.
    SceneObject* gameObject() const { return m_object; }
    /// The object's transform.
    Transform* transform() const;
    /// The object's name.
    const std::string& name() const;
    /// The engine that runs this component.
    Engine& engine() const;
    /// Whether the component itself is enabled.
    bool enabled() const { return m_enabled; }
    /// Enables or disables the component (OnEnable / OnDisable when its object is active).
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Whether the object has the tag.
    bool CompareTag(const std::string& tag) const;

    /// First component of type T on the same object.
    template <class T> T* GetComponent() const;
    /// First component of type T on this object or below.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    /// First component of type T on this object or above.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    /// All components of type T on this object or below.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component.
    void StopAllRoutines();

    // Lifecycle hooks, in the engine's order.
    /// On creation (after the whole scene or batch it belongs to exists).
    virtual void OnCreate() {}
    /// Each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// Once, before the component's first frame.
    virtual void OnStart() {}
    /// Every frame while enabled and active.
    virtual void OnFrame() { m_hooks &= ~kFrameHook; }
    /// Every frame after all OnFrame calls.
    virtual void OnLateFrame() { m_hooks &= ~kLateHook; }
    /// The immediate-mode pass, before drawing.
    virtual void OnGui() { m_hooks &= ~kGuiHook; }
    /// Each time the component stops being enabled and active.
    virtual void OnDisable() {}
    /// When destroyed (after OnDisable).
    virtual void OnDestroy() {}
    /// When the app loses (true) or regains (false) focus.
    virtual void OnPause(bool /*paused*/) {}
    /// When the app quits.
    virtual void OnQuit() {}
    /// After a physics step in which this object's collider began touching another.
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    /// After a physics step in which that contact ended.
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    /// A touch began on this object's collider.
    virtual void OnTouchDown() {}
    /// That touch moved.
    virtual void OnTouchDrag() {}
    /// That touch ended.
    virtual void OnTouchUp() {}

private:
    friend class SceneObject;
    friend class Engine;
    static constexpr unsigned kFrameHook = 1, kLateHook = 2, kGuiHook = 4;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;   // OnCreate ran
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_started = false;
    bool m_destroyRequested = false;
    unsigned m_hooks = kFrameHook | kLateHook | kGuiHook;
    size_t m_registryIndex = static_cast<size_t>(-1);
};

#include "engine/core/SceneObject.h"

template <class T> T* Component::GetComponent() const { return m_object->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_object->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}
