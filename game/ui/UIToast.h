#pragma once
#include <string>

#include "engine/render/Rect.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;
class SceneObject;
class TextGraphic;

/// A short note over every page saying why a tap did nothing ("No video right now"). It lies
/// over the button that was tapped (the button's answer), never lower than the band above the
/// toy strip and always whole on screen. It lets touches through, counts real time (a popup may
/// have stopped the game's) and fades out after a couple of seconds; a new note replaces the one
/// showing and starts the count again.
class UIToast : public Component {
    DW_COMPONENT(UIToast, Component)
public:
    /// How long a note stays, fade included, in seconds of real time.
    static constexpr float kSeconds = 2.2f;
    /// The last part of it, in which it fades out.
    static constexpr float kFadeSeconds = 0.3f;

    /// The current engine's toast (none until the screen stack has built one).
    static Ref<UIToast>& instance();
    /// Shows a note on the engine's toast over a screen rectangle (none: in the lowest band);
    /// with no toast built it is only logged.
    static void Say(const std::string& text, const Rect* over = nullptr);
    /// The note on screen now, "" when none.
    static std::string Shown();

    /// What comes and goes: the pill with the label.
    Ref<SceneObject> m_note;
    /// The note's label.
    Ref<TextGraphic> m_text;
    /// Fades the note out.
    Ref<CanvasGroup> m_group;
    /// The lowest the note's middle goes, in canvas units above the canvas's bottom.
    float m_lowest = 0.0f;
    /// The least room it keeps from the screen's edges, in canvas units.
    float m_margin = 20.0f;
    /// Its least height, in canvas units: over a taller button it grows to cover it.
    float m_height = 0.0f;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void Place(const Rect* over);
    float m_left = 0.0f;
};
