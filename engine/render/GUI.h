#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

/// One picture queued by immediate-mode drawing.
struct GuiDraw {
    Rect rect;  // GUI space: pixels from the top-left of the screen
    std::shared_ptr<Texture2D> texture;
    Color color;
    int depth = 0;
};

/// Immediate-mode drawing for OnGui: pictures queued during a frame's GUI pass are drawn over
/// everything else in that frame, those with a lower depth in front. GUI space counts pixels from
/// the top-left corner of the screen. The state belongs to the current engine.
class GUI {
public:
    /// Depth of the next draws (lower = in front).
    static int& depth();
    /// Tint of the next draws (alpha included).
    static Color& color();
    /// Queues a picture stretched over a rectangle of the screen.
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture);
    /// The pictures queued in the current frame, in the order they were drawn.
    static const std::vector<GuiDraw>& Queued();
};
