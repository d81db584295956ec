#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

class Component;
class SceneObject;
class Scene;
class PrefStore;
class Camera;
class Canvas;
class BaseRaycaster;
class EventSystem;
struct UiDrawList;

/// Everything an engine run needs to start.
struct EngineOptions {
    uint32_t seed = 1;        // the random source's seed
    std::string prefsPath;    // "" keeps the preference store in memory
    std::string dataDir;      // where the app's files live ("" = none)
    std::string stateDir;     // where logs of what happened go, such as analytics ("" = dataDir)
    std::string picturesDir;  // where screenshots the player takes go ("" = dataDir)
    int screenWidth = 1080;   // screen size in pixels (headless runs set it)
    int screenHeight = 1920;
    std::string resourceRoot = Resources::DefaultRoot();
    bool echoInfo = true;  // info lines of the log reach stderr (warnings and errors always do)
};

/// The user-interface lists of one engine, kept by it so that no other engine sees them.
struct EngineUi {
    Ref<EventSystem> eventSystem;            // the enabled event system that handles input
    std::vector<Canvas*> canvases;           // the enabled canvases
    uint64_t canvasEnableCount = 0;          // stamps canvases in the order they were enabled
    std::vector<BaseRaycaster*> raycasters;  // in the order they registered
    std::vector<Ref<Camera>> cameras;        // the enabled cameras, in the order they were enabled
};

