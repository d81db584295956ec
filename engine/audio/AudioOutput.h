#pragma once

/// The sound seam of the engine: mixes the playing audio sources to a device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Pauses or resumes every sound at once.
    virtual void SetPaused(bool paused) = 0;
    /// Whether every sound is paused.
    virtual bool IsPaused() const = 0;
    /// Called once per frame after the frame's logic.
    virtual void Update() = 0;
};

/// Plays nothing but keeps the pause flag: headless runs and tests.
class NullAudioOutput final : public AudioOutput {
public:
    void SetPaused(bool paused) override { m_paused = paused; }
    bool IsPaused() const override { return m_paused; }
    void Update() override {}

private:
    bool m_paused = false;
};
