/*
 * Plays the logo object's audio source at start, unless the sound switch is off or the object has
 * no source.
 */
#include "game/services/ZevLogo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/services/ZevMusicSave.h"

void ZevLogo::OnStart() {
    if (!ZevMusicSave::SoundIsOn()) return;
    if (AudioSource* source = gameObject()->GetComponent<AudioSource>()) source->Play();
}
