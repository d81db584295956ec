/*
 * Turns the canvases into plain data for the renderer in two steps. CollectDrawList gathers the
 * graphics of a canvas and sorts them by depth; BuildUiDrawList walks those batches, settles the
 * camera and makes an item from a graphic that shows something. An item holds either a label's
 * layout inputs or ready triangles with a texture. Canvas and item order is paint order, so
 * skipping entries is fine but reordering them is not.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"

std::vector<CanvasDrawBatch> CollectDrawList(Engine& engine) {
    std::vector<CanvasDrawBatch> out;
    for (Canvas* c : Canvas::CanvasesInDrawOrder(engine)) {
        // Must come before depth() is read: the filter and the sort below both rely on it. Depths
        // 2, -1 and 0 leave 0, then 2.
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

namespace {
UiTextDraw TextDraw(const TextGraphic& text, const RectTransform& rt) {
    UiTextDraw t;
    t.runs = text.Runs();
    t.font = text.font;
    t.rect = rt.rect();
    t.toWorld = rt.localToWorldMatrix();
    t.alignment = text.alignment;
    t.lineSpacing = text.lineSpacing;
    t.wrap = text.wrap;
    t.tint = text.tint();
    t.alpha = text.inheritedAlpha();
    if (const auto* rich = Component::As<RichText>(&text)) t.sprites = rich->spriteAsset;
    return t;
}
}  // namespace

UiDrawList BuildUiDrawList(Engine& engine) {
    UiDrawList list;
    for (const CanvasDrawBatch& batch : CollectDrawList(engine)) {
        UiCanvasDraw canvas;
        // A camera canvas without its camera is an overlay; a world canvas needs one.
        const RenderMode mode = batch.canvas->rootCanvas()->renderMode;
        canvas.camera =
            mode == RenderMode::ScreenSpaceOverlay ? nullptr : batch.canvas->eventCamera();
        // Only a world canvas is dropped for want of a camera; in the other modes a null camera
        // means overlay.
        if (!canvas.camera && mode == RenderMode::WorldSpace) continue;
        for (const Graphic* g : batch.graphics) {
            const RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            UiDrawItem item;
            // Labels are graphics too, so they are tested first; otherwise they would be drawn as
            // plain quads.
            if (const auto* text = Component::As<TextGraphic>(g)) {
                if (text->inheritedAlpha() <= 0.0f) continue;
                item.text = TextDraw(*text, *rt);
            } else {
                const Color c = g->drawColor();
                if (c.a <= 0.0f) continue;
                if (const auto* img = Component::As<Image>(g)) {
                    UiGeometry::AddImage(item.vertices, img->shape(), rt->localToWorldMatrix(),
                                         rt->rect(), rt->pivot(), c);
                    // An image without a sprite still draws its shape, with the item's texture
                    // left at its default.
                    if (img->sprite) item.texture = img->sprite->texture;
                } else {
                    UiGeometry::AddQuad(item.vertices, rt->localToWorldMatrix(), rt->rect(),
                                        g->uvRect(), c);
                    item.untrackedTexture = g->mainTexture();
                }
            }
            item.clip = RectMask::ClipOf(g->gameObject());
            canvas.items.push_back(std::move(item));
        }
        list.canvases.push_back(std::move(canvas));
    }
    return list;
}
