#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

class SceneObject;

/// Clips the drawing and the pointer hits of its object and everything below it to its
/// rectangle on screen (the rectangle's screen bounds, through its canvas's camera): a list in a
/// scroll view or a panel ends at the view's edges, and a row scrolled out of sight takes no
/// touch. Masks inside masks clip to where they overlap. The renderer cuts pictures and labels
/// at the edge with a scissor; a disabled mask clips nothing. Final, so the walk up the parents
/// finds masks by a compare, without casts.
class RectMask final : public Component {
    DW_COMPONENT(RectMask, Component)
public:
    /// This mask's rectangle on screen, in pixels from the bottom-left corner.
    Rect screenRect() const;
    /// Where what is drawn on obj is clipped to: the overlap of the enabled masks on obj and
    /// above it (an empty rectangle when they do not overlap); none when no mask is there.
    static std::optional<Rect> ClipOf(const SceneObject* obj);
};
