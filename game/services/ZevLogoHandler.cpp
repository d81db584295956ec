/*
 * Asks the fade overlay, if there is one, to load the next scene.
 */
#include "game/services/ZevLogoHandler.h"

#include "game/services/FadeOutScreen.h"

void ZevLogoHandler::OnStart() {
    if (FadeOutScreen* fade = FadeOutScreen::Instance()) fade->LoadScene(m_nextScene, 2.0f);
}
