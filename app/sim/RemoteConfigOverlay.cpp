/*
 * Looks a key up in the run's own values and asks the wrapped service only on a miss, so `def`
 * plays no part for a key that was given.
 */
#include "app/sim/RemoteConfigOverlay.h"

#include <utility>

RemoteConfigOverlay::RemoteConfigOverlay(std::unique_ptr<Analytics> inner,
                                         std::map<std::string, std::string> values)
    : m_inner(std::move(inner)), m_values(std::move(values)) {}

std::string RemoteConfigOverlay::GetRemoteConfigsValueAsString(const std::string& key,
                                                               const std::string& def) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? m_inner->GetRemoteConfigsValueAsString(key, def) : it->second;
}
