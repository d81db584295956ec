#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundLibrary.h"

namespace {

// A clip of n samples that all hold one value, at the mixer's rate.
std::shared_ptr<AudioClip> Flat(int n, float value, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(static_cast<size_t>(n), value);
    return c;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * m.channels());
    m.Mix(out.data(), frames);
    return out;
}

int Sounding(const std::vector<float>& out, int channels) {
    int n = 0;
    for (size_t i = 0; i < out.size(); i += channels) n += out[i] != 0.0f ? 1 : 0;
    return n;
}

}  // namespace

TEST(AudioMix, VoicesAddUpPerChannel) {
    AudioMixer m(1000, 2);
    m.Start(1, Flat(100, 0.25f), 0.0, {0.5f, 1.0f, false});
    m.Start(2, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false});
    std::vector<float> out = Mix(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.125f + 0.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]);  // mono clips go to both channels
    m.Update(2, {0.0f, 1.0f, false});
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.125f);
    m.Stop(2);
    EXPECT_FALSE(m.IsActive(2));
}

// Every knock the desk makes, a few milliseconds apart, and a long held chord on top.
TEST(AudioMix, ManyOverlappingKnocksStayBelowFullScaleAndAQuietSoundPassesUnchanged) {
    AudioMixer loud(SoundLibrary::kSampleRate, 2);
    const char* knocks[] = {"WoodImpact01", "WoodImpact02", "WoodImpact03"};
    // Turned up well past what a round plays, so the sum is sure to reach the ceiling.
    for (int i = 0; i < 24; ++i)
        loud.Start(static_cast<uint64_t>(i + 1), SoundLibrary::Make(knocks[i % 3]), -0.004 * i,
                   {3.0f, 1.0f, false});
    const std::vector<float> out = Mix(loud, SoundLibrary::kSampleRate / 2);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, AudioMixer::kCeiling);
    EXPECT_GT(peak, 0.9f * AudioMixer::kCeiling);  // turned down to the ceiling, not muted

    // After the burst the gain comes back: a quiet voice later on is exactly as recorded.
    loud.Start(100, Flat(SoundLibrary::kSampleRate, 0.25f, SoundLibrary::kSampleRate), 0.0,
               {1.0f, 1.0f, false});
    const std::vector<float> later = Mix(loud, SoundLibrary::kSampleRate / 2);
    EXPECT_FLOAT_EQ(later[later.size() - 1], 0.25f);

    AudioMixer quiet(1000, 1);
    quiet.Start(1, Flat(100, 0.6f), 0.0, {0.5f, 1.0f, false});
    for (float s : Mix(quiet, 100)) EXPECT_EQ(s, 0.3f);
}

TEST(AudioMix, ClipsEndLoopDelayAndFollowThePitch) {
    AudioMixer m(1000, 1);
    m.Start(1, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 150), 1), 100);
    EXPECT_FALSE(m.IsActive(1));
    // Twice the pitch: half the time.
    m.Start(2, Flat(100, 0.5f), 0.0, {1.0f, 2.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 150), 1), 50);
    // A clip at half the mixer's rate lasts twice as long.
    m.Start(3, Flat(100, 0.5f, 500), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 300), 1), 200);
    // Looping never ends; a delayed start waits its time; an offset starts part-way.
    m.Start(4, Flat(10, 0.5f), 0.0, {1.0f, 1.0f, true});
    EXPECT_EQ(Sounding(Mix(m, 95), 1), 95);
    EXPECT_TRUE(m.IsActive(4));
    m.Stop(4);
    m.Start(5, Flat(100, 0.5f), -0.03, {1.0f, 1.0f, false});
    const std::vector<float> delayed = Mix(m, 200);
    EXPECT_EQ(delayed[29], 0.0f);
    EXPECT_EQ(delayed[30], 0.5f);
    EXPECT_EQ(Sounding(delayed, 1), 100);
    m.Start(6, Flat(100, 0.5f), 0.06, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 200), 1), 40);
    m.Start(7, Flat(100, 0.5f), 0.5, {1.0f, 1.0f, false});  // already over
    EXPECT_FALSE(m.IsActive(7));
}

TEST(AudioMix, PauseSilencesAndHoldsThePosition) {
    AudioMixer m(1000, 1);
    m.Start(1, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 40), 1), 40);
    m.SetPaused(true);
    EXPECT_EQ(Sounding(Mix(m, 500), 1), 0);
    EXPECT_TRUE(m.IsActive(1));
    m.SetPaused(false);
    EXPECT_EQ(Sounding(Mix(m, 200), 1), 60);  // the rest of the clip, no more
}

// On two channels a voice's pan leans it to its side: the near side at full volume, the far
// side fading; the middle is as in mono, and out of range is held at the edge.
TEST(AudioMix, APannedVoiceLeansToItsSideAtEqualPower) {
    struct Row {
        const char* name;
        float pan, left, right;
    };
    for (const Row& r : {Row{"hard left", -1.0f, 1.0f, 0.0f}, Row{"middle", 0.0f, 1.0f, 1.0f},
                         Row{"half right", 0.5f, 0.541f, 1.0f}, Row{"hard right", 1.0f, 0.0f, 1.0f},
                         Row{"past the right edge", 3.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(r.name);
        AudioMixer m(1000, 2);
        m.Start(1, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false, r.pan});
        const std::vector<float> out = Mix(m, 1);
        EXPECT_NEAR(out[0], 0.5f * r.left, 1e-3f);
        EXPECT_NEAR(out[1], 0.5f * r.right, 1e-3f);
    }
    AudioMixer mono(1000, 1);
    mono.Start(1, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false, -1.0f});
    EXPECT_FLOAT_EQ(Mix(mono, 1)[0], 0.5f) << "a mono output has no sides";
}
