#include "sdk/analytics/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"

namespace {

// How deeply arrays and objects nest in a JSON text, strings skipped; counting stops past
// `limit`. Printing a value walks it recursively, so depth is checked before parsing.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<std::map<std::string, std::string>> LocalAnalytics::ParseRemoteConfig(
    const std::string& text, std::string& why) {
    if (NestingDepth(text, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        why = "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return std::nullopt;
    }
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    // Values may be written as numbers or text; the game reads them all as text.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

LocalAnalytics::LocalAnalytics(std::string dataDir, std::string stateDir)
    : m_dataDir(std::move(dataDir)),
      m_stateDir(stateDir.empty() ? m_dataDir : std::move(stateDir)) {}

std::string LocalAnalytics::EventsPath() const {
    return m_stateDir.empty() ? std::string()
                              : (std::filesystem::path(m_stateDir) / "analytics.jsonl").string();
}

void LocalAnalytics::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    if (m_dataDir.empty()) return;
    const auto path = std::filesystem::path(m_dataDir) / "remote_config.json";
    std::string why;
    // Four settings fit in a few hundred bytes; a larger file is damage, not settings.
    constexpr size_t kLimit = size_t{64} << 10;
    const auto text = FileText::Read(path.string(), kLimit, why);
    if (!text) {
        // No file: every key answers its default.
        if (why != "no such file")
            Debug::LogWarning("remote_config.json " + why + "; using the defaults");
        return;
    }
    if (auto values = ParseRemoteConfig(*text, why))
        m_remote = std::move(*values);
    else
        Debug::LogWarning("remote_config.json " + why + "; using the defaults");
}

std::string LocalAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                          const std::string& def) const {
    auto it = m_remote.find(key);
    return it == m_remote.end() ? def : it->second;
}

void LocalAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& levelId) {
    nlohmann::ordered_json e;
    e["event"] = "progression";
    e["status"] = StatusName(status);
    e["level"] = levelId;
    if (Engine::HasCurrent()) e["time"] = Engine::Get().clock().time();
    Append(e.dump());
}

void LocalAnalytics::AddDesignEvent(const std::string& eventName) {
    nlohmann::ordered_json e;
    e["event"] = "design";
    e["name"] = eventName;
    if (Engine::HasCurrent()) e["time"] = Engine::Get().clock().time();
    Append(e.dump());
}

void LocalAnalytics::Append(const std::string& line) {
    const std::string path = EventsPath();
    if (path.empty()) return;
    // A full or read-only disk loses the event, never the game. One write of the whole line,
    // and a line cut short is taken back: a reader of the file never meets half an event.
    const std::string text = line + '\n';
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Lost(path, std::strerror(errno));
        return;
    }
    struct stat st {};
    const off_t start = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (done > 0 && done < text.size() && start >= 0 && ::ftruncate(fd, start) != 0) error = errno;
    ::close(fd);
    if (done < text.size()) Lost(path, std::strerror(error));
}

void LocalAnalytics::Lost(const std::string& path, const std::string& why) {
    // Said once: every later event fails the same way.
    if (m_lossSaid) return;
    m_lossSaid = true;
    Debug::LogWarning(
        fmt::format("analytics events cannot be saved: {} ({}); they are dropped", path, why));
}
