#include "sdk/analytics/LocalAnalytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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

void LocalAnalytics::Append(const std::string& line) const {
    const std::string path = EventsPath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out) return;  // a full or read-only disk loses the event, never the game
    out << line << '\n';
}
