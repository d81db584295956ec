#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class Component;
class Transform;
class Scene;
class Engine;

/// A named object in a scene: one transform plus the components attached to it.
class SceneObject : public Object {
public:
    /// Made through Scene::CreateObject; the transform becomes the first component.
    SceneObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    ~SceneObject() override;

    /// The object's name.
    const std::string& name() const { return m_name; }
    /// Renames the object.
    void SetName(std::string n) { m_name = std::move(n); }
    /// The object's tag ("Untagged" by default).
    const std::string& tag() const { return m_tag; }
    /// Sets the tag.
    void SetTag(std::string t) { m_tag = std::move(t); }
    /// Whether the object has the tag.
    bool CompareTag(const std::string& t) const { return m_tag == t; }
    /// The object's layer number.
    int layer() const { return m_layer; }
    /// Sets the layer number.
    void SetLayer(int l) { m_layer = l; }
    /// The object's transform.
    Transform* transform() const { return m_transform; }
    /// The scene that holds the object.
    Scene* scene() const { return m_scene; }
    /// The engine that runs the object.
    Engine& engine() const;

    /// Whether the object itself is marked active.
    bool activeSelf() const { return m_activeSelf; }
    /// Active and every parent active. Kept until the engine's hierarchy version moves, so
    /// asking is a compare.
    bool activeInHierarchy() const;
    /// Activates or deactivates the object; the components below it get OnEnable / OnDisable,
    /// and deactivation stops their routines.
    void SetActive(bool on);
    /// Whether destruction was requested (it happens at the end of the frame).
    bool destroyRequested() const { return m_destroyRequested; }

    /// Adds a component; on an active object it is created and enabled at once (or when the
    /// current creation batch ends). The per-frame hooks T declares decide the passes it joins.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    /// First component of type T (including the transform).
    template <class T>
    T* GetComponent() const;
    /// Every component of type T.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First component of type T here or below (depth first, in child order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < ChildCount(); ++i)
            if (T* t = Child(i)->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component of type T here or below.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// First component of type T here or above.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    /// Number of child objects.
    size_t ChildCount() const;
    /// The i-th child object.
    SceneObject* Child(size_t i) const;
    /// The parent object, or nullptr at the root.
    SceneObject* Parent() const;
    /// Every component, the transform first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (size_t i = 0; i < ChildCount(); ++i)
            Child(i)->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    void PropagateActive(bool nowActive);
    // Something that activeInHierarchy, depths or canvas groups depend on changed.
    void HierarchyChanged() const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyRequested = false;
    mutable bool m_activeInHierarchy = true;  // as of m_activeVersion
    mutable uint64_t m_activeVersion = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

#include "engine/core/Component.h"

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
    static_cast<void>(Component::TypeOf<T>());  // T must declare itself: look-ups find it
    T* c = new T(std::forward<A>(args)...);
    c->m_interfaces = &Component::kInterfacesOf<T>;
    Attach(std::unique_ptr<Component>(c), Component::HooksOf<T>());
    return c;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : m_components)
        if (T* t = Component::As<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (T* t = Component::As<T>(c.get())) out.push_back(t);
    return out;
}
