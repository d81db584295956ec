#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/audio/MusicLoop.h"
#include "engine/core/Resources.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Noise of our own, so the clips never touch the game's random sequence.
struct Noise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

std::shared_ptr<AudioClip> NewClip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = SoundLibrary::kSampleRate;
    c->samples.assign(static_cast<size_t>(seconds * SoundLibrary::kSampleRate), 0.0f);
    return c;
}

void Normalise(AudioClip& c, float peak) {
    float m = 0.0f;
    for (float s : c.samples) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    for (float& s : c.samples) s *= peak / m;
    // A few samples of fade at both ends keep the edges from clicking.
    const size_t fade = std::min<size_t>(64, c.samples.size() / 4);
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / fade;
        c.samples[i] *= k;
        c.samples[c.samples.size() - 1 - i] *= k;
    }
}

// A pitch sweep with a fast decay: the pop of picking up or letting go.
std::shared_ptr<AudioClip> Pop(const std::string& name, float seconds, float from, float to,
                               float decay, float peak) {
    auto c = NewClip(name, seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const float t = static_cast<float>(i) / SoundLibrary::kSampleRate;
        const float f = to + (from - to) * std::exp(-t * 40.0f);
        phase += kTwoPi * f / SoundLibrary::kSampleRate;
        c->samples[i] = std::sin(phase) * std::exp(-t * decay);
    }
    Normalise(*c, peak);
    return c;
}

// A knock on wood: a few damped partials over a short burst of filtered noise.
std::shared_ptr<AudioClip> Knock(const std::string& name, float base, uint32_t seed, float peak,
                                 float seconds = 0.22f) {
    auto c = NewClip(name, seconds);
    const float ratios[4] = {1.0f, 2.32f, 3.91f, 5.47f};
    const float gains[4] = {1.0f, 0.55f, 0.3f, 0.15f};
    const float decays[4] = {28.0f, 40.0f, 55.0f, 75.0f};
    Noise noise{seed};
    float low = 0.0f;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const float t = static_cast<float>(i) / SoundLibrary::kSampleRate;
        float s = 0.0f;
        for (int k = 0; k < 4; ++k)
            s += gains[k] * std::sin(kTwoPi * base * ratios[k] * t) * std::exp(-t * decays[k]);
        low += 0.25f * (noise.Next() - low);
        s += 0.8f * low * std::exp(-t * 180.0f);
        c->samples[i] = s;
    }
    Normalise(*c, peak);
    return c;
}
// A bell-like note that starts `at` seconds in: a tone and its octave, struck and left to ring.
void AddNote(AudioClip& c, float at, float freq, float decay, float gain) {
    const size_t from = static_cast<size_t>(at * SoundLibrary::kSampleRate);
    for (size_t i = from; i < c.samples.size(); ++i) {
        const float t = static_cast<float>(i - from) / SoundLibrary::kSampleRate;
        const float attack = std::min(1.0f, t * 400.0f);
        c.samples[i] += gain * attack * std::exp(-t * decay) *
                        (std::sin(kTwoPi * freq * t) + 0.3f * std::sin(kTwoPi * 2.0f * freq * t));
    }
}

struct Note {
    float at, freq;
};

// A short tune of notes, each ringing on under the next.
std::shared_ptr<AudioClip> Tune(const std::string& name, float seconds,
                                std::initializer_list<Note> notes, float decay, float peak) {
    auto c = NewClip(name, seconds);
    for (const Note& n : notes) AddNote(*c, n.at, n.freq, decay, 1.0f);
    Normalise(*c, peak);
    return c;
}

// A brass-like note: a stack of harmonics that opens up as it swells, with a slow vibrato, held
// for `length` seconds and let go. Added into the clip from `at` seconds.
void AddHorn(AudioClip& c, float at, float freq, float length, float gain) {
    const size_t from = static_cast<size_t>(at * SoundLibrary::kSampleRate);
    const size_t to = std::min(
        c.samples.size(), from + static_cast<size_t>((length + 0.12f) * SoundLibrary::kSampleRate));
    for (size_t i = from; i < to; ++i) {
        const float t = static_cast<float>(i - from) / SoundLibrary::kSampleRate;
        const float attack = std::min(1.0f, t * 60.0f);
        const float release = t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / 0.12f);
        const float body = attack * release * (0.75f + 0.25f * std::exp(-t * 8.0f));
        const float vibrato =
            1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 4.0f);
        // The upper harmonics come in with the attack: the blare of a horn opening.
        const float bright = 0.35f + 0.65f * std::min(1.0f, t * 25.0f);
        float s = 0.0f;
        for (int k = 1; k <= 6; ++k)
            s += std::sin(kTwoPi * freq * vibrato * static_cast<float>(k) * t) *
                 (k == 1 ? 1.0f : bright / static_cast<float>(k));
        c.samples[i] += gain * body * s;
    }
}

// The fanfare of a three-star trade: three short calls, then a held major chord with bells
// ringing over it.
std::shared_ptr<AudioClip> Fanfare(const std::string& name, float peak) {
    auto c = NewClip(name, 1.7f);
    const float g4 = 392.0f, c5 = 523.25f, e5 = 659.26f, g5 = 783.99f;
    for (float at : {0.0f, 0.13f, 0.26f}) AddHorn(*c, at, g4, 0.08f, 0.8f);
    AddHorn(*c, 0.39f, c5, 1.05f, 0.8f);
    AddHorn(*c, 0.39f, e5, 1.05f, 0.45f);
    AddHorn(*c, 0.39f, g5, 1.05f, 0.4f);
    for (const Note& n :
         {Note{0.39f, 1046.5f}, Note{0.47f, 1318.51f}, Note{0.55f, 1567.98f}, Note{0.63f, 2093.0f}})
        AddNote(*c, n.at, n.freq, 5.0f, 0.35f);
    Normalise(*c, peak);
    return c;
}

