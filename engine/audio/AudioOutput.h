#pragma once

/// The sound seam of the engine: mixes the playing audio sources to a device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Pauses or resumes every sound at once; while paused the sources' playback stands still.
    virtual void SetPaused(bool paused);
    /// Whether every sound is paused.
    virtual bool IsPaused() const { return m_paused; }
    /// Whether anything can hear this output (false for the null one): sound made only for a
    /// listener, such as the music, is skipped where none can.
    virtual bool Audible() const { return true; }
    /// Called once per frame after the frame's logic.
    virtual void Update() = 0;
    /// The clock sources play against: real seconds since start (unscaledNow) less the time
    /// spent paused, so a paused sound resumes where it stopped.
    double PlaybackTime(double unscaledNow) const;

private:
    bool m_paused = false;
    double m_pausedAt = 0.0;     // real time the pause began
    double m_pausedTotal = 0.0;  // real seconds spent paused before that
};

/// Plays nothing but keeps the pause flag and the playback clock: headless runs and tests.
class NullAudioOutput final : public AudioOutput {
public:
    bool Audible() const override { return false; }
    void Update() override {}
};
