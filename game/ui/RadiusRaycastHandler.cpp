#include "game/ui/RadiusRaycastHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/ui/RadiusRaycaster.h"

namespace {
// The registered handler belongs to the engine: another engine has its own.
struct Registered {
    Ref<RadiusRaycastHandler> handler;
};
}  // namespace

Ref<RadiusRaycastHandler>& RadiusRaycastHandler::_instance() {
    return Engine::Get().Service<Registered>().handler;
}

void RadiusRaycastHandler::OnCreate() {
    _instance() = this;
    for (int i = 0; i < 50; ++i) m_pool.push_back(std::make_unique<RadiusRaycasterResult>());
}

void RadiusRaycastHandler::OnEnable() {
    GraphicRaycaster::OnEnable();
    // Page raycasters enabled before the handler existed registered with the event system
    // themselves; from now on they go through the handler.
    const std::vector<BaseRaycaster*> registered = RegisteredRaycasters();
    for (BaseRaycaster* b : registered)
        if (auto* r = Component::As<RadiusRaycaster>(b); r && &r->engine() == &engine())
            r->ReportTo(*this);
}

std::unique_ptr<RadiusRaycasterResult> RadiusRaycastHandler::GetRadiusRaycasterResult() {
    if (m_pool.empty()) return std::make_unique<RadiusRaycasterResult>();
    std::unique_ptr<RadiusRaycasterResult> r = std::move(m_pool.back());
    m_pool.pop_back();
    return r;
}

void RadiusRaycastHandler::ReturnRadiusRaycasterResult(std::unique_ptr<RadiusRaycasterResult> r) {
    if (!r) return;
    r->m_eventData = nullptr;
    r->m_rayCaster = nullptr;
    r->m_list.clear();
    m_pool.push_back(std::move(r));
}

void RadiusRaycastHandler::AddToList(RadiusRaycaster* r) {
    if (r && std::find(m_enabledList.begin(), m_enabledList.end(), r) == m_enabledList.end())
        m_enabledList.push_back(r);
}

void RadiusRaycastHandler::RemoveFromList(RadiusRaycaster* r) {
    std::erase(m_enabledList, r);
}

void RadiusRaycastHandler::Raycast(PointerEventData& eventData,
                                   std::vector<RaycastResult>& resultAppendList) {
    m_rayCasterResults.clear();
    // A page switched off by a handler during the walk leaves the list: walk a copy.
    const std::vector<RadiusRaycaster*> casters = m_enabledList;
    for (RadiusRaycaster* caster : casters) {
        std::unique_ptr<RadiusRaycasterResult> r = GetRadiusRaycasterResult();
        r->m_eventData = &eventData;
        r->m_rayCaster = caster;
        caster->RaycastManual(eventData, r->m_list);
        if (!r->m_list.empty())
            m_rayCasterResults.push_back(std::move(r));
        else
            ReturnRadiusRaycasterResult(std::move(r));
    }
    GetBestRaycastResult(resultAppendList);
    for (auto& r : m_rayCasterResults) ReturnRadiusRaycasterResult(std::move(r));
    m_rayCasterResults.clear();
}

void RadiusRaycastHandler::GetBestRaycastResult(std::vector<RaycastResult>& resultAppendList) {
    if (m_rayCasterResults.empty()) return;
    // The first after sorting is the minimum under Compare; one pass finds it.
    const RadiusRaycasterResult* best = m_rayCasterResults.front().get();
    for (const auto& r : m_rayCasterResults)
        if (RadiusRaycasterResult::Compare(*r, *best) < 0) best = r.get();
    resultAppendList.push_back(best->m_list.front());
}
