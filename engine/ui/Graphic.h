#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

class Camera;
class Canvas;
class RectTransform;
class Texture2D;

/// Base of everything drawn on a canvas: a coloured rectangle that can take pointer hits.
///
/// Drawing the canvases: each frame BuildUiDrawList(engine) (engine/ui/UiDrawList.h) turns them
/// into the renderer's plain UiDrawList (triangles and textures, labels' layout inputs), so the
/// renderer never reads a graphic. The order is CollectDrawList's: the enabled canvases
/// (camera / world canvases first, then screen overlays, each by sorting order), each with its
/// graphics in depth order (later = above); a graphic at drawColor() alpha 0 is left out.
class Graphic : public Component {
    DW_COMPONENT(Graphic, Component)
public:
    /// Base colour (for images it multiplies the sprite).
    Color color = Color::White();
    /// Whether the graphic takes pointer hits at all.
    bool raycastTarget = true;

    /// Drawing order within its canvas (later = above); -1 while it is not drawn.
    int depth() const;
    /// The nearest canvas, or nullptr.
    Canvas* canvas() const;
    /// The graphic's rectangle (nullptr when its object has a plain transform).
    RectTransform* rectTransform() const;

    /// The graphic's own hit test at a screen point: no canvas group above it blocks raycasts
    /// and IsRaycastLocationValid agrees. The rectangle test is the raycaster's job.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    /// Whether it can take a hit at all: a raycast target, active and enabled, with no canvas
    /// group above blocking raycasts. Kept until the hierarchy changes, so raycasters ask it
    /// before any rectangle test and pass over hidden pages for a compare.
    bool TakesRaycasts() const;
    /// Extra filter of a derived graphic (an image's transparent areas); true by default.
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/,
                                        const Camera* /*eventCamera*/) const {
        return true;
    }

    /// Product of the alphas of the canvas groups on this object and above.
    float inheritedAlpha() const;
    /// The colour to draw with: colour x tint, alpha x inherited alpha.
    Color drawColor() const;
    /// A multiplier set by a selectable for its press / disabled look.
    const Color& tint() const { return m_tint; }
    void SetTint(const Color& c) { m_tint = c; }
    /// World-space corners of the rectangle (bottom-left, top-left, top-right, bottom-right).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Screen-space bounds of the rectangle, through the canvas's camera when it has one.
    Rect screenRect() const;
    /// The texture to draw (nullptr: plain white).
    virtual const Texture2D* mainTexture() const { return nullptr; }
    /// The part of the texture to draw, normalised.
    virtual Rect uvRect() const { return Rect(0, 0, 1, 1); }

    void OnEnable() override;
    void OnDisable() override;
    ~Graphic() override;

private:
    friend class Canvas;
    Canvas* FindCanvas() const;
    bool GroupsAllowRaycasts() const;

    Color m_tint = Color::White();
    mutable Ref<Canvas> m_canvas;
    mutable RectTransform* m_rect = nullptr;  // an object's transform never changes: cast once
    mutable bool m_rectCast = false;
    mutable bool m_groupsAllowRaycasts = true;  // as of m_groupsVersion
    mutable uint64_t m_groupsVersion = 0;
    int m_depth = -1;
    bool m_registered = false;
};
