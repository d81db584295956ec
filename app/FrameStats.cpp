/*
 * Begin sets a baseline, MarkFrame stores the CPU time since the last mark, and Line sums up the
 * stored costs. Without Begin, the first frame would be charged with everything the process had
 * spent before it.
 */
#include "app/FrameStats.h"

#include <ctime>

#include <algorithm>
#include <cstdio>

int64_t FrameStats::ProcessCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void FrameStats::Begin() {
    m_frameMicros.clear();
    // Reserving 65536 entries keeps reallocation out of the costs up to that many frames.
    m_frameMicros.reserve(1 << 16);
    m_start = m_last = ProcessCpuMicros();
}

void FrameStats::MarkFrame() {
    const int64_t now = ProcessCpuMicros();
    m_frameMicros.push_back(now - m_last);
    m_last = now;
}

std::string FrameStats::Line(int trades) const {
    const size_t frames = m_frameMicros.size();
    const double cpuUs = static_cast<double>(m_last - m_start);
    double p99 = 0.0;
    if (frames > 0) {
        std::vector<int64_t> sorted = m_frameMicros;
        // For 200 frames this is index 198, the second-highest cost; nth_element reorders, so it
        // works on a copy.
        const size_t at = std::min(frames - 1, frames * 99 / 100);
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                         sorted.end());
        p99 = static_cast<double>(sorted[at]);
    }
    const double perFrame = frames > 0 ? cpuUs / static_cast<double>(frames) : 0.0;
    const double tradesPerS = cpuUs > 0.0 ? static_cast<double>(trades) / (cpuUs / 1e6) : 0.0;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames=%zu cpu_us_per_frame=%.1f p99_frame_us=%.0f trades_per_cpu_s=%.2f",
                  frames, perFrame, p99, tradesPerS);
    return buf;
}
