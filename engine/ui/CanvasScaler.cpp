/*
 * Works out how many pixels one canvas unit covers, either as a fixed factor or from the ratio of
 * screen size to reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

float CanvasScaler::ScaleFactorFor(int w, int h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float sx = static_cast<float>(std::max(1, w)) / referenceResolution.x;
    const float sy = static_cast<float>(std::max(1, h)) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blend in log space so that a 2x wider and a 2x taller screen weigh the same.
            const float t = Mathf::Clamp01(matchWidthOrHeight);
            // With sx 2, sy 0.5 and t 0.5 the logs 1 and -1 average to 0, giving scale 1, where a
            // plain average would give 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
        }
    }
}
