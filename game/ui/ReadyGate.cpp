/*
 * Ties a button's look and its taps to one condition. The condition is polled on enabling and on
 * every frame, and a change of answer swaps the button's colours and its parts' tints between
 * their own and dimmed ones. Nothing here hooks into the tap itself: a click handler has to ask
 * Refused first and stop when it answers true, by which time the sound, toast and callback have
 * run.
 */
#include "game/ui/ReadyGate.h"

#include <stdexcept>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevSoundManager.h"
#include "game/ui/UIToast.h"
#include "game/ui/ZevHelper.h"

namespace {
Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
}  // namespace

ReadyGate* ReadyGate::Add(SceneObject& button, std::function<bool()> ready, std::string why) {
    auto* b = button.GetComponent<Button>();
    // The checks come before AddComponent, so a bad call leaves no half-set gate on the object.
    if (!b || !ready || why.empty())
        throw std::invalid_argument("ReadyGate on '" + button.name() +
                                    "': put it on a button's object, with a condition and the "
                                    "text that says why it is refused");
    auto* gate = button.AddComponent<ReadyGate>();
    gate->m_button = b;
    gate->m_ready = std::move(ready);
    gate->m_why = std::move(why);
    return gate;
}

ReadyGate* ReadyGate::NeedsVideo(SceneObject& button) {
    return Add(button, VideoReady, kNoVideo);
}

ReadyGate* ReadyGate::NeedsStoreLink(SceneObject& button) {
    return Add(button, StoreLinkReady, kNoRating);
}

bool ReadyGate::VideoReady() {
    // Only looked at: asking every frame must not bring the ad scheduler into being.
    const ZevAdsHandler* ads = ZevAdsHandler::Existing();
    return ads && ads->IsRewardBasedVideoLoaded();
}

bool ReadyGate::StoreLinkReady() {
    return AddressOpener::IsOpenable(ZevHelper::GetAppLink());
}

bool ReadyGate::Refused(Button& button) {
    ReadyGate* gate = button.GetComponent<ReadyGate>();
    // A missing or disabled gate refuses nothing, so a handler can ask about any button.
    if (!gate || !gate->enabled() || gate->IsOpen()) return false;
    // Looked at on the tap itself: the frame's dimming may be a frame behind.
    gate->Dim(true);
    ZevSoundManager::Click();
    const Graphic* face = button.targetGraphic.get();
    const Rect where = face ? face->screenRect() : Rect();
    UIToast::Say(gate->m_why, face ? &where : nullptr);
    if (gate->m_onRefused) gate->m_onRefused();
    return true;
}

bool ReadyGate::IsOpen() const {
    // Order matters: until Add has filled in m_button the gate counts as open, so the still empty
    // m_ready is not called.
    return !m_button || !m_button->interactable || m_ready();
}

void ReadyGate::OnEnable() {
    Dim(!IsOpen());
}

void ReadyGate::OnFrame() {
    Dim(!IsOpen());
}

void ReadyGate::Dim(bool dimmed) {
    // Without this guard a second dimmed frame would save the dimmed colours as the normal ones
    // and darken them again: a red of 1 would go to 0.46, then to about 0.21.
    if (dimmed == m_dimmed) return;
    m_dimmed = dimmed;
    if (dimmed) {
        // The button tints its own graphic every frame from its colours: those are dimmed; the
        // other parts (icon, caption) carry the dim as their tint.
        m_normal = m_button->normalColor;
        m_pressed = m_button->pressedColor;
        m_button->normalColor = Times(m_normal, kDimFace);
        m_button->pressedColor = Times(m_pressed, kDimFace);
        m_kept.clear();
        for (Graphic* g : GetComponentsInChildren<Graphic>(true)) {
            if (g == m_button->targetGraphic.get()) continue;
            m_kept.push_back({Ref<Graphic>(g), g->tint()});
            g->SetTint(Times(g->tint(), kDimPart));
        }
    } else {
        // The saved values go back whole, so a colour set elsewhere while dimmed is overwritten.
        m_button->normalColor = m_normal;
        m_button->pressedColor = m_pressed;
        for (const Kept& k : m_kept)
            if (k.graphic) k.graphic->SetTint(k.tint);
        m_kept.clear();
    }
}
