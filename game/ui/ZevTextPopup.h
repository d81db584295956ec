#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Graphic;
class TextGraphic;

/// One floating text: pops up at a world position, grows in, rises and fades, then frees
/// itself (deactivates its object).
class ZevTextPopup : public Component {
    DW_COMPONENT(ZevTextPopup, Component)
public:
    /// The label (when unset, the label of the first child).
    Ref<TextGraphic> m_text;
    /// A pill behind the label (optional): sized to the text when it starts, faded with it, so a
    /// light text reads over any desk or toy.
    Ref<Graphic> m_backing;
    /// The pill's opacity while the text is fully shown.
    float m_backingAlpha = 0.8f;
    /// The requested colour; its alpha is rewritten every frame.
    Color m_color = Color::White();
    /// Seconds since the text started to move.
    float m_stateTimer = 0.0f;
    /// Rising speed factor.
    float m_speed = 1.0f;
    /// Seconds left before the text starts.
    float m_delayTimer = -1.0f;

    /// Starts the text at a world position, from zero size.
    void ShowText(const Vector3& pos, const std::string& text, const Color& c, float speed,
                  float delay);
    /// Starts the text where it is, at its current size.
    void ShowText(const std::string& text, const Color& c, float speed, float delay);
    /// Waits `delay` seconds of game time, then activates the text's object.
    Routine OnShow(float delay);

    void OnCreate() override;
    void OnFrame() override;

private:
    /// Sizes the pill to the label's text on one line.
    void FitBacking();
};
