#include "game/pages/ShopToyFlight.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/FidgetNode.h"
#include "game/ui/MovHelper.h"

namespace {
// The arc lifts this share of the distance above the straight line, and the picture swells
// this much at its top.
constexpr float kLift = 0.35f;
constexpr float kSwell = 0.25f;

// A picture's size in world units.
Vector2 WorldSize(const Image& image) {
    const auto* rt = dynamic_cast<const RectTransform*>(image.transform());
    const Vector3 s = image.transform()->lossyScale();
    return rt ? rt->rect().size() * Vector2(s.x, s.y) : Vector2(0.0f);
}
}  // namespace

ShopToyFlight* ShopToyFlight::Launch(Transform* parent, const Image& from, FidgetNode& card) {
    if (!parent || !card.m_icon || !from.sprite) return nullptr;
    const Vector2 fromSize = WorldSize(from), toSize = WorldSize(*card.m_icon);
    const Vector3 parentScale = parent->lossyScale();
    if (fromSize.x <= 0.0f || fromSize.y <= 0.0f || parentScale.x == 0.0f || parentScale.y == 0.0f)
        return nullptr;
    SceneObject* obj =
        parent->gameObject()->scene()->CreateObject<RectTransform>("FlyingToy", parent);
    auto* rt = static_cast<RectTransform*>(obj->transform());
    rt->SetSizeDelta(fromSize / Vector2(parentScale.x, parentScale.y));
    auto* picture = obj->AddComponent<Image>();
    picture->sprite = from.sprite;
    picture->preserveAspect = true;
    picture->raycastTarget = false;  // taps go on to the shop beneath
    auto* flight = obj->AddComponent<ShopToyFlight>();
    flight->m_card = &card;
    flight->m_from = from.transform()->position();
    flight->m_to = card.m_icon->transform()->position();
    flight->m_endScale = std::min(toSize.x / fromSize.x, toSize.y / fromSize.y);
    rt->SetPosition(flight->m_from);
    return flight;
}

Vector3 ShopToyFlight::PointAt(float k) const {
    const float e = MovHelper::Easing::Cubic::InOut(Mathf::Clamp01(k));
    // A quadratic curve through a point lifted above the middle of the way.
    const Vector3 lift(0.0f, kLift * glm::length(m_to - m_from), 0.0f);
    const Vector3 mid = (m_from + m_to) * 0.5f + lift;
    return (1.0f - e) * (1.0f - e) * m_from + 2.0f * (1.0f - e) * e * mid + e * e * m_to;
}

float ShopToyFlight::ScaleAt(float k) const {
    const float c = Mathf::Clamp01(k);
    const float e = MovHelper::Easing::Cubic::InOut(c);
    return (1.0f + (m_endScale - 1.0f) * e) * (1.0f + kSwell * std::sin(Mathf::PI * c));
}

void ShopToyFlight::OnFrame() {
    if (m_landed) return;
    m_time += Time::deltaTime();
    const float k = m_time / FLIGHT_TIME;
    transform()->SetPosition(PointAt(k));
    transform()->SetLocalScale(Vector3(ScaleAt(k), ScaleAt(k), 1.0f));
    if (k >= 1.0f) Land(true);
}

void ShopToyFlight::OnDisable() {
    Land(false);
}

void ShopToyFlight::Land(bool pop) {
    if (m_landed) return;
    m_landed = true;
    if (FidgetNode* card = m_card.get()) {
        // The card counts the toy now it is in, with its pop when it can be seen.
        if (pop && card->isActiveAndEnabled())
            card->OnReturned();
        else
            card->UpdateStatus();
    }
    engine().Destroy(gameObject());
}
