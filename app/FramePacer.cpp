#include "app/FramePacer.h"

#include <algorithm>

FramePacer::FramePacer(int refreshRate, bool mayHold)
    : m_refreshRate(refreshRate), m_mayHold(mayHold) {}

double FramePacer::BeginFrame(double now) {
    const double delta = m_started ? std::clamp(now - m_frameStart, 0.0, kMaxDelta) : 1.0 / 60.0;
    if (!m_started) m_deadline = now;
    m_started = true;
    m_frameStart = now;
    return delta;
}

double FramePacer::EndFrame(double now, int targetFrameRate) {
    ++m_frames;
    if (!m_decided && m_frames > kSkipFrames) {
        // A display that waits for its refresh makes each shown frame last about one refresh,
        // however little there was to draw; one that does not lets it end as soon as it is drawn.
        m_busy[m_samples++] = now - m_frameStart;
        if (m_samples == kProbeFrames) {
            std::nth_element(m_busy, m_busy + kProbeFrames / 2, m_busy + kProbeFrames);
            const int rate = m_refreshRate > 0 ? m_refreshRate : std::max(targetFrameRate, 1);
            m_holding = m_mayHold && m_busy[kProbeFrames / 2] < 0.75 / rate;
            m_decided = true;
        }
    }
    if (!m_holding || targetFrameRate <= 0) return 0.0;
    const double period = 1.0 / targetFrameRate;
    // Deadlines follow on from each other, so waking late once does not slow the rate; a frame
    // far behind starts the count afresh instead of rushing to catch up.
    m_deadline += period;
    if (m_deadline < now - period) m_deadline = now;
    return std::max(0.0, m_deadline - now);
}
