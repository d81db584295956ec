#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class Engine;

/// A loaded scene: owns its objects.
class Scene {
public:
    /// A scene named `name` run by `engine`.
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an active object with a transform of type T, under a parent or at the root.
    // The name is moved all the way into the object.
    template <class T = Transform>
    SceneObject* CreateObject(std::string name,  // NOLINT(performance-unnecessary-value-param)
                              Transform* parent = nullptr) {
        static_cast<void>(Component::TypeOf<T>());  // T must declare itself: look-ups find it
        auto t = std::make_unique<T>();
        return CreateWith(std::move(name), std::move(t), parent);
    }
    /// The scene's name.
    const std::string& name() const { return m_name; }
    /// Its index among the registered scenes (-1 for the persistent scene).
    int buildIndex() const { return m_buildIndex; }
    /// The engine that runs it.
    Engine& engine() const { return m_engine; }
    /// Whether its building has finished.
    bool isLoaded() const { return m_loaded; }
    /// Objects without a parent, in order.
    std::vector<SceneObject*> GetRootObjects() const;
    /// Every object, in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return m_objects; }
    /// The first object with that name, or nullptr.
    SceneObject* Find(const std::string& name) const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    friend class SceneObject;
    SceneObject* CreateWith(std::string name, std::unique_ptr<Transform> t, Transform* parent);
    // Moves an object (and its subtree) from another scene into this one.
    void Adopt(SceneObject* obj);
    size_t RootIndex(const SceneObject* obj) const;
    // Removes the objects that were destroyed.
    void Compact();

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
};
