#pragma once
#include <memory>

#include "engine/core/Engine.h"

/// A process-wide service slot that every new engine empties, so each engine (each test, each
/// run) starts like a fresh process. Keep one as a function-local static.
template <class T>
class PerEngine {
public:
    /// The slot; empty until something fills it after the current engine started.
    std::unique_ptr<T>& Get() {
        if (!m_registered) {
            m_registered = true;
            Engine::AddStaticReset([this] { m_value.reset(); });
        }
        return m_value;
    }

private:
    std::unique_ptr<T> m_value;
    bool m_registered = false;
};
