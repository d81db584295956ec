#pragma once
#include <vector>

#include "engine/render/UiDrawList.h"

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

/// The canvases and graphics drawn this frame: the enabled canvases in drawing order (camera and
/// world canvases first, then screen overlays; each group by sorting order), layouts refreshed.
/// Graphics with a zero drawColor() alpha are left in; skip them when drawing.
std::vector<CanvasDrawBatch> CollectDrawList(Engine& engine);

/// The same list turned into what the renderer draws: each graphic's triangles and texture, or
/// a label's layout inputs; canvases nobody sees (a world canvas without a camera) and graphics
/// with nothing to show are left out.
UiDrawList BuildUiDrawList(Engine& engine);
