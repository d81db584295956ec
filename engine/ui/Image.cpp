/*
 * Supplies an image's drawing settings, its natural size and its alpha-based hit test. The hit
 * test settles the cases that need no texture first, then maps the screen point into the rectangle
 * and on to the sprite's part of the texture.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

float Image::fillAmount01() const {
    return Mathf::Clamp01(fillAmount);
}

ImageShape Image::shape() const {
    ImageShape s;
    s.sprite = sprite.get();
    s.uv = uvRect();
    s.type = type;
    s.preserveAspect = preserveAspect;
    s.fillCenter = fillCenter;
    s.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    s.fillMethod = fillMethod;
    s.fillOrigin = fillOrigin;
    s.fillClockwise = fillClockwise;
    s.fillAmount = fillAmount01();
    return s;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // A 200-pixel sprite at 100 pixels per unit gives 2. This is the final size only while the
    // anchors coincide, since a size delta adds to the anchor area.
    rt->SetSizeDelta(sprite->rect.size() / sprite->pixelsPerUnit);
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    const RectTransform* rt = rectTransform();
    // With no texture there is no alpha to test, so the hit stands.
    if (!sprite || !sprite->texture || !rt) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera,
                                                                  local))
        return false;
    // Map the point through the simple stretch of the sprite over the rectangle; sliced and
    // filled images use the same mapping, which is right for their solid inner parts.
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    const Rect uv = sprite->uv();
    // With r.x = -50, width 100 and local.x = 0, the share is 0.5.
    const float u = uv.x + (local.x - r.x) / r.width * uv.width;
    const float v = uv.y + (local.y - r.y) / r.height * uv.height;
    return sprite->texture->GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold;
}
