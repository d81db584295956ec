#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Severity of one log line.
enum class LogLevel { Info, Warning, Error };

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// The engine's log: printed to stderr, switchable off, capturable in tests.
class Logger {
public:
    /// Writes one line when logging is on.
    void Write(LogLevel level, std::string_view text);
    /// Turns logging on or off (the game loader turns it off at start).
    void SetEnabled(bool on) { m_enabled = on; }
    /// Whether lines are written.
    bool IsEnabled() const { return m_enabled; }
    /// Whether lines are also echoed to stderr.
    void SetEcho(bool on) { m_echo = on; }
    /// Whether info lines are echoed too; warnings and errors always are (kept lines are kept
    /// either way).
    void SetEchoInfo(bool on) { m_echoInfo = on; }
    /// Starts keeping every written line in memory (tests read them back).
    void SetCapture(bool on) { m_capture = on; }
    /// Lines kept since capture started.
    const std::vector<LogLine>& Captured() const { return m_lines; }
    /// Forgets the kept lines.
    void ClearCaptured() { m_lines.clear(); }
    /// Whether a kept line contains the text.
    bool Contains(std::string_view text) const;

private:
    bool m_enabled = true;
    bool m_echo = true;
    bool m_echoInfo = true;
    bool m_capture = false;
    std::vector<LogLine> m_lines;
};

/// Static shortcuts to the current engine's log.
class Debug {
public:
    /// Writes an info line.
    static void Log(std::string_view text);
    /// Writes a warning line.
    static void LogWarning(std::string_view text);
    /// Writes an error line.
    static void LogError(std::string_view text);
    /// The current engine's logger (a process-wide fallback when no engine runs).
    static Logger& Get();
};
