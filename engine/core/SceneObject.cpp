#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

SceneObject::SceneObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : m_scene(scene), m_name(std::move(name)) {
    m_transform = transform.get();
    // Transforms take no per-frame hooks.
    Attach(std::move(transform), 0);
}

SceneObject::~SceneObject() {
    // Transforms of children may still point here during a scene teardown: unhook them.
    if (m_transform) {
        if (m_transform->childCount() > 0) HierarchyChanged();
        for (size_t i = 0; i < m_transform->childCount(); ++i) {
            m_transform->GetChild(i)->m_parent = nullptr;
            m_transform->GetChild(i)->Moved();
        }
        m_transform->m_children.clear();
    }
    // Components go in reverse order; the transform last.
    while (!m_components.empty()) m_components.pop_back();
}

Engine& SceneObject::engine() const {
    return m_scene->engine();
}

bool SceneObject::activeInHierarchy() const {
    const uint64_t version = m_scene->engine().hierarchyVersion();
    if (m_activeVersion != version) {
        // The parent's answer is cached too, so a whole tree is worked out once per change.
        const SceneObject* parent = Parent();
        m_activeInHierarchy = m_activeSelf && (!parent || parent->activeInHierarchy());
        m_activeVersion = version;
    }
    return m_activeInHierarchy;
}

void SceneObject::HierarchyChanged() const {
    m_scene->engine().HierarchyChanged();
}

size_t SceneObject::ChildCount() const {
    return m_transform->childCount();
}

SceneObject* SceneObject::Child(size_t i) const {
    return m_transform->GetChild(i)->gameObject();
}

SceneObject* SceneObject::Parent() const {
    Transform* p = m_transform ? m_transform->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component* raw = c.get();
    raw->m_object = this;
    raw->m_type = raw->componentType();
    raw->m_hooks = hooks;
    m_components.push_back(std::move(c));
    HierarchyChanged();
    engine().OnAttached(raw);
}

void SceneObject::SetActive(bool on) {
    if (m_activeSelf == on) return;
    const bool wasActive = activeInHierarchy();
    m_activeSelf = on;
    HierarchyChanged();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

void SceneObject::PropagateActive(bool nowActive) {
    Engine& e = engine();
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (nowActive) {
            if (!c->m_created)
                e.Create(c);
            else if (c->m_enabled)
                e.Enable(c);
        } else {
            e.Disable(c);
            e.routines().StopAll(c);
        }
        // A hook may have toggled this object again; the inner call did the rest.
        if (activeInHierarchy() != nowActive) return;
    }
    for (size_t i = 0; i < ChildCount(); ++i) {
        SceneObject* child = Child(i);
        if (child->m_activeSelf) child->PropagateActive(nowActive);
    }
}
