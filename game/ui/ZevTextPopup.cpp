/*
 * Runs one floating text from a start call to its own deactivation. Either ShowText overload
 * activates the object, stores colour, speed and delay, zeroes m_stateTimer and fits the pill;
 * OnFrame then counts the delay down and derives opacity, rise and scale from that timer. Once the
 * opacity runs out the object goes inactive, and another ShowText can start it again.
 */
#include "game/ui/ZevTextPopup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace {
// The pill's margin round the text, in canvas units: across, and above and below.
constexpr Vector2 kBackingPad(48.0f, 20.0f);
}  // namespace

void ZevTextPopup::OnCreate() {
    // A label assigned beforehand wins; with no label and no child m_text stays null, which the
    // other methods check for.
    if (!m_text && gameObject()->ChildCount() > 0)
        m_text = gameObject()->Child(0)->GetComponent<TextGraphic>();
}

void ZevTextPopup::ShowText(const Vector3& pos, const std::string& text, const Color& c,
                            float speed, float delay) {
    gameObject()->SetActive(true);
    m_delayTimer = delay;
    transform()->SetPosition(pos);
    m_color = c;
    if (m_text) {
        m_text->text = text;
        m_text->color = c;
    }
    m_speed = speed;
    m_stateTimer = 0.0f;
    transform()->SetLocalScale(Vector3(0.0f));
    // Must follow the text assignment, because the pill is measured from the label's current runs.
    FitBacking();
}

void ZevTextPopup::FitBacking() {
    if (!m_backing || !m_text) return;
    const std::shared_ptr<Font> font = m_text->font ? m_text->font : Font::Default();
    RectTransform* rt = m_backing->rectTransform();
    if (!font || !rt) return;
    const Vector2 size = TextLayout::PreferredSize(*font, m_text->Runs(), m_text->lineSpacing);
    rt->SetSizeDelta(size + kBackingPad);
}

void ZevTextPopup::ShowText(const std::string& text, const Color& c, float speed, float delay) {
    gameObject()->SetActive(true);
    m_delayTimer = delay;
    m_color = c;
    if (m_text) {
        m_text->text = text;
        m_text->color = c;
    }
    m_speed = speed;
    m_stateTimer = 0.0f;
    FitBacking();
}

Routine ZevTextPopup::OnShow(float delay) {
    co_await Seconds(delay);
    gameObject()->SetActive(true);
}

void ZevTextPopup::OnFrame() {
    const float dt = Time::deltaTime();
    m_delayTimer -= dt;
    // A zero or negative delay passes on the first frame, which already advances m_stateTimer.
    if (m_delayTimer > 0.0f) return;
    if (m_text && !m_text->gameObject()->activeSelf()) m_text->gameObject()->SetActive(true);
    m_stateTimer += dt;
    const float t = m_stateTimer;
    // Full opacity for half a second, then a linear fade until about one second.
    const float alpha = Mathf::Clamp01(2.0f * (1.0f - t)) - dt;
    // At t = 0.75 and dt = 0.02 this is 0.5 - 0.02 = 0.48; it can dip to -dt at the end, hence the
    // pill's clamp below.
    m_color.a = alpha;
    const float rise = m_speed * dt * alpha * 2.5f;  // rises as fast as it is opaque
    if (rise != 0.0f) {
        Vector3 p = transform()->position();
        p.y += rise;
        transform()->SetPosition(p);
    }
    if (m_text) m_text->color = m_color;
    if (m_backing) m_backing->color.a = m_backingAlpha * std::max(alpha, 0.0f);
    // Grows linearly to full size in 0.1 s: t = 0.05 gives half scale.
    transform()->SetLocalScale(Vector3(Mathf::Clamp01(10.0f * t)));
    if (alpha <= 0.0f) gameObject()->SetActive(false);
}
