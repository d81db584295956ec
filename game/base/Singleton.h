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

/// Base of the process-wide service components: one instance of T, found or made on first
/// use and kept across scene loads. Once an instance of T has been destroyed (at quit), none
/// is made again in that process.
template <class T>
class Singleton : public Component {
public:
    /// The instance, found or made on first use; nullptr once T was destroyed.
    static T* Instance();
    /// Makes sure the instance exists.
    static void Initialize() { (void)Instance(); }
    /// The destruction step: from now on Instance() answers none for T.
    void OnDestroy() override { applicationIsQuitting = true; }

    /// Set once Instance() has found or made the instance.
    static inline bool bInstalled = false;
    /// Free for the derived class (the ad scheduler marks its adapter list filled with it).
    static inline bool bInitializedData = false;
    /// The quit guard.
    static inline bool applicationIsQuitting = false;

protected:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
    // Every new engine is a new process for the singletons: forget what the last one knew.
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        Engine::AddStaticReset([] {
            _instance.reset();
            bInstalled = bInitializedData = applicationIsQuitting = false;
        });
    }
};

template <class T>
T* Singleton<T>::Instance() {
    RegisterReset();
    const std::string type = TypeName();
    if (applicationIsQuitting) {
        Debug::LogWarning("[Singleton] Instance '" + type +
                          "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) {
        bInstalled = true;
        return _instance.get();
    }
    Engine& engine = Engine::Get();
    auto found = engine.FindObjectsOfType<T>();
    if (found.size() > 1) {
        Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        _instance = found.front();
        return _instance.get();
    }
    if (found.empty()) {
        SceneObject* obj = engine.CreateObject(type + "(Singleton)");
        T* made = obj->AddComponent<T>();
        _instance = made;
        engine.scenes().DontDestroyOnLoad(obj);
        Debug::Log("[Singleton] An instance of " + type + " is needed in the scene, so '" + obj->name() +
                   "' was created with DontDestroyOnLoad.");
    } else {
        _instance = found.front();
        Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject()->name());
    }
    bInstalled = true;
    return _instance.get();
}
