/*
 * Each RichText label found is given the same shared typeface, m_newAsset.
 */
#include "game/ui/ZevChangeTMPFont.h"

#include "engine/core/Engine.h"
#include "engine/ui/RichText.h"

void ZevChangeTMPFont::ChangeFont() {
    for (RichText* label : engine().FindObjectsOfType<RichText>(true)) label->font = m_newAsset;
}
