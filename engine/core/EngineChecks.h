#pragma once
#include <string>
#include <vector>

class Component;
class Engine;
class SceneObject;

/// The engine's bookkeeping invariants, checked after every frame when the build sets
/// DW_VALIDATE (the dev and asan presets): the component registry and the per-frame hook lists
/// hold no destroyed component and nothing twice, every hook list holds only registered
/// components that declare its hook, and the destroy queue is empty with no creation batch left
/// open. Each problem is one line saying what is wrong and what usually causes it.
class EngineChecks {
public:
    /// The lists the checks read, copied out of an engine (tests break a copy on purpose).
    struct State {
        std::vector<Component*> registry, input, frame, late, gui;
        std::vector<SceneObject*> destroyObjects;
        std::vector<Component*> destroyComponents;
        size_t createQueue = 0;
        int batchDepth = 0;
    };

    /// The engine's lists as they are now.
    static State Capture(const Engine& engine);
    /// The problems of a state, none when it is sound.
    static std::vector<std::string> Check(const State& state);
    /// Checks the engine and its physics world; on any problem prints every one and aborts.
    /// The frame step calls it last when DW_VALIDATE is set.
    static void Enforce(const Engine& engine);
};
