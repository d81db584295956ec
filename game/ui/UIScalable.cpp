#include "game/ui/UIScalable.h"

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

void UIScalable::OnStart() {
    Image* image = GetComponent<Image>();
    if (!image || !image->sprite) return;
    const Sprite& old = *image->sprite;
    // A copy: the original may be shared by images that keep it stretched.
    std::shared_ptr<Sprite> sliced = Sprite::Create(old.texture, old.rect, m_border, 100.0f);
    sliced->pivot = Vector2(0.5f);
    sliced->name = old.name;
    image->sprite = std::move(sliced);
}
