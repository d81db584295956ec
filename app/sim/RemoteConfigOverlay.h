#pragma once
#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/Analytics.h"

/// An analytics service whose remote configuration answers some keys with values given for the
/// run (dealwick --set freq_vip=1), and passes everything else, events included, to the service
/// underneath. The game reads the values exactly as it reads ones from the network, so its own
/// checks on them apply.
class RemoteConfigOverlay final : public Analytics {
public:
    RemoteConfigOverlay(std::unique_ptr<Analytics> inner,
                        std::map<std::string, std::string> values);

    void Initialize() override { m_inner->Initialize(); }
    bool IsInitialized() const override { return m_inner->IsInitialized(); }
    bool IsRemoteConfigsReady() const override { return m_inner->IsRemoteConfigsReady(); }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& def) const override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& levelId) override {
        m_inner->AddProgressionEvent(status, levelId);
    }
    void AddDesignEvent(const std::string& eventName) override {
        m_inner->AddDesignEvent(eventName);
    }

private:
    std::unique_ptr<Analytics> m_inner;
    std::map<std::string, std::string> m_values;
};
