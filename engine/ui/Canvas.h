#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class Engine;
class Graphic;
class RectTransform;

/// How a canvas is placed.
enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, world units are screen pixels
    ScreenSpaceCamera,   // a plane at planeDistance in front of worldCamera, filling its view
    WorldSpace           // placed like any object
};

/// The root of a tree of user-interface graphics. A root canvas sizes its rectangle to the
/// screen (divided by the scale of its CanvasScaler); graphics register with their nearest
/// canvas, which keeps their drawing order (depth).
class Canvas : public Component {
    DW_COMPONENT(Canvas, Component)
public:
    /// How the canvas is placed.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a ScreenSpaceCamera canvas (none: it behaves like an overlay).
    Ref<Camera> worldCamera;
    /// Distance of a ScreenSpaceCamera canvas in front of its camera.
    float planeDistance = 100.0f;
    /// A nested canvas with this set sorts by its own order instead of its root's.
    bool overrideSorting = false;
    /// A root screen canvas with this set covers the whole screen, the bottom inset included
    /// (the canvas of whatever occupies that strip).
    bool ignoreBottomInset = false;

    /// Pixels along the bottom of the screen that root screen canvases leave free, so that
    /// something drawn there (a banner ad) covers none of the game's interface. Per engine; 0 at
    /// start.
    static int BottomInset();
    /// Sets the bottom inset in pixels (negative counts as 0).
    static void SetBottomInset(int pixels);

    /// The order canvases are drawn in (higher = later = above); a nested canvas without
    /// overrideSorting answers its root's.
    int sortingOrder() const;
    /// Sets the order; it is 16-bit signed, values beyond are clamped.
    void SetSortingOrder(int order);
    /// Position among all canvases in the last computed drawing order.
    int renderOrder() const { return m_renderOrder; }
    /// Whether no canvas lies above this one.
    bool isRootCanvas() const;
    /// The top-most canvas of this one's tree (itself for a root).
    Canvas* rootCanvas() const;
    /// Canvas units to pixels.
    float scaleFactor() const;
    /// The canvas's rectangle (nullptr when its object has a plain transform).
    RectTransform* rectTransform() const;
    /// The camera its graphics are seen through: none for a screen overlay (or a camera canvas
    /// without a camera); the canvas's camera, or the main camera for a world canvas without one.
    Camera* eventCamera() const;
    /// The graphics whose nearest canvas this is, in registration order.
    const std::vector<Graphic*>& graphics() const { return m_graphics; }

    /// A root screen-space canvas follows the screen: size, position and scale.
    void UpdateLayout();
    /// Recomputes graphic depths now if graphics came or went or the hierarchy changed since.
    void EnsureDepths();
    /// Marks depths stale (graphics were added, removed or reordered).
    void SetDepthsDirty() { m_depthsDirty = true; }

    /// The enabled canvases of an engine in drawing order (camera and world canvases first,
    /// then overlays; each group by sorting order, then by the order they were enabled), with
    /// their layout refreshed and their render orders assigned.
    static std::vector<Canvas*> CanvasesInDrawOrder(Engine& engine);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    ~Canvas() override;

private:
    friend class Graphic;
    void Register(Graphic* g);
    void Unregister(Graphic* g);

    int16_t m_sortingOrder = 0;
    int m_renderOrder = 0;
    uint64_t m_enableSeq = 0;
    float m_scaleFactor = 1.0f;
    std::vector<Graphic*> m_graphics;
    bool m_depthsDirty = true;
    uint64_t m_depthVersion = 0;  // the hierarchy version the depths were worked out at
};
