/*
 * Each Text label found shares the one font object in m_newFont.
 */
#include "game/ui/ZevChangeFont.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

void ZevChangeFont::ChangeFont() {
    for (Text* label : engine().FindObjectsOfType<Text>(true)) label->font = m_newFont;
}
