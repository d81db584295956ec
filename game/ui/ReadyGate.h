#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class Graphic;
class SceneObject;

/// Watches whether a button's action can run now (a video loaded, a store page to open). While
/// it cannot, the button and its icon are dimmed and a tap on it only says why on the toast; the
/// button stays tappable, so a player who tries learns why. When the condition comes true the
/// button looks as before, on the page already open. A button that is not interactable (a toy
/// already taken) is left as its owner shows it.
class ReadyGate : public Component {
    DW_COMPONENT(ReadyGate, Component)
public:
    /// What the toast says for a video button with no video loaded.
    static constexpr const char* kNoVideo = "No video right now";
    /// What it says for a rating button with no store page to open.
    static constexpr const char* kNoRating = "Rating is not available here";
    /// The tint of a dimmed button's face, and of its other parts (icon, caption): opaque, so
    /// nothing behind shows through, and grey enough to read as out of use.
    static constexpr Color kDimFace = Color(0.46f, 0.47f, 0.5f, 1.0f);
    static constexpr Color kDimPart = Color(0.66f, 0.66f, 0.7f, 1.0f);

    /// Puts a gate on a button's object. Fails loudly without a button or a condition.
    static ReadyGate* Add(SceneObject& button, std::function<bool()> ready, std::string why);
    /// A gate on a rewarded video being loaded.
    static ReadyGate* NeedsVideo(SceneObject& button);
    /// A gate on the game's store page being there to open.
    static ReadyGate* NeedsStoreLink(SceneObject& button);
    /// A rewarded video is loaded now.
    static bool VideoReady();
    /// The game's store page can be opened.
    static bool StoreLinkReady();
    /// A tap on the button is refused now: a gate on it is closed. The toast then says why.
    static bool Refused(Button& button);

    /// The condition.
    std::function<bool()> m_ready;
    /// What the toast says while it is false.
    std::string m_why;
    /// What else a refused tap does (the button's wobble); may be empty.
    std::function<void()> m_onRefused;

    /// The button's action can run (or the button takes no taps anyway).
    bool IsOpen() const;
    /// It shows dimmed now.
    bool IsDimmed() const { return m_dimmed; }

    void OnEnable() override;
    void OnFrame() override;

private:
    void Dim(bool dimmed);

    struct Kept {
        Ref<Graphic> graphic;
        Color tint;
    };
    Ref<Button> m_button;
    std::vector<Kept> m_kept;  // the parts' own tints, put back when the gate opens
    Color m_normal, m_pressed;
    bool m_dimmed = false;
};
