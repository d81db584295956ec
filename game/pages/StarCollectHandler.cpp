#include "game/pages/StarCollectHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAudioManager.h"
#include "game/ui/ZevScaleOnEnable.h"

namespace {
// The registered handler belongs to the engine: another engine has its own.
struct Registered {
    Ref<StarCollectHandler> handler;
};
}  // namespace

StarCollectHandler* StarCollectHandler::I() {
    Registered* r = Engine::Get().TryService<Registered>();
    return r ? r->handler.get() : nullptr;
}

void StarCollectHandler::OnCreate() {
    engine().Service<Registered>().handler = this;
}

void StarCollectHandler::OnDestroy() {
    // Nothing flies to a counter that is gone: the counter of the next screen shows them all.
    UserData::StarsToShow() = 0;
    Registered* r = engine().TryService<Registered>();
    if (r && r->handler.get() == this) r->handler.reset();
}

RectTransform* StarCollectHandler::AddStar(Vector3 screenPos, float delayTimer, float scaleFactor) {
    if (!m_marker || !m_starTemplate) return nullptr;
    SceneObject* obj = m_starTemplate.make(m_marker.get());
    if (!obj) return nullptr;
    auto* star = static_cast<RectTransform*>(obj->transform());
    // The place is set before the copy is activated, so it first appears where the flight begins.
    star->SetPosition(screenPos);
    obj->SetActive(true);
    if (auto* pop = obj->GetComponent<ZevScaleOnEnable>()) {
        pop->SetOrg(Vector3(scaleFactor));
        // A negative timer delays the pop: a delayTimer of 2 starts it at -1.5.
        pop->SetTimer(-0.75f * delayTimer);
    }
    ++m_count;
    StartRoutine(Fly(star, delayTimer));
    return star;
}

RectTransform* StarCollectHandler::AddStar(RectTransform* ui, float delayTimer) {
    if (!ui || !m_marker) return nullptr;
    RectTransform* star = AddStar(ui->position(), delayTimer, 1.0f);
    if (!star) return nullptr;
    // The star starts at the size of the element it leaves.
    const float markerScale = m_marker->lossyScale().x;
    // The star is a child of the marker, so its scale is relative to it: an element at 0.5 under a
    // marker at 2 gives 0.25. A marker scale of 0 falls back to 1 instead of dividing.
    const float ratio = markerScale != 0.0f ? ui->lossyScale().x / markerScale : 1.0f;
    if (auto* pop = star->gameObject()->GetComponent<ZevScaleOnEnable>())
        pop->SetOrg(Vector3(ratio));
    return star;
}

void StarCollectHandler::Shown() {
    m_count = std::max(0, m_count - 1);
    UserData::StarsToShow() = std::max(0, UserData::StarsToShow() - 1);
}

Routine StarCollectHandler::Fly(Ref<RectTransform> star, float delayTimer) {
    co_await EndOfFrame();
    if (delayTimer > 0.0f) co_await Seconds(delayTimer);
    if (!star) {
        Shown();
        co_return;
    }
    auto* pop = star->gameObject()->GetComponent<ZevScaleOnEnable>();
    const Vector3 startScale = pop ? pop->GetOrg() : star->localScale();
    const Vector3 endScale = m_star ? m_star->localScale() * 0.8f : Vector3(0.8f);
    const Vector3 startPos = star->localPosition();
    // It hangs where it popped for the first half, then falls into the marker ever faster.
    for (float t = 0.0f; t <= 1.0f; t += 1.1f * Time::deltaTime()) {
        if (!star) {
            Shown();
            co_return;
        }
        const float p = Mathf::Clamp01((t - 0.5f) * 2.0f);
        star->SetLocalPosition(startPos * std::sqrt(1.0f - p));
        const Vector3 s = startScale + (endScale - startScale) * p;
        if (pop) pop->SetOrg(s);
        co_await NextFrame();
    }
    if (star) star->gameObject()->SetActive(false);
    if (m_star) {
        // Its own pop plays again as the star lands.
        m_star->gameObject()->SetActive(false);
        m_star->gameObject()->SetActive(true);
    }
    Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::STAR_SOUND);
    co_await EndOfFrame();
    Shown();
    if (star) engine().Destroy(star->gameObject());
}
