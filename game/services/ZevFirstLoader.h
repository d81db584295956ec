#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AsyncOperation;

namespace Zev {

/// The first scene's loader: reads the sound switches, then loads the loading scene beside it
/// and lets it activate once it is nearly loaded.
class ZevFirstLoader : public Component {
    DW_COMPONENT(ZevFirstLoader, Component)
public:
    /// The scene it loads.
    static constexpr const char* LOADING_SCENE = "LoadingScene_Android";
    /// Activation is allowed on the first check after progress passes this (not at it).
    static constexpr float ACTIVATE_AFTER = 0.85f;

    /// Whether a load at that progress may activate.
    static bool ReadyToActivate(float progress) { return progress > ACTIVATE_AFTER; }

    void OnCreate() override;
    void OnStart() override;

private:
    Routine LoadSequence();
    std::shared_ptr<AsyncOperation> m_async;
};

}  // namespace Zev
