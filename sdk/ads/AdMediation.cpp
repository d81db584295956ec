#include "sdk/ads/AdMediation.h"

#include "engine/core/Engine.h"

void AdMediation::DeliverEvents() {
    // A listener may cause further events; they go out in this same delivery, in order.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const AdEvent event = m_pending[i];
        for (size_t l = 0; l < m_listeners.size(); ++l) m_listeners[l](event);
    }
    m_pending.clear();
}

// Each engine owns its network; one that was given none has the null network.
AdMediation& AdMediation::Get() {
    Engine& engine = Engine::Get();
    if (AdMediation* current = engine.TryService<AdMediation>()) return *current;
    return *engine.SetService<AdMediation>(std::make_unique<NullAdMediation>());
}

void AdMediation::Set(std::unique_ptr<AdMediation> network) {
    Engine::Get().SetService<AdMediation>(std::move(network));
}
