#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/FrameHistogram.h"

/// Measures what frames cost in process CPU time, for `--stats`. It only reads clocks, never
/// feeds game time, so a measured run plays exactly like an unmeasured one; CPU time rather
/// than wall time keeps the figures meaningful on a loaded machine. Measuring costs no system
/// call a frame and no memory a frame (see FrameStats.cpp).
class FrameStats {
public:
    /// Frames between two reads of the process CPU clock.
    static constexpr int kCpuEvery = 64;

    /// Starts the measurement (the CPU spent so far is left out).
    void Begin();
    /// Ends one frame.
    void MarkFrame();
    /// `frames=F cpu_us_per_frame=X p99_frame_us=Y trades_per_cpu_s=Z` for the frames so far;
    /// the 99th percentile is to the histogram's resolution (FrameHistogram).
    std::string Line(int trades) const;

    /// The CPU time of the whole process so far, in microseconds (a system call).
    static int64_t ProcessCpuMicros();
    /// The monotonic clock in nanoseconds (read in user space, through the vDSO).
    static int64_t MonotonicNanos();

private:
    // Charges the frames since the last CPU read with that stretch's CPU, into `into`.
    void Settle(int64_t cpuNow, FrameHistogram& into) const;

    int64_t m_startCpu = 0, m_lastCpu = 0;            // µs
    int64_t m_lastMono = 0;                           // ns, at the last frame's end
    int m_pending = 0;                                // frames since the last CPU read
    std::array<int64_t, kCpuEvery> m_pendingNanos{};  // their monotonic lengths
    uint64_t m_frames = 0;
    FrameHistogram m_histogram;
};
