#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SceneObject;
class Transform;
class Engine;

/// The run-time identity of a component class: a name and the identity of the class it
/// derives from, up to Component. Each component class has exactly one, a constant.
struct ComponentType {
    const ComponentType* base;
    const char* name;
    /// Whether a component of this class is also a t (this class or one above it).
    constexpr bool IsA(const ComponentType* t) const {
        for (const ComponentType* c = this; c; c = c->base)
            if (c == t) return true;
        return false;
    }
};

/// The mark of an interface that is no component (engine/ui's event handlers), one bit each:
/// AddComponent notes which a component's class has, so delivering to an interface needs no
/// cast. A class with two interfaces of one bit does not compile.
template <unsigned Bit>
class ComponentInterface {
public:
    static constexpr unsigned kInterfaceBit = Bit;

protected:
    ComponentInterface() = default;
    ~ComponentInterface() = default;
};

/// Declares a component class to the engine; the first line of every component's class body:
///     class Button : public Component, public IPointerDownHandler {
///         DW_COMPONENT(Button, Component)
///     public: ...
/// It gives the class its ComponentType (so GetComponent<T> and Component::As<T> compare
/// identities instead of casting) and leaves the body private, as a class body starts.
#define DW_COMPONENT(Self, Base)                                                              \
public:                                                                                       \
    using ComponentSelf = Self;                                                               \
    static constexpr ComponentType kComponentType{&Base::kComponentType, #Self};              \
    const ComponentType* componentType() const override {                                     \
        static_assert(std::is_base_of_v<Base, Self> && !std::is_same_v<Base, Self>,           \
                      "DW_COMPONENT(Self, Base): Base must be the class Self derives from");  \
        static_assert(std::is_same_v<Base::ComponentSelf, Base>,                              \
                      "DW_COMPONENT(Self, Base): Base must declare itself with DW_COMPONENT " \
                      "too");                                                                 \
        return &kComponentType;                                                               \
    }                                                                                         \
                                                                                              \
private:

/// Base of everything attached to a scene object. Hooks are virtual and empty by default. A
/// component takes part in the OnInput / OnFrame / OnLateFrame / OnGui passes only when its class
/// (or a base between it and Component) declares that hook: AddComponent decides it from the type,
/// so idle components cost nothing per frame, and calling the base hook changes nothing.
class Component : public Object {
public:
    using ComponentSelf = Component;
    static constexpr ComponentType kComponentType{nullptr, "Component"};

    Component() = default;
    ~Component() override;

    /// The class this component was made as (see DW_COMPONENT).
    virtual const ComponentType* componentType() const { return &kComponentType; }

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

    /// The component as a T, or nullptr: a walk up the identities of its class's bases (a
    /// single compare when T is final). A cast only for an interface that is no component.
    template <class T>
    static T* As(Component* c) {
        if (!c) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            const ComponentType* want = TypeOf<T>();
            if constexpr (std::is_final_v<T>)
                return c->m_type == want ? static_cast<T*>(c) : nullptr;
            else
                return c->m_type->IsA(want) ? static_cast<T*>(c) : nullptr;
        } else if constexpr (requires { T::kInterfaceBit; }) {
            constexpr unsigned bit = T::kInterfaceBit;
            if (!c->m_interfaces || !(c->m_interfaces->mask & 1u << bit)) return nullptr;
            return static_cast<T*>(
                static_cast<ComponentInterface<bit>*>(c->m_interfaces->to[bit](c)));
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    static const T* As(const Component* c) {
        return As<T>(const_cast<Component*>(c));
    }
    /// The identity of component class T; T must declare itself.
    template <class T>
    static constexpr const ComponentType* TypeOf() {
        static_assert(std::is_same_v<typename T::ComponentSelf, T>,
                      "this component class does not declare itself: put DW_COMPONENT(ThatClass, "
                      "ItsBase) as the first line of its class body");
        return &T::kComponentType;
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
    /// Whether its class has either contact hook of its own: the others need not hear of one.
    bool ListensToContacts() const { return (m_hooks & kContactHook) != 0; }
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
    static constexpr unsigned kFrameHook = 1, kLateHook = 2, kGuiHook = 4, kContactHook = 8,
                              kInputHook = 16;
    // The per-frame hooks T declares itself (a member of Component's type means inherited as is).
    template <class T>
    static constexpr unsigned HooksOf() {
        static_assert(std::is_base_of_v<Component, T>, "a component derives from Component");
        using Hook = void (Component::*)();
        using ContactHook = void (Component::*)(const Collision&);
        return (std::is_same_v<decltype(&T::OnFrame), Hook> ? 0u : kFrameHook) |
               (std::is_same_v<decltype(&T::OnLateFrame), Hook> ? 0u : kLateHook) |
               (std::is_same_v<decltype(&T::OnGui), Hook> ? 0u : kGuiHook) |
               (std::is_same_v<decltype(&T::OnCollisionEnter), ContactHook> &&
                        std::is_same_v<decltype(&T::OnCollisionExit), ContactHook>
                    ? 0u
                    : kContactHook) |
               (std::is_same_v<decltype(&T::OnInput), Hook> ? 0u : kInputHook);
    }

    static constexpr unsigned kInterfaceBits = 8;
    // The interfaces a class has, and for each a way from the Component to it.
    struct Interfaces {
        unsigned mask;
        void* (*to[kInterfaceBits])(Component*);
    };
    template <class T, unsigned Bit>
    static void* ToInterface(Component* c) {
        if constexpr (std::is_base_of_v<ComponentInterface<Bit>, T>)
            return static_cast<ComponentInterface<Bit>*>(static_cast<T*>(c));
        else
            return nullptr;
    }
    template <class T, unsigned... Bit>
    static constexpr Interfaces MakeInterfaces(std::integer_sequence<unsigned, Bit...>) {
        return {((std::is_base_of_v<ComponentInterface<Bit>, T> ? 1u << Bit : 0u) | ...),
                {&ToInterface<T, Bit>...}};
    }
    template <class T>
    static constexpr Interfaces kInterfacesOf =
        MakeInterfaces<T>(std::make_integer_sequence<unsigned, kInterfaceBits>{});

    SceneObject* m_object = nullptr;
    const Interfaces* m_interfaces = nullptr;       // set when attached
    const ComponentType* m_type = &kComponentType;  // componentType(), kept when attached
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
