/*
 * Gives each test its own engine and drives it by hand in fixed frames. Time passes just when a
 * helper steps, so input is injected first and takes effect in the frames run after it.
 */
#include "support/EngineHarness.h"

#include "engine/core/Scene.h"

void EngineHarness::SetUp() {
    Restart(EngineOptions{});
}

void EngineHarness::TearDown() {
    m_engine.reset();
}

void EngineHarness::Restart(EngineOptions options) {
    // The old engine goes before the new one is built; plain assignment would have both alive for
    // a moment.
    m_engine.reset();
    if (options.prefsPath.empty()) options.prefsPath = ":memory:";
    m_engine = std::make_unique<Engine>(options);
    m_engine->log().SetCapture(true);
    m_engine->log().SetEcho(false);
}

void EngineHarness::StepFrames(int n) {
    for (int i = 0; i < n; ++i) m_engine->Step(kFrame);
}

bool EngineHarness::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no frames.
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        m_engine->Step(kFrame);
    }
    return pred();
}

void EngineHarness::Tap(Vector2 p) {
    m_engine->input().InjectPointerDown(p);
    m_engine->input().InjectPointerUp(p);
    StepFrames(2);
}

void EngineHarness::Drag(Vector2 from, Vector2 to, int frames) {
    m_engine->input().InjectPointerDown(from);
    StepFrames(1);
    // The last move lands exactly on the end point; with 10 frames each covers a tenth of the way.
    for (int i = 1; i <= frames; ++i) {
        m_engine->input().InjectPointerMove(from + (to - from) * (static_cast<float>(i) / frames));
        StepFrames(1);
    }
    m_engine->input().InjectPointerUp(to);
    StepFrames(1);
}

Scene* EngineHarness::LoadScene(const std::string& name, SceneManager::Builder builder) {
    m_engine->scenes().Register(name, std::move(builder));
    return m_engine->scenes().LoadNow(name);
}

bool EngineHarness::Logged(const std::string& text) const {
    return m_engine->log().Contains(text);
}
