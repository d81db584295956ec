#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"

class Canvas;
class Graphic;

/// The canvas's standard raycaster: every graphic of its canvas whose rectangle holds the
/// pointer, top-most first.
class GraphicRaycaster : public BaseRaycaster {
    DW_COMPONENT(GraphicRaycaster, BaseRaycaster)
public:
    /// Graphics that face away from the viewer take no hits.
    bool ignoreReversedGraphics = true;

    /// The canvas of this object (fetched on first use).
    Canvas* canvas() const;
    /// None for a screen overlay or a camera canvas without a camera; else the canvas's camera,
    /// or the main camera.
    Camera* eventCamera() const override;
    /// Overlays sort by their canvas's sorting order.
    int sortOrderPriority() const override;
    /// Overlays then by their canvas's render order.
    int renderOrderPriority() const override;
    void Raycast(PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;

    /// Whether a screen point lies inside the screen (viewport 0..1 on both axes).
    static bool InsideViewport(Vector2 p, const Camera* cam);
    /// Whether a graphic faces the viewer (its forward against +z, or the camera's forward).
    static bool FacesViewer(const Graphic& g, const Camera* cam);
    /// Distance from the camera to the graphic's plane along the ray (0 without a camera).
    static float HitDistance(const Graphic& g, Vector2 screenPoint, const Camera* cam);

private:
    mutable Ref<Canvas> m_canvas;
};
