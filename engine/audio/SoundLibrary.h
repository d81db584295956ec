#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class Resources;

/// The game's sounds, synthesised in code (the project ships no recordings): a pick-up pop
/// ("ClickObject"), a let-go pop ("ReleaseObject"), three wooden knocks ("WoodImpact01" to
/// "WoodImpact03"), the button tick ("Click"), the money count-up tick ("CountTick"), the stings
/// closing a trade won or lost ("WinSting", "LoseSting"), a star landing ("StarArrive"), a page
/// opening ("PageOpen"), a bin sliding in ("BinSlide"), a trade button pressed on the desk
/// ("ButtonPress"), the opponent's emote popping up ("EmotePop"), a toy landing in its bin
/// ("ToyLand"), a place climbed on the leaderboard ("ClimbTick"), the "you earned" count's tick
/// ("EarnTick"), a star's bar filling ("StarFill"), a cancelled trade's sting ("CancelSting") and
/// the fanfare of a three-star trade ("Fanfare"). The same name always gives the same samples. The
/// background music is apart from the table: minutes long, it is made once per process and only
/// when something can hear it.
class SoundLibrary {
public:
    /// Sample rate of every built-in clip.
    static constexpr int kSampleRate = 44100;
    /// The built-in sound names.
    static const std::vector<std::string>& Names();
    /// A built-in sound by name, or nullptr.
    static std::shared_ptr<AudioClip> Make(const std::string& name);
    /// The background music: a loop of a few minutes (mono, kMusicRate), the same every run.
    static std::shared_ptr<const AudioClip> Music();
    /// Sample rate of the music: it holds no high partials, so half rate halves its cost.
    static constexpr int kMusicRate = 22050;
    /// Registers every built-in sound as "Sounds/<name>", synthesised when first loaded.
    static void RegisterBuiltIn(Resources& resources);
};
