#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

/// The progress of a balancing run on the terminal: a bar with trades done of the total, trades
/// per second and the time left. On a terminal it is redrawn in place a few times a second; into
/// a file or a pipe it is one plain line every five seconds and one at the end. Times are real
/// seconds from the caller's steady clock.
class SimProgress {
public:
    SimProgress(int64_t total, bool terminal, std::FILE* out, double start);

    /// Trades done so far; draws when a redraw is due.
    void Update(int64_t done, double now);
    /// Trades that will never come (a player failed early): the total shrinks by them.
    void Drop(int64_t trades) { m_total -= trades; }
    /// The last line, drawn once.
    void Finish(int64_t done, double now);

    /// The text of the bar.
    static std::string Line(int64_t done, int64_t total, double elapsed);

private:
    void Draw(int64_t done, double now, bool last);

    int64_t m_total;
    bool m_terminal;
    std::FILE* m_out;
    double m_start;
    double m_lastDraw = -1.0e9;
};
