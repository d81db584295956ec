#include "sdk/ads/AdMediation.h"

#include "engine/core/PerEngine.h"

namespace {
// The engine's network slot; a new engine starts without one.
std::unique_ptr<AdMediation>& Current() {
    static PerEngine<AdMediation> current;
    return current.Get();
}
}  // namespace

void AdMediation::DeliverEvents() {
    // A listener may cause further events; they go out in this same delivery, in order.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const AdEvent event = m_pending[i];
        for (size_t l = 0; l < m_listeners.size(); ++l) m_listeners[l](event);
    }
    m_pending.clear();
}

AdMediation& AdMediation::Get() {
    auto& current = Current();
    if (!current) current = std::make_unique<NullAdMediation>();
    return *current;
}

void AdMediation::Set(std::unique_ptr<AdMediation> network) {
    Current() = std::move(network);
}
