#pragma once

/// The sound and music switches, kept between runs. The sound switch pauses all audio. The
/// switches belong to the current engine and start on.
class ZevMusicSave {
public:
    ZevMusicSave() = delete;

    /// Preference key of the sound switch (1 on, 0 off; absent means on).
    static constexpr const char* SOUND_ON = "SOUND_ON";
    /// Preference key of the music switch (1 on, 0 off; absent means on).
    static constexpr const char* MUSIC_ON = "MUSIC_ON";

    /// The sound switch.
    static bool& SoundIsOn();
    /// The music switch.
    static bool& MusicIsOn();

    /// Reads both switches and pauses or resumes all audio to match the sound switch.
    static void Init();
    /// Flips and stores the sound switch, pausing or resuming all audio.
    static void ToggleSound();
    /// Flips and stores the music switch.
    static void ToggleMusic();
};
