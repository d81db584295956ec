/*
 * Filters log lines and hands them to two independent sinks, an in-memory list and stderr. The
 * static shortcuts fix the severity and pass the text to the current engine's logger.
 */
#include "engine/core/Debug.h"

#include <cstdio>

#include "engine/core/Engine.h"

void Logger::Write(LogLevel level, std::string_view text) {
    if (!m_enabled) return;
    if (m_capture) m_lines.push_back({level, std::string(text)});
    // With info echo off, an info line stops here while a warning still prints; both were kept
    // above if capture is on.
    if (m_echo && (m_echoInfo || level != LogLevel::Info)) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        // A string_view need not end in a null, so its length goes along as the precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

bool Logger::Contains(std::string_view text) const {
    for (const LogLine& line : m_lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

Logger& Debug::Get() {
    // Code may log before an engine exists (option parsing, store opening); that goes here.
    static Logger fallback;
    return Engine::HasCurrent() ? Engine::Get().log() : fallback;
}

void Debug::Log(std::string_view text) {
    Get().Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Get().Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Get().Write(LogLevel::Error, text);
}
