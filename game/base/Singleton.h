#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

/// Base of the engine-wide service components: one instance of T per engine, found or made on
/// first use and kept across scene loads. Once an instance of T has been destroyed (at quit),
/// that engine makes none again. The bookkeeping belongs to the current engine, so a new engine
/// starts afresh and never sees another engine's instance.
template <class T>
class Singleton : public Component {
    DW_COMPONENT(Singleton, Component)
public:
    /// The instance, found or made on first use; nullptr once T was destroyed.
    static T* Instance();
    /// The instance when one was made or placed in a scene already, else nullptr; never makes
    /// one (for callers that must not change when a service comes into being).
    static T* Existing();
    /// Makes sure the instance exists.
    static void Initialize() { (void)Instance(); }
    /// The destruction step: from now on Instance() answers none for T in this engine.
    void OnDestroy() override { engine().template Service<State>().applicationIsQuitting = true; }

    /// Set once Instance() has found or made the instance.
    static bool& bInstalled() { return CurrentState().bInstalled; }
    /// Free for the derived class (the ad scheduler marks its adapter list filled with it).
    static bool& bInitializedData() { return CurrentState().bInitializedData; }
    /// The quit guard.
    static bool& applicationIsQuitting() { return CurrentState().applicationIsQuitting; }

protected:
    /// The instance found or made in the current engine.
    static Ref<T>& _instance() { return CurrentState().instance; }
    static inline std::mutex _lock;

private:
    // One engine's bookkeeping for T (a type of its own for each T, so each has its own slot).
    struct State {
        Ref<T> instance;
        bool bInstalled = false;
        bool bInitializedData = false;
        bool applicationIsQuitting = false;
    };
    static State& CurrentState() { return Engine::Get().template Service<State>(); }
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};

template <class T>
T* Singleton<T>::Instance() {
    const std::string type = TypeName();
    State& state = CurrentState();
    if (state.applicationIsQuitting) {
        Debug::LogWarning(
            "[Singleton] Instance '" + type +
            "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (state.instance) {
        state.bInstalled = true;
        return state.instance.get();
    }
    Engine& engine = Engine::Get();
    auto found = engine.FindObjectsOfType<T>();
    if (found.size() > 1) {
        Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the "
            "scene might fix it.");
        state.instance = found.front();
        return state.instance.get();
    }
    if (found.empty()) {
        SceneObject* obj = engine.CreateObject(type + "(Singleton)");
        T* made = obj->AddComponent<T>();
        state.instance = made;
        engine.scenes().DontDestroyOnLoad(obj);
        Debug::Log("[Singleton] An instance of " + type + " is needed in the scene, so '" +
                   obj->name() + "' was created with DontDestroyOnLoad.");
    } else {
        state.instance = found.front();
        Debug::Log("[Singleton] Using instance already created: " +
                   state.instance->gameObject()->name());
    }
    state.bInstalled = true;
    return state.instance.get();
}

template <class T>
T* Singleton<T>::Existing() {
    Engine& engine = Engine::Get();
    State* state = engine.template TryService<State>();
    if (state && state->applicationIsQuitting) return nullptr;
    if (state && state->instance) return state->instance.get();
    return engine.template FindObjectOfType<T>();
}
