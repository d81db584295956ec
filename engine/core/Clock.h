#pragma once
#include <cstdint>

/// The engine's frame clock: frame count, scaled and unscaled time. Time only moves when a
/// frame is stepped with an explicit delta; nothing here reads a wall clock.
class Clock {
public:
    /// Starts a new frame that lasts dt real seconds.
    void BeginFrame(double dt);

    /// Scaled seconds of this frame.
    float deltaTime() const { return static_cast<float>(m_delta); }
    /// Real seconds of this frame.
    float unscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    /// Scaled seconds since start.
    float time() const { return static_cast<float>(m_time); }
    /// Real seconds since start.
    float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
    /// Scaled seconds since start, full precision.
    double timeD() const { return m_time; }
    /// Real seconds since start, full precision.
    double unscaledTimeD() const { return m_unscaledTime; }
    /// Factor from real to game time.
    float timeScale() const { return m_timeScale; }
    /// Sets the factor from real to game time (0 freezes game time).
    void SetTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }
    /// Frames begun since start (the first frame is 1).
    uint64_t frameCount() const { return m_frame; }
    /// The frame rate the app aims for (-1: as fast as possible).
    int targetFrameRate() const { return m_targetFrameRate; }
    /// Sets the frame rate the app aims for.
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    /// Seconds of one physics step.
    float fixedDeltaTime() const { return m_fixedDelta; }
    /// Sets the seconds of one physics step.
    void SetFixedDeltaTime(float s) { m_fixedDelta = s > 0 ? s : m_fixedDelta; }

private:
    double m_delta = 0, m_unscaledDelta = 0, m_time = 0, m_unscaledTime = 0;
    float m_timeScale = 1.0f;
    uint64_t m_frame = 0;
    int m_targetFrameRate = 60;
    float m_fixedDelta = 1.0f / 60.0f;
};

/// Static shortcuts to the current engine's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float fixedDeltaTime();
};
