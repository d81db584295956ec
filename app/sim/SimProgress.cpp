/*
 * Formats and throttles the progress line of a run. Update draws only when enough time has passed
 * since the last draw, while Finish draws regardless; both go through Draw, which notes the time
 * and writes the text made by Line. The times passed in must come from the same clock as start.
 */
#include "app/sim/SimProgress.h"

#include <algorithm>
#include <cmath>

namespace {
// Seconds between redraws on a terminal, and between plain lines elsewhere.
constexpr double kTerminalEvery = 0.2;
constexpr double kPlainEvery = 5.0;
constexpr int kBarWidth = 24;

std::string Duration(double seconds) {
    // Rounded before the unit is chosen, so 59.6 gives "1m 00s" and not "60s"; 3725 gives "1h
    // 02m".
    const long s = std::lround(std::max(0.0, seconds));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ldh %02ldm", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%ldm %02lds", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lds", s);
    return text;
}
}  // namespace

SimProgress::SimProgress(int64_t total, bool terminal, std::FILE* out, double start)
    : m_total(total), m_terminal(terminal), m_out(out), m_start(start) {}

std::string SimProgress::Line(int64_t done, int64_t total, double elapsed) {
    // A total of 0 or less, which Drop can lead to, counts as full and avoids the division.
    const double share = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(share * kBarWidth);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    const double rate = elapsed > 0.0 ? done / elapsed : 0.0;
    // With 250 of 1000 trades after 50 seconds the rate is 5.0/s and 750 / 5 = 150 seconds remain,
    // shown as "2m 30s left". Before the first trade there is no rate to divide by, hence "--".
    const std::string left = done >= total ? "done"
                             : rate > 0.0  ? Duration((total - done) / rate) + " left"
                                           : "--";
    char text[160];
    std::snprintf(text, sizeof text, "[%s] %lld/%lld trades  %.1f/s  %s", bar.c_str(),
                  static_cast<long long>(done), static_cast<long long>(total), rate, left.c_str());
    return text;
}

void SimProgress::Update(int64_t done, double now) {
    // m_lastDraw starts far in the past, so the first call draws at once.
    if (now - m_lastDraw < (m_terminal ? kTerminalEvery : kPlainEvery)) return;
    Draw(done, now, false);
}

void SimProgress::Finish(int64_t done, double now) {
    Draw(done, now, true);
}

void SimProgress::Draw(int64_t done, double now, bool last) {
    m_lastDraw = now;
    const std::string line = Line(done, m_total, now - m_start);
    // In place on a terminal (cleared to the end, as the line may shrink); plain lines elsewhere.
    if (m_terminal)
        std::fprintf(m_out, "\r%s\x1b[K%s", line.c_str(), last ? "\n" : "");
    else
        std::fprintf(m_out, "%s\n", line.c_str());
    std::fflush(m_out);
}
