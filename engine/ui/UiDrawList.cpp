#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

std::vector<CanvasDrawBatch> CollectDrawList(Engine& engine) {
    std::vector<CanvasDrawBatch> out;
    for (Canvas* c : Canvas::CanvasesInDrawOrder(engine)) {
        c->EnsureDepths();
        CanvasDrawBatch batch;
        batch.canvas = c;
        for (Graphic* g : c->graphics())
            if (g->depth() >= 0) batch.graphics.push_back(g);
        std::sort(batch.graphics.begin(), batch.graphics.end(),
                  [](const Graphic* a, const Graphic* b) { return a->depth() < b->depth(); });
        if (!batch.graphics.empty()) out.push_back(std::move(batch));
    }
    return out;
}
