/*
 * Works out one mask's screen rectangle and the combined clip of the masks on an object and its
 * ancestors, afresh from the current transforms on each call.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

Rect RectMask::screenRect() const {
    const auto* rt = Component::As<RectTransform>(transform());
    if (!rt) return Rect();
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    return RectTransformUtility::ScreenBounds(*rt, rt->rect(),
                                              canvas ? canvas->eventCamera() : nullptr);
}

std::optional<Rect> RectMask::ClipOf(const SceneObject* obj) {
    std::optional<Rect> clip;
    for (const SceneObject* o = obj; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            const RectMask* mask = Component::As<RectMask>(c.get());
            if (!mask || !mask->enabled()) continue;
            const Rect r = mask->screenRect();
            // The first enabled mask sets the clip outright, since overlapping with an empty start
            // would leave nothing visible.
            clip = clip ? clip->Overlap(r) : r;
        }
    return clip;
}
