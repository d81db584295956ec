#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

class SceneObject;

/// Turns the pointer into user-interface events: every frame it asks the registered raycasters
/// what lies under the pointer and sends down / up / click / begin-drag / drag / end-drag to
/// the handlers on the hit object or its parents. Keeps the selected object. One per run. It
/// works in the engine's input phase, so every page's frame step sees this frame's events
/// whether the page was made before the event system or after it.
class EventSystem : public Component {
    DW_COMPONENT(EventSystem, Component)
public:
    /// How far (pixels) the pointer must move before a drag begins.
    int pixelDragThreshold = 10;

    /// The current engine's enabled event system, or nullptr.
    static EventSystem* current();

    /// The selected object, or nullptr.
    SceneObject* currentSelectedGameObject() const { return m_selected.get(); }
    /// Selects an object (nullptr: none).
    void SetSelectedGameObject(SceneObject* obj) { m_selected = obj; }
    /// Asks every registered raycaster for hits and sorts them, best first.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// Whether the pointer was over a user-interface object in the last processed frame.
    bool IsPointerOverGameObject() const {
        return m_pointer.pointerCurrentRaycast.gameObject.get() != nullptr;
    }
    /// The pointer as last processed.
    const PointerEventData& pointer() const { return m_pointer; }

    /// Processes one frame of pointer state: where it is, whether it went down or up.
    void ProcessPointer(Vector2 position, bool pressed, bool released, bool held);

    void OnEnable() override;
    void OnDisable() override;
    void OnInput() override;

    /// Whether a pointer that went down at `press` and is now at `current` has moved far enough
    /// to start a drag.
    static bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold,
                                bool useDragThreshold);

private:
    void ProcessPress();
    void ProcessDrag();
    void ProcessRelease();

    PointerEventData m_pointer;
    Ref<SceneObject> m_selected;
    std::vector<RaycastResult> m_raycastResults;
    bool m_hasPosition = false;
};
