#include "app/FrameStats.h"

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Reading the process CPU clock is a system call (no vDSO serves CLOCK_PROCESS_CPUTIME_ID):
// once a frame it was a twentieth of a headless run. The monotonic clock is read in user
// space, so each frame's length comes from it, and the CPU clock is read every kCpuEvery
// frames: the frames of that stretch share its CPU in proportion to their lengths. The total
// is exact; a single frame's cost is its share of a stretch about a second long at 60 fps.
int64_t FrameStats::ProcessCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t FrameStats::MonotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void FrameStats::Begin() {
    m_histogram.Clear();
    m_frames = 0;
    m_pending = 0;
    m_startCpu = m_lastCpu = ProcessCpuMicros();
    m_lastMono = MonotonicNanos();
}

void FrameStats::Settle(int64_t cpuNow, FrameHistogram& into) const {
    const int64_t cpu = cpuNow - m_lastCpu;
    int64_t wall = 0;
    for (int i = 0; i < m_pending; ++i) wall += m_pendingNanos[static_cast<size_t>(i)];
    for (int i = 0; i < m_pending; ++i) {
        const int64_t nanos = m_pendingNanos[static_cast<size_t>(i)];
        // A stretch with no measurable wall time spreads its CPU evenly.
        const double share =
            wall > 0 ? static_cast<double>(nanos) / static_cast<double>(wall) : 1.0 / m_pending;
        into.Add(std::llround(static_cast<double>(cpu) * share));
    }
}

void FrameStats::MarkFrame() {
    const int64_t mono = MonotonicNanos();
    m_pendingNanos[static_cast<size_t>(m_pending++)] = mono - m_lastMono;
    m_lastMono = mono;
    ++m_frames;
    if (m_pending < kCpuEvery) return;
    const int64_t cpu = ProcessCpuMicros();
    Settle(cpu, m_histogram);
    m_lastCpu = cpu;
    m_pending = 0;
}

std::string FrameStats::Line(int trades) const {
    // The frames since the last CPU read are charged now, on a copy: Line may come mid-run.
    FrameHistogram all = m_histogram;
    int64_t lastCpu = m_lastCpu;
    if (m_pending > 0) {
        lastCpu = ProcessCpuMicros();
        Settle(lastCpu, all);
    }
    const double cpuUs = static_cast<double>(lastCpu - m_startCpu);
    const auto p99 = static_cast<double>(all.Percentile(0.99));
    const auto frames = static_cast<double>(m_frames);
    const double perFrame = m_frames > 0 ? cpuUs / frames : 0.0;
    const double tradesPerS = cpuUs > 0.0 ? static_cast<double>(trades) / (cpuUs / 1e6) : 0.0;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames=%llu cpu_us_per_frame=%.1f p99_frame_us=%.0f trades_per_cpu_s=%.2f",
                  static_cast<unsigned long long>(m_frames), perFrame, p99, tradesPerS);
    return buf;
}
