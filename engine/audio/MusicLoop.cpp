#include "engine/audio/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// The tune's own dice, so the music never touches the game's random sequence.
struct Dice {
    uint32_t state;
    float Next() {  // 0..1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Writes the tune into a ring of samples: a note running past the end goes on at the start.
struct Score {
    float* out;
    size_t size;
    int rate;

    // A struck note: a tone and a little of its octave, a soft attack and a ringing decay. The
    // partials turn by a phasor rather than a sine per sample, to keep a few minutes cheap.
    void Note(double at, int midi, float seconds, float decayPerSecond, float gain,
              float attackSeconds = 0.006f) const {
        const auto from = static_cast<size_t>(at * rate);
        const auto length = static_cast<size_t>(seconds * static_cast<float>(rate));
        const double w = kTwoPi * Hz(midi) / rate;
        const double c1 = std::cos(w), s1 = std::sin(w), c2 = std::cos(2 * w), s2 = std::sin(2 * w);
        double x1 = 1, y1 = 0, x2 = 1, y2 = 0;
        const double fall = std::exp(-decayPerSecond / rate);
        const double rise = 1.0 / std::max(1.0, static_cast<double>(attackSeconds) * rate);
        double env = 1.0, attack = 0.0;
        for (size_t i = 0; i < length; ++i) {
            attack = std::min(1.0, attack + rise);
            // The last 10 ms fade out so a cut note never clicks.
            const double tail = std::min(1.0, static_cast<double>(length - i) / (0.01 * rate));
            out[(from + i) % size] +=
                static_cast<float>(gain * env * attack * tail * (y1 + 0.25 * y2));
            env *= fall;
            const double nx1 = x1 * c1 - y1 * s1, nx2 = x2 * c2 - y2 * s2;
            y1 = x1 * s1 + y1 * c1;
            y2 = x2 * s2 + y2 * c2;
            x1 = nx1;
            x2 = nx2;
        }
    }

    // A shaker: a short burst of bright noise.
    void Shake(double at, float gain, Dice& dice) const {
        const auto from = static_cast<size_t>(at * rate);
        const auto length = static_cast<size_t>(0.05 * rate);
        float last = 0.0f;
        for (size_t i = 0; i < length; ++i) {
            const float n = dice.Next() * 2.0f - 1.0f;
            const float bright = n - last;  // the difference keeps the hiss and drops the rumble
            last = n;
            const float env =
                std::exp(-static_cast<float>(i) / (0.012f * static_cast<float>(rate)));
            out[(from + i) % size] += gain * env * bright;
        }
    }
};

// A chord: its bass root and the three tones of its voicing.
struct Chord {
    int root;
    int tones[3];
};
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}},
    kF{41, {60, 65, 69}}, kEm{40, {59, 64, 67}}, kDm{38, {62, 65, 69}};

// Four-bar chord rounds the sections are built on.
constexpr Chord kRounds[3][4] = {{kC, kG, kAm, kF}, {kF, kG, kEm, kAm}, {kDm, kG, kC, kAm}};

// How each eight-bar section goes: its chord round, how busy its melody is, its octave and
// whether the shaker plays. The melody of every section is drawn anew.
struct Section {
    int round;
    float density;
    int octave;
    bool shaker;
};
constexpr Section kSections[8] = {{0, 0.35f, 0, false}, {0, 0.5f, 0, true},  {1, 0.45f, 0, true},
                                  {0, 0.6f, 12, true},  {2, 0.4f, 0, false}, {1, 0.55f, 0, true},
                                  {2, 0.6f, 12, true},  {0, 0.3f, 0, false}};

// C major pentatonic from middle C up two octaves: the melody's notes.
constexpr int kScale[] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84};
constexpr int kScaleSize = static_cast<int>(sizeof kScale / sizeof kScale[0]);

// The scale step nearest a chord tone, so strong beats sit on the harmony.
int NearestChordStep(int step, const Chord& chord) {
    int best = step, bestDistance = 1000;
    for (int s = 0; s < kScaleSize; ++s)
        for (int t : chord.tones)
            if ((kScale[s] - t) % 12 == 0 && std::abs(s - step) < bestDistance) {
                best = s;
                bestDistance = std::abs(s - step);
            }
    return best;
}
}  // namespace

std::shared_ptr<AudioClip> MusicLoop::Make(int sampleRate, float peak) {
    const double beat = 60.0 / kTempo;
    const double bar = 4 * beat;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Music";
    clip->sampleRate = sampleRate;
    clip->samples.assign(static_cast<size_t>(std::llround(kBars * bar * sampleRate)), 0.0f);
    const Score score{clip->samples.data(), clip->samples.size(), sampleRate};
    Dice dice{20240611u};
    int step = 4;  // the melody starts on the G above middle C
    for (int b = 0; b < kBars; ++b) {
        const Section& section = kSections[(b / 8) % 8];
        const Chord& chord = kRounds[section.round][b % 4];
        const double t = b * bar;
        // A soft pad of the chord under the whole bar.
        for (int tone : chord.tones)
            score.Note(t, tone - 12, static_cast<float>(bar), 1.2f, 0.06f, 0.08f);
        // The bass on beats one and three, a fifth up on three every other bar.
        score.Note(t, chord.root, static_cast<float>(beat * 1.8), 2.5f, 0.32f);
        score.Note(t + 2 * beat, chord.root + (b % 2 ? 7 : 0), static_cast<float>(beat * 1.8), 2.5f,
                   0.26f);
        // Offbeat chord plucks keep it bouncing.
        for (int k = 0; k < 4; ++k)
            for (int tone : chord.tones) score.Note(t + (k + 0.5) * beat, tone, 0.3f, 9.0f, 0.035f);
        // The melody on a grid of eighths: a short random walk on the scale, pulled to the
        // chord on the bar's first beat, more notes on the beat than off it.
        for (int e = 0; e < 8; ++e) {
            const bool onBeat = e % 2 == 0;
            if (section.shaker && !onBeat) score.Shake(t + e * beat / 2, 0.05f, dice);
            const float chance = e == 0 ? 0.9f : onBeat ? section.density : section.density * 0.6f;
            if (dice.Next() >= chance) continue;
            const float r = dice.Next();
            step += r < 0.3f ? -1 : r < 0.6f ? 1 : r < 0.75f ? -2 : r < 0.9f ? 2 : 0;
            step = std::clamp(step, 0, kScaleSize - 4);
            if (e == 0) step = NearestChordStep(step, chord);
            const float length = static_cast<float>(beat * (onBeat ? 0.9 : 0.5));
            score.Note(t + e * beat / 2, kScale[step] + section.octave, length, 5.0f, 0.2f);
        }
    }
    float loudest = 0.0f;
    for (float s : clip->samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f)
        for (float& s : clip->samples) s *= peak / loudest;
    return clip;
}
