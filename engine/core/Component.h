#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SceneObject;
class Transform;
class Engine;

/// Base of everything attached to a scene object. Hooks are virtual and empty by default. A
/// component takes part in the OnInput / OnFrame / OnLateFrame / OnGui passes only when its class
/// (or a base between it and Component) declares that hook: AddComponent decides it from the type,
/// so idle components cost nothing per frame, and calling the base hook changes nothing.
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
    template <class T>
    T* GetComponent() const;
    /// First component of type T on this object or below.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// First component of type T on this object or above.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// All components of type T on this object or below.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// The component as a T, or nullptr: a compare when it was added as a T, and no cast at all
    /// when T is final (nothing else can be one); a cast only for bases and interfaces.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (c->m_type == TypeKey<T>()) return static_cast<T*>(c);
            if constexpr (std::is_final_v<T>)
                if (c->m_type) return nullptr;
        }
        return dynamic_cast<T*>(c);
    }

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
    /// Every frame while enabled and active, before any OnFrame: the input phase, where input is
    /// turned into events (the event system), so every frame step sees this frame's events
    /// whatever order the components were made in.
    virtual void OnInput() {}
    /// Every frame while enabled and active.
    virtual void OnFrame() {}
    /// Every frame after all OnFrame calls.
    virtual void OnLateFrame() {}
    /// The immediate-mode pass, before drawing.
    virtual void OnGui() {}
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
    friend class EngineChecks;
    static constexpr unsigned kFrameHook = 1, kLateHook = 2, kGuiHook = 4, kInputHook = 8;
    // The per-frame hooks T declares itself (a member of Component's type means inherited as is).
    template <class T>
    static constexpr unsigned HooksOf() {
        static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::OnFrame), Hook> ? 0u : kFrameHook) |
               (std::is_same_v<decltype(&T::OnLateFrame), Hook> ? 0u : kLateHook) |
               (std::is_same_v<decltype(&T::OnGui), Hook> ? 0u : kGuiHook) |
               (std::is_same_v<decltype(&T::OnInput), Hook> ? 0u : kInputHook);
    }

    // One address per component class: As compares it before it casts.
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    SceneObject* m_object = nullptr;
    const void* m_type = nullptr;  // the class AddComponent made (null for the transform)
    bool m_enabled = true;
    bool m_created = false;        // OnCreate ran
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_started = false;
    bool m_startQueued = false;  // in the engine's start queue
    bool m_destroyRequested = false;
    unsigned m_hooks = 0;  // the per-frame passes it takes part in, set when attached
    size_t m_registryIndex = static_cast<size_t>(-1);
    size_t m_frameIndex = static_cast<size_t>(-1), m_lateIndex = static_cast<size_t>(-1),
           m_guiIndex = static_cast<size_t>(-1),
           m_inputIndex = static_cast<size_t>(-1);  // places in the engine's hook lists
};

#include "engine/core/SceneObject.h"

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_object->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}