// Air moving: smoothed noise that swells and fades, lower the heavier the thing that moves.
std::shared_ptr<AudioClip> Whoosh(const std::string& name, float seconds, float smoothing,
                                  uint32_t seed, float peak) {
    auto c = NewClip(name, seconds);
    Noise noise{seed};
    float low = 0.0f, lower = 0.0f;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(c->samples.size());
        low += smoothing * (noise.Next() - low);
        lower += smoothing * (low - lower);
        c->samples[i] = lower * std::sin(3.14159265f * u) * (1.0f - u);
    }
    Normalise(*c, peak);
    return c;
}
}  // namespace

const std::vector<std::string>& SoundLibrary::Names() {
    static const std::vector<std::string> names{
        "ClickObject", "ReleaseObject", "WoodImpact01", "WoodImpact02", "WoodImpact03",
        "Click",       "CountTick",     "WinSting",     "LoseSting",    "StarArrive",
        "PageOpen",    "BinSlide",      "ButtonPress",  "EmotePop",     "ToyLand",
        "ClimbTick",   "EarnTick",      "StarFill",     "CancelSting",  "Fanfare"};
    return names;
}

std::shared_ptr<AudioClip> SoundLibrary::Make(const std::string& name) {
    if (name == "ClickObject") return Pop(name, 0.07f, 1500.0f, 900.0f, 60.0f, 0.6f);
    if (name == "ReleaseObject") return Pop(name, 0.09f, 800.0f, 480.0f, 45.0f, 0.55f);
    // Knocks come often and sit well under the stings (about 6 dB by their loudest 50 ms).
    if (name == "WoodImpact01") return Knock(name, 190.0f, 11u, 0.34f);
    if (name == "WoodImpact02") return Knock(name, 215.0f, 23u, 0.36f);
    if (name == "WoodImpact03") return Knock(name, 245.0f, 37u, 0.37f);
    if (name == "Click") return Pop(name, 0.045f, 2400.0f, 1800.0f, 110.0f, 0.5f);
    // Quieter and shorter than the click: it repeats many times a second.
    if (name == "CountTick") return Pop(name, 0.025f, 3400.0f, 2900.0f, 180.0f, 0.25f);
    // Up a major arpeggio for a good deal; down a minor third and a semitone for a bad one.
    if (name == "WinSting")
        return Tune(name, 0.9f,
                    {{0.0f, 523.25f}, {0.09f, 659.26f}, {0.18f, 783.99f}, {0.27f, 1046.5f}}, 6.0f,
                    0.55f);
    if (name == "LoseSting")
        return Tune(name, 0.9f, {{0.0f, 392.0f}, {0.16f, 329.63f}, {0.32f, 311.13f}}, 5.0f, 0.45f);
    if (name == "StarArrive")
        return Tune(name, 0.35f, {{0.0f, 1567.98f}, {0.04f, 2349.3f}}, 14.0f, 0.4f);
    if (name == "PageOpen") return Whoosh(name, 0.18f, 0.35f, 53u, 0.3f);
    if (name == "BinSlide") return Whoosh(name, 0.4f, 0.08f, 71u, 0.4f);
    // Lower and rounder than the screen's click: a big button on the desk going down.
    if (name == "ButtonPress") return Pop(name, 0.08f, 1100.0f, 520.0f, 60.0f, 0.55f);
    // A rising chirp: the opponent pulling a face.
    if (name == "EmotePop") return Pop(name, 0.14f, 520.0f, 1250.0f, 24.0f, 0.4f);
    // A soft, low knock: a toy dropping into its tray, often several in a row.
    if (name == "ToyLand") return Knock(name, 150.0f, 89u, 0.28f, 0.16f);
    // A bright pip for each place the leaderboard climbs.
    if (name == "ClimbTick") return Pop(name, 0.05f, 1900.0f, 2300.0f, 90.0f, 0.22f);
    // A coin's tink while "you earned" counts up.
    if (name == "EarnTick") return Tune(name, 0.06f, {{0.0f, 3135.96f}}, 70.0f, 0.2f);
    // A star's bar filling up: a short chime.
    if (name == "StarFill")
        return Tune(name, 0.45f, {{0.0f, 1318.51f}, {0.06f, 1975.53f}}, 10.0f, 0.38f);
    // A called-off trade: neither glad nor sad, a falling fourth.
    if (name == "CancelSting")
        return Tune(name, 0.8f, {{0.0f, 587.33f}, {0.15f, 440.0f}}, 6.0f, 0.42f);
    // A three-star trade: as loud as the win sting, longer and fuller.
    if (name == "Fanfare") return Fanfare(name, 0.55f);
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundLibrary::Music() {
    // Made on first use and kept: the same samples for every engine of the process.
    static const std::shared_ptr<const AudioClip> music = MusicLoop::Make(kMusicRate, 0.5f);
    return music;
}

void SoundLibrary::RegisterBuiltIn(Resources& resources) {
    // Synthesising every sound took most of a short headless run's start: each is made when
    // first loaded, the same samples as made here.
    for (const std::string& n : Names())
        resources.RegisterMaker<AudioClip>("Sounds/" + n, [n] { return Make(n); });
}
