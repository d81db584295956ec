#pragma once
#include <memory>

#include "app/AppOptions.h"

class Engine;

/// One run of the game: builds the engine for the options, loads the first scene and runs
/// frames until a stop condition (frames, trades, quit) is met.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    /// Runs to the end; returns the process exit code.
    int Run();
    /// The engine of this run (tests look inside).
    Engine& engine() { return *m_engine; }

private:
    bool Boot();
    AppOptions m_options;
    std::unique_ptr<Engine> m_engine;
};
