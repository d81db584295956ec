#pragma once

/// Paces the frames of a window run. Each frame lasts the real time since the one before it
/// (clamped after a stall, so a breakpoint or a dragged window does not fling everything), and
/// when the display does not hold the frames to its refresh (vsync asked for but not honoured,
/// as under a plain X server) the loop waits for the next frame deadline at the target rate.
/// Times are passed in, so the rules are tested without a clock; only the app's window loop
/// reads the real one.
class FramePacer {
public:
    /// The longest frame: a stall counts as this many seconds.
    static constexpr double kMaxDelta = 0.1;
    /// Frames measured before deciding whether the display paces them (the first few, which
    /// load scenes, are left out).
    static constexpr int kSkipFrames = 5, kProbeFrames = 30;

    /// refreshRate: the display's in frames a second (0 when unknown: taken as the target rate).
    /// mayHold: whether waiting is allowed at all (false where nobody watches the frames).
    FramePacer(int refreshRate, bool mayHold);

    /// A frame begins at `now` (seconds on a steady clock); answers its length in seconds.
    double BeginFrame(double now);
    /// The frame has been shown at `now`; answers the seconds to wait before the next one.
    double EndFrame(double now, int targetFrameRate);
    /// Whether frames are held to the target rate (false until the probe has decided).
    bool holding() const { return m_holding; }

private:
    int m_refreshRate;
    bool m_mayHold;
    bool m_started = false;
    bool m_decided = false;
    bool m_holding = false;
    int m_frames = 0;
    int m_samples = 0;
    double m_busy[kProbeFrames] = {};
    double m_frameStart = 0.0;
    double m_deadline = 0.0;
};
