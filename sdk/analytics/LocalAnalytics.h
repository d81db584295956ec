#pragma once
#include <map>
#include <optional>
#include <string>

#include "sdk/analytics/Analytics.h"

/// Analytics on the desktop: each event is one JSON line appended to analytics.jsonl in the
/// state directory, and the remote configuration is read from remote_config.json in the data
/// directory. A line
/// lands whole or not at all; when events cannot be written the log says so once.
class LocalAnalytics final : public Analytics {
public:
    /// A service for a data directory ("" keeps events nowhere and has an empty configuration)
    /// and a state directory for the events ("": the data directory).
    explicit LocalAnalytics(std::string dataDir, std::string stateDir = "");

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsRemoteConfigsReady() const override { return m_initialized; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& def) const override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& levelId) override;
    void AddDesignEvent(const std::string& eventName) override;

    /// Arrays and objects in remote_config.json nest at most this deep.
    static constexpr int MAX_JSON_DEPTH = 16;
    /// The key-value text of a remote configuration file; nothing (and the reason) when it is
    /// not a JSON object or nests too deep. Values that are not strings are kept as JSON text.
    static std::optional<std::map<std::string, std::string>> ParseRemoteConfig(
        const std::string& text, std::string& why);

    /// The file events go to ("" when there is no data directory).
    std::string EventsPath() const;

private:
    void Append(const std::string& line);
    void Lost(const std::string& path, const std::string& why);

    std::string m_dataDir;
    std::string m_stateDir;
    bool m_initialized = false;
    bool m_lossSaid = false;
    std::map<std::string, std::string> m_remote;
};
