/*
 * Turns registered builder functions into live scenes and owns both the loaded scenes and one
 * persistent scene. Load and unload requests made during a frame are only queued; ProcessPending()
 * drains them, unloads first, and hands each load that is due to Activate(), while LoadNow() goes
 * straight there. The persistent scene is kept outside m_loaded, so a Single load, which empties
 * that list, never removes it. m_active is a plain pointer into m_loaded, so Unload() has to move
 * it whenever the scene it names goes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine), m_persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
    // Activate() never runs for this scene, so the flag it would set is set here.
    m_persistent->m_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    for (auto& [n, b] : m_registry)
        if (n == name) {
            // Replaced in place, so the name keeps its position and with it its build index.
            b = std::move(builder);
            return;
        }
    m_registry.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return std::any_of(m_registry.begin(), m_registry.end(),
                       [&](const auto& e) { return e.first == name; });
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    // A plain load doesn't wait a frame in the "loaded" state.
    if (op) op->m_loaded = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_name = name;
    op->m_mode = mode;
    // An allowed load takes two ProcessPending() passes: the first sets progress to 0.9, the
    // second activates.
    m_pending.push_back(op);
    return op;
}

Scene* SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return Activate(name, mode);
}

void SceneManager::UnloadScene(const std::string& name) {
    // Kept by name and looked up later, so a name that matches no loaded scene by then is skipped.
    m_pendingUnloads.push_back(name);
}

void SceneManager::Reload() {
    if (m_active) LoadScene(m_active->name(), LoadSceneMode::Single);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : m_loaded)
        if (s.get() == scene && scene->isLoaded()) {
            // The pointer is matched against m_loaded before it is used, so null or the persistent
            // scene just gives false, as does a scene still being built.
            m_active = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : m_loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int i) const {
    return i >= 0 && i < sceneCount() ? m_loaded[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_loaded) out.push_back(s.get());
    out.push_back(m_persistent.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = obj;
    while (root->Parent()) root = root->Parent();
    m_persistent->Adopt(root);
}

void SceneManager::Unload(Scene* scene) {
    for (SceneObject* root : scene->GetRootObjects()) m_engine.DestroyNow(root);
    // Runs while the Scene still exists, because its objects hold a plain pointer to it.
    m_engine.RunDestroyQueue();
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(),
                           [scene](const auto& s) { return s.get() == scene; });
    if (it == m_loaded.end()) return;
    const bool wasActive = m_active == scene;
    m_loaded.erase(it);
    // The oldest remaining scene takes over: with A and B loaded and B active, unloading B makes A
    // active.
    if (wasActive) m_active = m_loaded.empty() ? nullptr : m_loaded.front().get();
}

Scene* SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!m_loaded.empty()) Unload(m_loaded.back().get());
    }
    int index = 0;
    Builder* builder = nullptr;
    for (size_t i = 0; i < m_registry.size(); ++i)
        if (m_registry[i].first == name) {
            index = static_cast<int>(i);
            builder = &m_registry[i].second;
        }
    m_loaded.push_back(std::make_unique<Scene>(m_engine, name, index));
    Scene* scene = m_loaded.back().get();
    // Set before the builder runs, so code in it that asks for the active scene gets this one. An
    // additive load takes over only when nothing is active.
    if (mode == LoadSceneMode::Single || !m_active) m_active = scene;
    {
        // The whole scene exists before any of its creation hooks run.
        CreationBatch batch(m_engine);
        if (builder && *builder) (*builder)(*scene);
        // Set inside the batch, so the hooks that run when it ends already see the scene as
        // loaded.
        scene->m_loaded = true;
    }
    return scene;
}

void SceneManager::ProcessPending() {
    // Unloads go first, so unloading and loading the same name in one frame removes the old scene
    // and keeps the new one.
    for (const std::string& name : std::exchange(m_pendingUnloads, {}))
        if (Scene* s = GetSceneByName(name)) Unload(s);
    // Work on a snapshot: activation hooks may queue further loads for a later frame.
    auto pending = std::exchange(m_pending, {});
    std::vector<std::shared_ptr<AsyncOperation>> keep;
    for (auto& op : pending) {
        if (!op->m_loaded) {
            op->m_loaded = true;
            op->m_progress = 0.9f;
            keep.push_back(op);
            continue;
        }
        if (!op->allowSceneActivation) {
            op->m_progress = 0.9f;
            // A held load goes back in the queue without blocking those behind it.
            keep.push_back(op);
            continue;
        }
        Activate(op->m_name, op->m_mode);
        op->m_progress = 1.0f;
        op->m_done = true;
        if (op->completed) op->completed(*op);
    }
    // Requests queued by hooks during this pass line up behind the kept ones; a plain assignment
    // would lose them.
    keep.insert(keep.end(), m_pending.begin(), m_pending.end());
    m_pending = std::move(keep);
}

void SceneManager::UnloadAll() {
    while (!m_loaded.empty()) Unload(m_loaded.back().get());
    for (SceneObject* root : m_persistent->GetRootObjects()) m_engine.DestroyNow(root);
    // Cleared last, so loads queued by hooks during the teardown are dropped too.
    m_pending.clear();
}
