#pragma once
#include "engine/core/Component.h"

class SceneObject;

/// Alpha and input switches for a whole subtree of the canvas. Nested groups multiply their
/// alphas and AND their flags, up to a group that ignores its parents. Final, so the walk up
/// the parents finds groups by a compare, without casts.
class CanvasGroup final : public Component {
    DW_COMPONENT(CanvasGroup, Component)
public:
    /// Opacity of everything below (multiplied with the groups above).
    float alpha = 1.0f;

    /// Whether the graphics below take pointer hits.
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    /// Whether the selectables below accept input.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Stops the walk: the groups above have no say below this one.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    /// Product of the alphas of the enabled groups on obj and above.
    static float GroupAlpha(const SceneObject* obj);
    /// Whether every enabled group on obj and above blocks raycasts.
    static bool AllowsRaycasts(const SceneObject* obj);
    /// Whether every enabled group on obj and above is interactable.
    static bool AllowsInteraction(const SceneObject* obj);

private:
    // Set through the setters: the buttons and graphics below keep their answer until the
    // hierarchy changes.
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
    bool m_ignoreParentGroups = false;
};
