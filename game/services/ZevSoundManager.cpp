/*
 * Forwards the button click to the audio manager.
 */
#include "game/services/ZevSoundManager.h"

#include "game/services/ZevAudioManager.h"

void ZevSoundManager::Click() {
    Zev::ZevAudioManager::ButtonClicked();
}
