/*
 * Advances scaled and unscaled time from one delta per frame, and forwards the static Time calls
 * to the current engine's clock, so Time holds no state of its own.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

void Clock::BeginFrame(double dt) {
    // A negative delta counts as zero, so neither time runs backwards.
    if (dt < 0) dt = 0;
    ++m_frame;
    m_unscaledDelta = dt;
    // At a time scale of 0.5, a 0.02 s frame adds 0.01 s of game time.
    m_delta = dt * m_timeScale;
    m_unscaledTime += m_unscaledDelta;
    m_time += m_delta;
}

float Time::deltaTime() {
    return Engine::Get().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Get().clock().unscaledDeltaTime();
}
float Time::time() {
    return Engine::Get().clock().time();
}
float Time::unscaledTime() {
    return Engine::Get().clock().unscaledTime();
}
float Time::timeScale() {
    return Engine::Get().clock().timeScale();
}
void Time::SetTimeScale(float s) {
    Engine::Get().clock().SetTimeScale(s);
}
int Time::frameCount() {
    return static_cast<int>(Engine::Get().clock().frameCount());
}
int Time::targetFrameRate() {
    return Engine::Get().clock().targetFrameRate();
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Get().clock().SetTargetFrameRate(fps);
}
float Time::fixedDeltaTime() {
    return Engine::Get().clock().fixedDeltaTime();
}
