/*
 * Sizes two bar fills every late frame from the running totals of two counters, measured against
 * the larger of their targets.
 */
#include "game/pages/TradeValueBars.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/MCounter.h"

namespace {
void Fit(Image* fill, float length) {
    auto* rect = fill ? dynamic_cast<RectTransform*>(fill->transform()) : nullptr;
    if (!rect) return;
    // With size delta and position at zero, the anchors alone set the extent: a length of 0.5
    // covers the left half.
    rect->SetAnchors(Vector2(0.0f), Vector2(length, 1.0f));
    rect->SetSizeDelta(Vector2(0.0f));
    rect->SetAnchoredPosition(Vector2(0.0f));
    // A bar of no length shows no sliver of its rounded ends.
    if (fill->enabled() != (length > 0.0f)) fill->SetEnabled(length > 0.0f);
}
}  // namespace

TradeValueBars::Lengths TradeValueBars::For(int get, int give, int largest) {
    if (largest <= 0) return {};
    const float top = static_cast<float>(largest);
    auto length = [top](int v) { return std::clamp(static_cast<float>(v) / top, 0.0f, 1.0f); };
    return {length(get), length(give)};
}

void TradeValueBars::OnLateFrame() {
    if (!m_getTotal || !m_giveTotal) return;
    // Targets keep the scale steady during the count: with targets 40 and 80, a running 20 gives
    // 0.25.
    const int largest = std::max(m_getTotal->m_targetNumber, m_giveTotal->m_targetNumber);
    m_shown = For(m_getTotal->m_moneyNumber, m_giveTotal->m_moneyNumber, largest);
    Fit(m_getFill.get(), m_shown.get);
    Fit(m_giveFill.get(), m_shown.give);
}
