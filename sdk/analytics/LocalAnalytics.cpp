#include "sdk/analytics/LocalAnalytics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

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
    std::string why;
    if (auto values = ParseRemoteConfig(text.str(), why))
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

void LocalAnalytics::Append(const std::string& line) const {
    const std::string path = EventsPath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out) return;  // a full or read-only disk loses the event, never the game
    out << line << '\n';
}
