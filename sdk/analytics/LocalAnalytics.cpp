#include "sdk/analytics/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

LocalAnalytics::LocalAnalytics(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

std::string LocalAnalytics::EventsPath() const {
    return m_dataDir.empty() ? std::string()
                             : (std::filesystem::path(m_dataDir) / "analytics.jsonl").string();
}

void LocalAnalytics::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    if (m_dataDir.empty()) return;
    const auto path = std::filesystem::path(m_dataDir) / "remote_config.json";
    std::ifstream in(path);
    if (!in) return;  // no file: every key answers its default
    std::stringstream text;
    text << in.rdbuf();
    // Values may be written as numbers or text; the game reads them all as text.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        Debug::LogWarning("remote_config.json is not a JSON object; using the defaults");
        return;
    }
    for (const auto& [key, value] : json.items())
        m_remote[key] = value.is_string() ? value.get<std::string>() : value.dump();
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
