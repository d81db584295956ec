/*
 * Owns the objects of a scene in one flat list, while parent and child links live in the
 * transforms. Creation appends to the list and then links the transform; lookups scan the list in
 * order. Adoption hands the ownership of a whole subtree to another scene. Slots may be null until
 * compaction, so the scans skip them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    // The engine runs the destroy hooks before a scene goes; here only memory is freed.
    // Children first, so no transform points at a freed parent.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) it->reset();
}

SceneObject* Scene::CreateWith(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
    Transform* raw = t.get();
    auto obj = std::make_unique<SceneObject>(this, std::move(name), std::move(t));
    SceneObject* o = obj.get();
    m_objects.push_back(std::move(obj));
    if (parent) {
        raw->m_parent = parent;
        // Drops any world matrix that was cached while the transform had no parent.
        raw->Moved();
        parent->m_children.push_back(raw);
        o->HierarchyChanged();
        // An object made under a parent of another scene belongs to that scene.
        if (parent->gameObject() && parent->gameObject()->scene() != this)
            parent->gameObject()->scene()->Adopt(o);
    }
    return o;
}

void Scene::Adopt(SceneObject* obj) {
    Scene* from = obj->m_scene;
    if (from == this) return;
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        // Parents are listed before their descendants, so the reverse teardown still frees
        // descendants first. Siblings come out reversed (a parent with A and B gives parent, B,
        // A), but child order lives in the transforms and is unaffected.
        for (size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
    }
    for (SceneObject* o : subtree) {
        auto it = std::find_if(from->m_objects.begin(), from->m_objects.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it == from->m_objects.end()) continue;
        // The two lists differ here, so this push cannot invalidate the iterator erased next. Only
        // the owning pointer moves; the object keeps its address.
        m_objects.push_back(std::move(*it));
        from->m_objects.erase(it);
        o->m_scene = this;
    }
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : m_objects)
        if (o && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

// Counts the roots ahead of the object. One that is not a root here gets the number of roots.
size_t Scene::RootIndex(const SceneObject* obj) const {
    size_t i = 0;
    for (const auto& o : m_objects) {
        if (!o || o->transform()->parent()) continue;
        if (o.get() == obj) return i;
        ++i;
    }
    return i;
}

// Inactive objects are found too; those awaiting destruction are not.
SceneObject* Scene::Find(const std::string& name) const {
    for (const auto& o : m_objects)
        if (o && !o->m_destroyRequested && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Compact() {
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}
