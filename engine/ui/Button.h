#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

class Graphic;

/// A clickable control: a click on it (or on a child without handlers of its own) calls its
/// click listeners while it is interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    DW_COMPONENT(Button, Component)
public:
    /// The click listeners.
    class ButtonClickedEvent {
    public:
        /// Adds a listener; answers a handle for RemoveListener.
        int AddListener(std::function<void()> f);
        /// Removes one listener.
        void RemoveListener(int handle);
        /// Removes every listener added at run time.
        void RemoveAllListeners() { m_listeners.clear(); }
        /// Number of listeners.
        size_t listenerCount() const { return m_listeners.size(); }
        /// Calls every listener, in the order they were added.
        void Invoke();

    private:
        struct Entry {
            int handle;
            std::function<void()> f;
        };
        std::vector<Entry> m_listeners;
        int m_next = 1;
    };

    /// Whether it accepts clicks (the canvas groups above must agree too).
    bool interactable = true;
    /// The graphic that shows its state (its own by default).
    Ref<Graphic> targetGraphic;
    /// Tint while idle.
    Color normalColor = Color::White();
    /// Tint while held down.
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    /// Tint while not interactable.
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    /// Called on every click.
    ButtonClickedEvent onClick;

    /// Interactable, enabled and allowed by every canvas group above (the groups' answer is
    /// kept until the hierarchy changes).
    bool IsInteractable() const;
    /// Clicks it as a person would (tests, the autoplay bot, keyboard shortcuts).
    void Press();

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ApplyTint();
    bool GroupsAllowInteraction() const;
    bool m_pressed = false;
    mutable bool m_groupsAllow = true;  // as of m_groupsVersion
    mutable uint64_t m_groupsVersion = 0;
};
