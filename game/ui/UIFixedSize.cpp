/*
 * Fits the sprite's aspect ratio into the object's scale on enabling, working from the scale saved
 * at creation so repeated changes do not add up.
 */
#include "game/ui/UIFixedSize.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

Vector3 UIFixedSize::ScaleFor(const Vector3& baseScale, float w, float h) {
    // A sprite without area has no ratio to divide by.
    if (w <= 0.0f || h <= 0.0f) return baseScale;
    // 200 x 100 pixels halve the y scale; 100 x 200 halve the x scale.
    return w > h ? baseScale * Vector3(1.0f, h / w, 1.0f) : baseScale * Vector3(w / h, 1.0f, 1.0f);
}

void UIFixedSize::OnCreate() {
    m_baseScale = transform()->localScale();
}

void UIFixedSize::OnEnable() {
    const Image* image = GetComponent<Image>();
    if (!image || !image->sprite || image->sprite.get() == m_lastSprite) return;
    m_lastSprite = image->sprite.get();
    transform()->SetLocalScale(
        ScaleFor(m_baseScale, image->sprite->rect.width, image->sprite->rect.height));
}
