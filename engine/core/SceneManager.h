#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class Scene;
class SceneObject;

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    /// 0 at the request, 0.9 once loaded while activation is held, 1 once activated.
    float progress() const { return m_progress; }
    /// Whether the scene is active.
    bool isDone() const { return m_done; }
    /// Whether the scene may activate as soon as it is loaded (true by default).
    bool allowSceneActivation = true;
    /// Called once the scene is activated.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    std::string m_name;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_loaded = false;
};

/// Scenes are registered builder functions by name; loads happen at the end of a frame.
class SceneManager {
public:
    /// Builds the objects of a scene.
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Registers a scene by name (its build index is the registration order).
    void Register(const std::string& name, Builder builder);
    /// Whether a scene of that name is registered.
    bool IsRegistered(const std::string& name) const;
    /// Loads a scene at the end of this frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene over some frames; progress stops at 0.9 while activation is held.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene right now (start-up and tests, outside the frame loop).
    Scene* LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene at the end of this frame.
    void UnloadScene(const std::string& name);
    /// Loads the active scene again.
    void Reload();

    /// The scene new objects go into.
    Scene* GetActiveScene() const { return m_active; }
    /// Makes a loaded scene the active one.
    bool SetActiveScene(Scene* scene);
    /// A loaded scene by name, or nullptr.
    Scene* GetSceneByName(const std::string& name) const;
    /// Number of loaded scenes (the persistent scene not counted).
    int sceneCount() const { return static_cast<int>(m_loaded.size()); }
    /// The i-th loaded scene.
    Scene* GetSceneAt(int i) const;
    /// The scene of objects that survive every load.
    Scene& persistent() const { return *m_persistent; }
    /// Every scene objects can live in: the loaded ones, then the persistent one.
    std::vector<Scene*> AllScenes() const;
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(SceneObject* obj);

    /// Runs queued loads and activations (the engine calls this at the end of each frame).
    void ProcessPending();
    /// Destroys every scene, the persistent one too (engine shutdown).
    void UnloadAll();

private:
    Scene* Activate(const std::string& name, LoadSceneMode mode);
    void Unload(Scene* scene);

    Engine& m_engine;
    std::vector<std::pair<std::string, Builder>> m_registry;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> m_pending;
    std::vector<std::string> m_pendingUnloads;
};
