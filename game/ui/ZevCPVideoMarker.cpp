/*
 * Each frame copies this marker's position, rotation and local scale to the banner's video holder,
 * and does nothing while there is no holder.
 */
#include "game/ui/ZevCPVideoMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIZevCrossPromotionBanner.h"

void ZevCPVideoMarker::OnFrame() {
    Transform* holder = UIZevCrossPromotionBanner::GetVideoTransform();
    if (!holder) return;
    Vector3 p = transform()->position();
    // Without a canvas, or a camera on it, the world position is passed on unchanged.
    if (Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(true);
        canvas && canvas->worldCamera)
        p = canvas->worldCamera->WorldToScreenPoint(p);
    holder->SetPosition(p);
    holder->SetRotation(transform()->rotation());
    holder->SetLocalScale(transform()->localScale());
}
