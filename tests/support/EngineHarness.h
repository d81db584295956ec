#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

/// A headless engine per test: in-memory preference store, fixed seed, 1/60 s frames, a
/// 1080 x 1920 screen, and input injected as a person would make it.
class EngineHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes the engine again with other options (the old one is torn down first).
    void Restart(EngineOptions options);
    /// Runs n frames of 1/60 s.
    void StepFrames(int n);
    /// Runs frames until pred holds; false when it didn't within maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames);
    /// Presses and releases at a screen point (press in one frame, release in the next).
    void Tap(Vector2 p);
    /// Presses at from, moves to `to` over `frames` frames, and releases there.
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    /// Registers a scene and loads it now.
    Scene* LoadScene(const std::string& name, SceneManager::Builder builder);
    /// The log lines captured since the start of the test contain the text.
    bool Logged(const std::string& text) const;

    Engine& engine() { return *m_engine; }
    static constexpr double kFrame = 1.0 / 60.0;

private:
    std::unique_ptr<Engine> m_engine;
};
