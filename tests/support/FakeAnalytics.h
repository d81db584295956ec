#pragma once
#include <map>
#include <string>
#include <vector>

#include "sdk/analytics/Analytics.h"

/// A scriptable analytics service for tests: records every event, and serves a remote
/// configuration the test fills, ready or not as the test says.
class FakeAnalytics final : public Analytics {
public:
    /// One recorded progression event.
    struct Progression {
        ProgressionStatus status;
        std::string levelId;
    };

    void Initialize() override { ++initializeCalls; }
    bool IsInitialized() const override { return initializeCalls > 0; }
    bool IsRemoteConfigsReady() const override { return remoteReady; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& def) const override {
        auto it = remote.find(key);
        return it == remote.end() ? def : it->second;
    }
    void AddProgressionEvent(ProgressionStatus status, const std::string& levelId) override {
        progressions.push_back({status, levelId});
    }
    void AddDesignEvent(const std::string& eventName) override { designs.push_back(eventName); }

    /// Whether the remote configuration reports ready.
    bool remoteReady = false;
    /// The remote configuration served.
    std::map<std::string, std::string> remote;
    /// Times Initialize was called.
    int initializeCalls = 0;
    /// Progression events, in order.
    std::vector<Progression> progressions;
    /// Design events, in order.
    std::vector<std::string> designs;
};
