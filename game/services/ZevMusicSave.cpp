/*
 * Holds the two switches in an engine service and mirrors them in the preferences. Init must run
 * before stored values count. Writing through the returned references changes memory only; the
 * toggles also store.
 */
#include "game/services/ZevMusicSave.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

namespace {

struct Switches {
    bool sound = true;
    bool music = true;
};
Switches& Current() {
    return Engine::Get().Service<Switches>();
}

void ApplySound() {
    Engine::Get().audio().SetPaused(!ZevMusicSave::SoundIsOn());
}

}  // namespace

bool& ZevMusicSave::SoundIsOn() {
    return Current().sound;
}
bool& ZevMusicSave::MusicIsOn() {
    return Current().music;
}

void ZevMusicSave::Init() {
    // Only 1 reads as on; any other stored number, such as 2, turns the switch off.
    SoundIsOn() = Prefs::GetInt(SOUND_ON, 1) == 1;
    MusicIsOn() = Prefs::GetInt(MUSIC_ON, 1) == 1;
    ApplySound();
}

void ZevMusicSave::ToggleSound() {
    SoundIsOn() = !SoundIsOn();
    Prefs::SetInt(SOUND_ON, SoundIsOn() ? 1 : 0);
    ApplySound();
}

void ZevMusicSave::ToggleMusic() {
    MusicIsOn() = !MusicIsOn();
    Prefs::SetInt(MUSIC_ON, MusicIsOn() ? 1 : 0);
}
