#pragma once
#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

class Camera;

/// A raycaster module: the event system asks every registered raycaster for the hits under the
/// pointer. An enabled raycaster registers itself; derived ones may choose otherwise.
class BaseRaycaster : public Component {
    DW_COMPONENT(BaseRaycaster, Component)
public:
    ~BaseRaycaster() override;
    /// Appends the hits under the pointer.
    virtual void Raycast(PointerEventData& eventData,
                         std::vector<RaycastResult>& resultAppendList) = 0;
    /// The camera the hits are seen through (nullptr: screen space).
    virtual Camera* eventCamera() const = 0;
    /// Among raycasters, a higher value sorts its hits first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    /// Next tie-breaker among raycasters, higher first.
    virtual int renderOrderPriority() const { return INT_MIN; }

    /// The current engine's raycasters the event system asks, in the order they registered.
    static const std::vector<BaseRaycaster*>& RegisteredRaycasters();

    void OnEnable() override { RegisterWithEventSystem(); }
    void OnDisable() override { UnregisterFromEventSystem(); }

protected:
    /// Joins the event system's list.
    void RegisterWithEventSystem();
    /// Leaves it.
    void UnregisterFromEventSystem();
    /// Whether it is in the list.
    bool IsRegisteredWithEventSystem() const;
};
