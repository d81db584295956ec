#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/GraphicRaycaster.h"

class Canvas;
class Graphic;
class RadiusRaycastHandler;
class RectTransform;

/// The page canvas's raycaster: finds the one best graphic for a pointer, counting a touch
/// within a margin around a graphic as a touch on it. It reports to the RadiusRaycastHandler
/// (which the event system asks) instead of registering with the event system itself.
class RadiusRaycaster : public GraphicRaycaster {
    DW_COMPONENT(RadiusRaycaster, GraphicRaycaster)
public:
    /// Which physics objects in front of the canvas block the pointer.
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
    /// No event mask was set.
    static constexpr int kNoEventMaskSet = -1;

    /// Give every graphic of the canvas the global margins, not only those with a RadiusTouchUI.
    bool m_globalRadiusOverload = false;
    /// Global margin of the left and right sides.
    float m_globalRadiusOverloadX = 10.0f;
    /// Global margin of the top and bottom sides.
    float m_globalRadiusOverloadY = 10.0f;
    /// An editor aid: draw the margins.
    bool m_debugDrawTouchRadius = false;
    /// Which physics objects block the pointer.
    BlockingObjects blockingObjects = BlockingObjects::None;
    /// Layers of the blocking test (all by default).
    int m_BlockingMask = -1;
    /// The canvas of this object, fetched on first use.
    Ref<Canvas> m_Canvas;
    /// Scratch list of one raycast.
    std::vector<Graphic*> m_RaycastResults;
    /// Scratch list shared by all page raycasters of the current engine.
    static std::vector<Graphic*>& s_SortedGraphics();

    /// The raycaster entry point: only when no handler exists does it answer by itself.
    void Raycast(PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    /// Finds the best graphic of the canvas for the pointer and appends it.
    void RaycastManual(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList);
    /// The canvas of this object.
    Canvas* canvas();
    /// None for a screen overlay or a camera canvas without a camera, else its camera or the
    /// main camera.
    Camera* eventCamera() const override;
    /// Overlays: 2147483647 minus the canvas's sorting order.
    int sortOrderPriority() const override;
    /// Overlays: 2147483647 minus the canvas's render order.
    int renderOrderPriority() const override;

    /// The touch-radius hit rule over a canvas's graphics: puts the best graphic into results.
    static void Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition,
                        std::vector<Graphic*>& results, RadiusRaycaster* caster);
    /// Order of two candidates: negative puts g1 first.
    static int CompareGraphics(Graphic* g1, Graphic* g2, Camera* eventCamera,
                               Vector2 pointerPosition, RadiusRaycaster* caster);
    /// Whether the pointer is on g (grown by its inner border); writes its squared distance.
    static bool IsWithin(Graphic* g, Camera* eventCamera, Vector2 pointerPosition,
                         RadiusRaycaster* caster, float& bestDistances);
    /// A rectangle's screen rectangle, y measured from the top.
    static Rect RectTransformToScreenSpace(RectTransform* transform);

    /// Leaves the event system's list for the handler's (a handler made after this page).
    void ReportTo(RadiusRaycastHandler& handler);

    void OnEnable() override;
    void OnDisable() override;
};
