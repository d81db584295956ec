#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/MB.h"
#include "game/ui/PreSet.h"

class Button;
class Canvas;
class CanvasGroup;
class Image;
class RadiusRaycaster;
class UIMovHelper;

/// Base of every screen: a page of the screen stack on its own child object of the UIHandler.
/// Shown = its object is active; enabled = its canvas group blocks raycasts. It fades itself in
/// and out every frame and drives its sliding parts with the same switch.
class UIPage : public PreSet {
    DW_COMPONENT(UIPage, PreSet)
public:
    /// Editor trigger: when set, OnValidate clears it and runs SetUp(true).
    bool m_validate = false;
    /// Its alpha is the transition factor; its blocks-raycasts flag is the enabled state.
    Ref<CanvasGroup> m_canvasGroup;
    /// The dimming background: the image of the direct child named "DarkPanel".
    Ref<Image> m_darkBG;
    /// The sliding parts.
    std::vector<Ref<UIMovHelper>> m_moveUIs;
    /// Every button under the page.
    std::vector<Ref<Button>> m_buttons;
    /// The page's own canvas; its sorting order stacks the page.
    Ref<Canvas> m_canvas;
    /// The page's raycaster, switched on and off by the modal pass.
    Ref<RadiusRaycaster> m_raycaster;
    /// Never takes touches through its raycaster, is never modal, never gets the back key.
    bool m_dontUseRaycaster = false;
    /// Keeps the sorting order set in the template.
    bool m_dontChangeOrder = false;
    /// Fade state, 0 to 1.
    float m_fTransitionFactor = 0.0f;
    /// Velocity state of the fade's smoothing.
    float m_fVelocity = 0.0f;
    /// Smoothing time of the fade, in seconds.
    float m_fSmoothDampTime = 0.15f;
    /// Position among the manager's children.
    int m_index = -1;
    /// Seconds of scaled time since the page was last enabled.
    float m_timer = 0.0f;

    /// Fade state, 0 to 1.
    float TransitionFactor() const { return m_fTransitionFactor; }
    /// Fade state from which the page's buttons answer: a page still see-through is not yet
    /// readable, and a tap meant for the page below must not land on it.
    static constexpr float CLICKABLE_FADE = 0.9f;
    /// Whether its buttons answer now: enabled and faded in far enough.
    bool TakesClicks() const { return IsEnabled() && m_fTransitionFactor >= CLICKABLE_FADE; }

    /// The creation step: set up, then start hidden and disabled, buttons wired.
    void OnCreate() override;
    /// Gathers the canvas group, canvas, "DarkPanel" image, sliding parts, raycaster, buttons.
    void SetUp(bool editor) override;
    /// The per-frame step: fade, back key, sliding parts, timer.
    void OnFrame() override;
    /// Enables or disables the page (see the screen stack's rules).
    virtual void Enable(bool bEnable);
    /// Whether it blocks every enabled page drawn below it.
    virtual bool IsModalUI() const;
    /// A button of the page was clicked; derived pages call the base first.
    virtual void OnButtonClicked(Button& button);
    /// The message box's answer to a question this page asked.
    virtual void OnMessageReceiver(MB mbSent, const std::string& id);
    /// The back key went down while the page was enabled and faded in.
    virtual void OnBackButtonDown();
    /// Whether the page is playing a sequence a tap hurries (the leaderboard's climb).
    virtual bool IsPlayingOut() const { return false; }
    /// The editor's validation hook.
    void OnValidate();

    /// Activates or deactivates the page's object; nothing else.
    void Show(bool bShow);
    /// Whether the canvas group blocks raycasts.
    bool IsEnabled() const;
    /// Sets the canvas's sorting order.
    void SetSortingOrder(int order);
    /// The canvas's sorting order.
    int GetSortingOrder() const;
    /// Takes the manager's next sorting order (unless pinned at 32767 or fixed).
    void UpdateSortingOrder();
    /// Switches the raycaster on, unless the page never uses it.
    void EnableRaycaster();
    /// Switches the raycaster off.
    void DisableRaycaster();
    /// Sets the position among the manager's children.
    void SetIndex(int i) { m_index = i; }
    /// The position among the manager's children.
    int GetIndex() const { return m_index; }
    /// Rewires the buttons' click listeners (collecting the buttons again when asked or unset).
    void UpdateButtonOnClickedListenter(bool reset);
    /// Wires one button made after set-up.
    void AddButtonListener(Button* b);
    /// Order of the active list: -1 when m1 draws above m2, 1 below, 0 same.
    static int SortingOrderSort(const UIPage* m1, const UIPage* m2);
    /// Whether the button's object has that name.
    bool IsName(const Button& b, const std::string& bname) const;

private:
    void CollectButtons();
    /// The last frame the page was shown faded in (long ago for a page never shown).
    int m_upFrame = -10;
};
