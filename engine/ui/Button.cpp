/*
 * Turns pointer events into clicks and a tint. Down, up and click arrive from the event system; a
 * click goes through Press(), which calls the listeners only while IsInteractable() holds.
 * m_pressed is set by an accepted press and read by ApplyTint(), which runs again on each late
 * frame, so a change to interactable or to the groups shows without any notice.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

// Handles count up from 1 and a removal does not free its number, so an old handle cannot match a
// newer listener.
int Button::ButtonClickedEvent::AddListener(std::function<void()> f) {
    m_listeners.push_back({m_next, std::move(f)});
    return m_next++;
}

void Button::ButtonClickedEvent::RemoveListener(int handle) {
    std::erase_if(m_listeners, [handle](const Entry& e) { return e.handle == handle; });
}

void Button::ButtonClickedEvent::Invoke() {
    // A listener may add or remove listeners: call the ones present when the click happened.
    const std::vector<Entry> now = m_listeners;
    for (const Entry& e : now)
        if (e.f) e.f();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

bool Button::GroupsAllowInteraction() const {
    const uint64_t version = engine().hierarchyVersion();
    if (m_groupsVersion != version) {
        m_groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
        m_groupsVersion = version;
    }
    return m_groupsAllow;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    // ExecuteEvents skips disabled components, so the release may never arrive; clearing here
    // keeps the button from coming back in its pressed tint.
    m_pressed = false;
    ApplyTint();
}

void Button::OnLateFrame() {
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else
        g->SetTint(m_pressed ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}
