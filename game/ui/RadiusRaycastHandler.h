#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/RadiusRaycasterResult.h"

class RadiusRaycaster;

/// The one raycaster the event system asks: for every pointer event it asks every enabled page
/// raycaster and passes on only the best hit of all.
class RadiusRaycastHandler : public GraphicRaycaster {
    DW_COMPONENT(RadiusRaycastHandler, GraphicRaycaster)
public:
    /// Free records.
    std::vector<std::unique_ptr<RadiusRaycasterResult>> m_pool;
    /// The enabled page raycasters, in the order they were enabled.
    std::vector<RadiusRaycaster*> m_enabledList;
    /// Records of the current event.
    std::vector<std::unique_ptr<RadiusRaycasterResult>> m_rayCasterResults;

    /// The registered handler, or nullptr.
    static RadiusRaycastHandler* I() { return _instance().get(); }

    void Raycast(PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    /// A record from the pool (a new one when the pool is empty).
    std::unique_ptr<RadiusRaycasterResult> GetRadiusRaycasterResult();
    /// Clears a record and puts it back in the pool.
    void ReturnRadiusRaycasterResult(std::unique_ptr<RadiusRaycasterResult> r);
    /// Appends the best first hit of the kept records.
    void GetBestRaycastResult(std::vector<RaycastResult>& resultAppendList);
    /// Lists a page raycaster (once).
    void AddToList(RadiusRaycaster* r);
    /// Unlists it.
    void RemoveFromList(RadiusRaycaster* r);
    /// Always none: the page raycasters see through their own cameras.
    Camera* eventCamera() const override { return nullptr; }

    void OnCreate() override;
    void OnEnable() override;

private:
    // The current engine's registered handler.
    static Ref<RadiusRaycastHandler>& _instance();
};
