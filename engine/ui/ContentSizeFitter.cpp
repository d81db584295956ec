#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::Fit(const GridLayoutGroup& layout) {
    auto* rt = Component::As<RectTransform>(transform());
    if (!rt || !enabled()) return;
    // The size delta is what is left after the anchors' share of the parent.
    const Vector2 anchorArea = rt->parentRect().size() * (rt->anchorMax() - rt->anchorMin());
    Vector2 sd = rt->sizeDelta();
    if (horizontalFit == FitMode::PreferredSize) sd.x = layout.preferredWidth() - anchorArea.x;
    if (verticalFit == FitMode::PreferredSize) sd.y = layout.preferredHeight() - anchorArea.y;
    rt->SetSizeDelta(sd);
}
