/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vector4 border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Has to come before the move below, which leaves the texture parameter empty.
    if (rect.width <= 0 && texture)
        rect =
            Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    // Zero or negative would break divisions by this value, so it becomes 1.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    if (s->texture) s->name = s->texture->name;
    return s;
}

Rect Sprite::uv() const {
    if (!texture) return Rect(0, 0, 1, 1);
    // A 32 pixel wide rectangle at x 64 of a 128 pixel texture gives u 0.5 and width 0.25.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}
