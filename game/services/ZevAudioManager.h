#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/services/SoundDesc.h"

namespace Zev {

/// The process-wide sound player. A sound asked for by name plays the SoundDesc of that name
/// (or plain settings when the list has none) on the next source of a pool of ten. The clip is
/// the desc's own, else the one registered in the resources as "Sounds/<name>"; a sound with no
/// clip plays nothing. Where nothing can hear the output (a headless run) a sound plays a
/// silent clip of its name instead, so it is never synthesised. A sound may be placed left or
/// right (pan), as where its source is on screen. The manager also plays the background music,
/// on a source of its own, while the music switch is on and the output can be heard (a headless
/// run never makes it); a sting turns the music down under it for its length.
class ZevAudioManager : public Component {
    DW_COMPONENT(ZevAudioManager, Component)
public:
    /// The current engine's live manager.
    static Ref<ZevAudioManager>& instance();
    /// Global volume factor of the current engine (see VolumeFactor).
    static float& m_volumeFactor();
    /// One-shot pitch factor: applied to the next sound played, then back to 1.
    static float& PITCH_FACTOR();
    /// Sources in the pool.
    static constexpr int POOL_SIZE = 10;
    /// The name of the click sound of buttons.
    static constexpr const char* CLICK_SOUND = "Click";
    /// The moments' sounds.
    static constexpr const char* COUNT_TICK_SOUND = "CountTick";
    static constexpr const char* WIN_SOUND = "WinSting";
    static constexpr const char* LOSE_SOUND = "LoseSting";
    static constexpr const char* STAR_SOUND = "StarArrive";
    static constexpr const char* PAGE_SOUND = "PageOpen";
    static constexpr const char* BIN_SOUND = "BinSlide";
    static constexpr const char* PRESS_SOUND = "ButtonPress";
    static constexpr const char* EMOTE_SOUND = "EmotePop";
    static constexpr const char* LAND_SOUND = "ToyLand";
    static constexpr const char* CLIMB_SOUND = "ClimbTick";
    static constexpr const char* EARN_SOUND = "EarnTick";
    static constexpr const char* STAR_FILL_SOUND = "StarFill";
    static constexpr const char* CANCEL_SOUND = "CancelSting";
    /// A three-star win, in place of the win sting.
    static constexpr const char* FANFARE_SOUND = "Fanfare";
    /// The stings: the verdicts of a trade, each ducking the music while it sounds.
    static constexpr const char* STINGS[] = {WIN_SOUND, LOSE_SOUND, CANCEL_SOUND, FANFARE_SOUND};
    /// The music's loudness with nothing over it, under the effects.
    static constexpr float MUSIC_VOLUME = 0.35f;
    /// The music's share of that while a sting sounds.
    static constexpr float MUSIC_DUCK = 0.3f;

    /// The named sounds (set in the scene).
    std::vector<SoundDesc> sounds;
    /// The pool of sources, made before the first frame.
    std::vector<Ref<AudioSource>> m_audioSources;
    /// Sounds playing in a loop.
    std::vector<SoundDesc> m_loopAudios;
    /// Next pool source to use.
    int m_audioSourceIndex = 0;
    /// When each cue last played, in unscaled seconds.
    std::unordered_map<std::string, float> m_lastCue;
    /// The music's source, made when the music first plays.
    Ref<AudioSource> m_music;
    /// Unscaled time until which a sting holds the music down.
    float m_duckUntil = -1.0f;
    /// The music's current share of MUSIC_VOLUME (1 unducked), eased toward its target.
    float m_musicShare = 1.0f;

    /// The global volume factor.
    static float VolumeFactor() { return m_volumeFactor(); }
    /// Sets the global volume factor.
    static void SetVolumeFactor(float f) { m_volumeFactor() = f; }

    /// Plays a sound by name (while sound is on and a manager exists).
    static void Play(const std::string& sound, float factor = 1.0f, float delay = 0.0f,
                     bool loop = false, float pan = 0.0f);
    /// Plays the sound of a moment of the game (a page, a count, a sting) by name, at its base
    /// volume and pitch: it never draws from the game's random sequence, so adding one changes
    /// nothing else that happens.
    /// A cue asked for again within `minGap` seconds of unscaled time is skipped, so a
    /// fast-repeating moment (a count ticking) stays a patter rather than a buzz.
    static void PlayCue(const std::string& sound, float factor = 1.0f, float minGap = 0.0f,
                        float pan = 0.0f);
    /// Plays one of the numbered variants "<sound>01" to "<sound>NN" (NN = maxNumber).
    static void PlayRandom(const std::string& sound, int maxNumber, float factor = 1.0f,
                           float delay = 0.0f, bool loop = false, float pan = 0.0f);
    /// The pan of a point of the world as the main camera sees it: -1 at the screen's left
    /// edge to 1 at its right (0 without a camera), a little short of the edges so a sound is
    /// never in one ear only.
    static float PanAt(const Vector3& world);
    /// Stops the first looping sound of that name.
    static void StopLoopSound(const std::string& s);
    /// Stops every looping sound.
    static void StopAllSounds();
    /// `sound` followed by a random number from 1 to `count`.
    static std::string Random(const std::string& sound, int count);
    /// The click of a button.
    static void ButtonClicked();
    /// The resource path of a sound's clip.
    static std::string ClipPath(const std::string& sound) { return "Sounds/" + sound; }

    /// Becomes the live manager and outlives scene loads, or gives way to the live one.
    void OnCreate() override;
    /// Makes the pool of sources.
    void OnStart() override;
    /// Starts, stops and ducks the music.
    void OnFrame() override;
    /// Stops the loops and clears the live manager.
    void OnDestroy() override;

private:
    void PlayNamed(const std::string& sound, float factor, float delay, bool loop, bool vary,
                   float pan);
    // The registered clip of a sound, or a silent one of its name when nothing can hear it.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& sound);
    // The silent stand-ins, by sound name.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> m_unheard;
    AudioSource* NextSource();
};

}  // namespace Zev
