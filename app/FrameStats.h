#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Measures what frames cost in process CPU time, for `--stats`. It only reads the CPU clock,
/// never feeds game time, so a measured run plays exactly like an unmeasured one; CPU time
/// rather than wall time keeps the figures meaningful on a loaded machine.
class FrameStats {
public:
    /// Starts the measurement (the CPU spent so far is left out).
    void Begin();
    /// Ends one frame: the CPU since the previous mark is its cost.
    void MarkFrame();
    /// `frames=F cpu_us_per_frame=X p99_frame_us=Y trades_per_cpu_s=Z` for the frames so far.
    std::string Line(int trades) const;

    /// The CPU time of the whole process so far, in microseconds.
    static int64_t ProcessCpuMicros();

private:
    int64_t m_start = 0, m_last = 0;
    std::vector<int64_t> m_frameMicros;  // one entry a frame, for the percentile
};
