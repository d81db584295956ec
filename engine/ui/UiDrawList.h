#pragma once
#include <vector>

class Canvas;
class Engine;
class Graphic;

/// One canvas's share of a frame: its graphics, bottom-most first.
struct CanvasDrawBatch {
    /// The canvas (its render mode, camera, sorting and render order, scale factor).
    Canvas* canvas = nullptr;
    /// Its active, enabled graphics in depth order (draw in this order; later is above).
    std::vector<Graphic*> graphics;
};

/// What the renderer draws of the user interface this frame: the enabled canvases in drawing
/// order (camera and world canvases first, then screen overlays; each group by sorting order),
/// layouts refreshed. Graphics with a zero drawColor() alpha are left in; skip them when drawing.
std::vector<CanvasDrawBatch> CollectDrawList(Engine& engine);
