/*
 * Passes text and colour to one of two labels; with neither set, writes do nothing and reads give
 * a fallback.
 */
#include "game/ui/ZevText.h"

#include "engine/core/SceneObject.h"

void ZevText::SetText(const std::string& s) {
    if (m_text)
        m_text->text = s;
    else if (m_tmpText)
        m_tmpText->text = s;
}

std::optional<std::string> ZevText::GetText() const {
    if (m_text) return m_text->text;
    if (m_tmpText) return m_tmpText->text;
    return std::nullopt;
}

void ZevText::SetColor(const Color& c) {
    if (m_text)
        m_text->color = c;
    else if (m_tmpText)
        m_tmpText->color = c;
}

Color ZevText::GetColor() const {
    if (m_text) return m_text->color;
    if (m_tmpText) return m_tmpText->color;
    return Color::White();
}

bool ZevText::OnValidate() {
    // The base call clears the flag, so labels are looked up once per request and then replace
    // both references, even with none.
    if (!ZevOnValidate::OnValidate()) return false;
    m_text = GetComponent<Text>();
    m_tmpText = GetComponent<RichText>();
    return true;
}
