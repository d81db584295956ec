/*
 * Keeps one note per engine and reuses it for each message. Say fills the label, restarts the
 * countdown, has Place position the note and then activates it; OnFrame counts down, fades the
 * note and deactivates it.
 */
#include "game/ui/UIToast.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGraphic.h"

namespace {
// The engine's live toast.
struct LiveToast {
    Ref<UIToast> toast;
};
}  // namespace

Ref<UIToast>& UIToast::instance() {
    return Engine::Get().Service<LiveToast>().toast;
}

void UIToast::Say(const std::string& text, const Rect* over) {
    UIToast* toast = instance().get();
    if (!toast || !toast->m_note || !toast->m_text) {
        Debug::LogWarning("UIToast: no toast is built to say \"" + text + "\"");
        return;
    }
    toast->m_text->text = text;
    toast->m_left = kSeconds;
    // The note being replaced may have been partly faded.
    if (toast->m_group) toast->m_group->alpha = 1.0f;
    toast->Place(over);
    toast->m_note->SetActive(true);
}

void UIToast::Place(const Rect* over) {
    auto* canvas = dynamic_cast<RectTransform*>(transform());
    auto* note = dynamic_cast<RectTransform*>(m_note->transform());
    if (!canvas || !note) return;
    // In the canvas's own units, from its middle (the note hangs from there).
    const Rect area = canvas->rect();
    // Without a rectangle the note starts at the bottom edge, and the clamp below lifts it to
    // m_lowest.
    Vector2 at(0.0f, area.yMin());
    float height = m_height;
    if (over) {
        const auto local = [canvas](Vector2 screen) {
            Vector2 p;
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, nullptr, p);
            return p;
        };
        at = local(over->center());
        // A little taller than the button, so no edge of it peeks out.
        height = std::max(height,
                          2.0f * (local(Vector2(over->center().x, over->yMax())).y - at.y) + 8.0f);
    }
    // With both anchors on one point, sizeDelta is the note's actual size, which the clamping
    // below relies on.
    note->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    note->SetSizeDelta(Vector2(note->sizeDelta().x, height));
    const Vector2 half = note->sizeDelta() * 0.5f + Vector2(m_margin);
    // Half the width plus the margin stays inside: for x from -300 to 300, a 400 wide note and
    // margin 20, x is held to -80 to 80. The max keeps the upper bound from falling under the
    // lower one, which std::clamp does not allow, when the note is too wide.
    at.x = std::clamp(at.x, area.xMin() + half.x,
                      std::max(area.xMin() + half.x, area.xMax() - half.x));
    at.y = std::clamp(at.y, area.yMin() + m_lowest,
                      std::max(area.yMin() + m_lowest, area.yMax() - half.y));
    note->SetAnchoredPosition(at);
}

std::string UIToast::Shown() {
    const UIToast* toast = instance().get();
    return toast && toast->m_note && toast->m_note->activeSelf() && toast->m_text
               ? toast->m_text->text
               : "";
}

void UIToast::OnCreate() {
    instance() = this;
    if (m_note) m_note->SetActive(false);
}

void UIToast::OnDestroy() {
    // A toast registered later stays registered when an older one is destroyed.
    if (instance().get() == this) instance().reset();
}

void UIToast::OnFrame() {
    if (!m_note || !m_note->activeSelf()) return;
    m_left -= Time::unscaledDeltaTime();
    // Stays at 1 until 0.3 s are left, then falls evenly: 0.15 s left gives 0.5.
    if (m_group) m_group->alpha = std::clamp(m_left / kFadeSeconds, 0.0f, 1.0f);
    if (m_left <= 0.0f) m_note->SetActive(false);
}