/// The engine: owns the scenes, the clock, input, the services and the backends, and runs one
/// frame at a time with a delta passed in. One engine is "current" at a time (the newest one,
/// or the one running a frame); the static shortcuts (Time, Random, Debug, Input, Prefs...)
/// reach it. Engines nest: destroy them newest first, while current.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine (asserts that one exists: make an Engine before using a shortcut).
    static Engine& Get();
    /// Whether an engine is current.
    static bool HasCurrent();

    /// Runs one frame lasting dt real seconds.
    void Step(double dt);
    /// Whether Step draws each frame (on by default). Off, a frame is drawn only when it is read
    /// back before the next one (tests that look at a few frames): the game plays the same.
    void SetDrawing(bool on) { m_drawing = on; }
    /// Whether Step draws its frames.
    bool drawing() const { return m_drawing; }
    /// Sends the pause hooks (the app lost focus: true; regained: false).
    void SendPause(bool paused);
    /// Sends the quit hooks once and asks the app loop to stop.
    void Quit();
    /// Whether quitting was asked for.
    bool quitRequested() const { return m_quitRequested; }

    /// Creates an object in the active scene (the persistent one when none is loaded).
    SceneObject* CreateObject(const std::string& name);
    /// Destroys an object (and everything below it) at the end of the frame.
    void Destroy(SceneObject* obj);
    /// Destroys one component at the end of the frame.
    void Destroy(Component* c);
    /// Destroys an object and its subtree now (scene unloads, shutdown).
    void DestroyNow(SceneObject* root);
    /// The first object with a name in any scene, active or not.
    SceneObject* FindObject(const std::string& name) const;
    /// Every component of type T in the loaded scenes.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The first component of type T in the loaded scenes, or nullptr.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// Opens a creation batch: components added until it closes are created together, after
    /// the whole batch exists (so the fields set after AddComponent are in place).
    void BeginBatch() { ++m_batchDepth; }
    /// Closes a creation batch; the outermost runs the queued creation hooks.
    void EndBatch();

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    RandomSource& random() { return m_random; }
    Logger& log() { return m_log; }
    InputSystem& input() { return m_input; }
    SceneManager& scenes() { return *m_scenes; }
    RoutineScheduler& routines() { return m_routines; }
    Resources& resources() { return m_resources; }
    PrefStore& prefs() { return *m_prefs; }
    PhysicsWorld& physics() { return *m_physics; }
    Renderer& renderer() { return *m_renderer; }
    AudioOutput& audio() { return *m_audio; }
    Platform& platform() { return *m_platform; }
    const EngineOptions& options() const { return m_options; }
    /// This engine's user-interface lists.
    EngineUi& ui() { return m_ui; }
    /// How many live components the OnFrame, OnLateFrame, OnGui and OnInput passes walk.
    std::array<size_t, 4> hookCounts() const;

    /// This engine's T, default-made on first use; it lives until the engine goes.
    template <class T>
    T& Service() {
        return m_services.Get<T>();
    }
    /// This engine's T, or nullptr when none was made or installed.
    template <class T>
    T* TryService() const {
        return m_services.Find<T>();
    }
    /// Installs this engine's T (tests install fakes), replacing the earlier one; null removes
    /// it. Returns the installed value.
    template <class T>
    T* SetService(std::unique_ptr<T> value) {
        return m_services.Set<T>(std::move(value));
    }

    /// Moves on whenever what is active, which object is whose child, the order of children or
    /// the set of enabled components may have changed. Caches of hierarchy state (an object's
    /// activeInHierarchy, a canvas's depths, a button's groups) keep the count they were made
    /// at and are made anew when it moved.
    uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    /// Tells those caches that such a thing changed (a canvas group's switches call it too).
    void HierarchyChanged() { ++m_hierarchyVersion; }

    /// A fresh id, never handed out before by this engine: for what is keyed by identity.
    uint64_t NewObjectId() { return ++m_lastObjectId; }

    /// Replaces the physics backend.
    void SetPhysics(std::unique_ptr<PhysicsWorld> p) { m_physics = std::move(p); }
    /// Replaces the renderer.
    void SetRenderer(std::unique_ptr<Renderer> r) { m_renderer = std::move(r); }
    /// Replaces the audio output; answers the one it replaced (a recording wraps it).
    std::unique_ptr<AudioOutput> SetAudio(std::unique_ptr<AudioOutput> a) {
        std::swap(m_audio, a);
        return a;
    }
    /// Replaces the window platform.
    void SetPlatform(std::unique_ptr<Platform> p) { m_platform = std::move(p); }

    /// Screen width in pixels.
    int screenWidth() const { return m_screenWidth; }
    /// Screen height in pixels.
    int screenHeight() const { return m_screenHeight; }
    /// Sets the screen size (the window reports it; headless runs choose it).
    void SetScreenSize(int w, int h) {
        m_screenWidth = w;
        m_screenHeight = h;
    }
    /// Functions run once after each frame (the app's screenshot and autoplay hooks).
    void AddFrameEndHook(std::function<void()> hook) { m_frameEndHooks.push_back(std::move(hook)); }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    friend class EngineChecks;  // reads the lists below after each frame (DW_VALIDATE)
    // Lifecycle plumbing, called by objects and components.
    void OnAttached(Component* c);
    void Create(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void RunDestroyQueue();
    void DestroyComponentNow(Component* c);
    void Unregister(Component* c);
    void RunStartPhase();
    void RunHookPass(unsigned hook);
    void CompactRegistry();
    static void Compact(std::vector<Component*>& list, size_t Component::*index);

    EngineOptions m_options;
    Engine* m_previous = nullptr;
    Logger m_log;
    Clock m_clock;
    RandomSource m_random;
    InputSystem m_input;
    TouchDispatcher m_touches;
    Resources m_resources;
    RoutineScheduler m_routines{m_clock};
    std::unique_ptr<PrefStore> m_prefs;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AudioOutput> m_audio;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<SceneManager> m_scenes;
    ServiceRegistry m_services;
    EngineUi m_ui;

    std::vector<Component*> m_registry;  // every live component, in creation order
    // The components that declare each per-frame hook, in creation order: a pass walks only those.
    std::vector<Component*> m_inputList, m_frameList, m_lateList, m_guiList;
    bool m_registryDirty = false;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_createQueue;
    int m_batchDepth = 0;
    std::vector<Ref<SceneObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::function<void()>> m_frameEndHooks;
    double m_fixedAccumulator = 0.0;
    uint64_t m_lastObjectId = 0;
    uint64_t m_hierarchyVersion = 1;  // caches start at 0, so they are made on first use
    int m_screenWidth = 1080, m_screenHeight = 1920;
    bool m_quitRequested = false;
    bool m_drawing = true;
    /// Draws the frame with its interface as this engine's (also for a frame drawn later).
    void Draw(const UiDrawList& ui);
    bool m_quitSent = false;
};

/// Groups the creation of objects: their creation hooks run when the batch closes.
class CreationBatch {
public:
    explicit CreationBatch(Engine& e) : m_engine(e) { m_engine.BeginBatch(); }
    ~CreationBatch() { m_engine.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    Engine& m_engine;
};

#include "engine/core/Scene.h"

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : m_scenes->AllScenes())
        for (const auto& o : s->Objects()) {
            if (!o || o->destroyRequested()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->template GetComponents<T>()) out.push_back(t);
        }
    return out;
}
