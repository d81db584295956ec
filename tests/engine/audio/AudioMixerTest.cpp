#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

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

TEST(AudioMix, VoicesAddUpPerChannelAndClip) {
    AudioMixer m(1000, 2);
    m.Start(1, Flat(100, 0.25f), 0.0, {0.5f, 1.0f, false});
    m.Start(2, Flat(100, 0.5f), 0.0, {1.0f, 1.0f, false});
    std::vector<float> out = Mix(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.125f + 0.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]);  // mono clips go to both channels
    m.Start(3, Flat(100, 1.0f), 0.0, {1.0f, 1.0f, false});
    out = Mix(m, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // limited, not wrapped
    m.Update(3, {0.0f, 1.0f, false});
    m.Stop(2);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.125f);
}

TEST(AudioMix, ClipsEndLoopDelayAndFollowThePitch) {
    AudioMixer m(1000, 1);
    m.Start(1, Flat(100, 1.0f), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 150), 1), 100);
    EXPECT_FALSE(m.IsActive(1));
    // Twice the pitch: half the time.
    m.Start(2, Flat(100, 1.0f), 0.0, {1.0f, 2.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 150), 1), 50);
    // A clip at half the mixer's rate lasts twice as long.
    m.Start(3, Flat(100, 1.0f, 500), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 300), 1), 200);
    // Looping never ends; a delayed start waits its time; an offset starts part-way.
    m.Start(4, Flat(10, 1.0f), 0.0, {1.0f, 1.0f, true});
    EXPECT_EQ(Sounding(Mix(m, 95), 1), 95);
    EXPECT_TRUE(m.IsActive(4));
    m.Stop(4);
    m.Start(5, Flat(100, 1.0f), -0.03, {1.0f, 1.0f, false});
    const std::vector<float> delayed = Mix(m, 200);
    EXPECT_EQ(delayed[29], 0.0f);
    EXPECT_EQ(delayed[30], 1.0f);
    EXPECT_EQ(Sounding(delayed, 1), 100);
    m.Start(6, Flat(100, 1.0f), 0.06, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 200), 1), 40);
    m.Start(7, Flat(100, 1.0f), 0.5, {1.0f, 1.0f, false});  // already over
    EXPECT_FALSE(m.IsActive(7));
}

TEST(AudioMix, PauseSilencesAndHoldsThePosition) {
    AudioMixer m(1000, 1);
    m.Start(1, Flat(100, 1.0f), 0.0, {1.0f, 1.0f, false});
    EXPECT_EQ(Sounding(Mix(m, 40), 1), 40);
    m.SetPaused(true);
    EXPECT_EQ(Sounding(Mix(m, 500), 1), 0);
    EXPECT_TRUE(m.IsActive(1));
    m.SetPaused(false);
    EXPECT_EQ(Sounding(Mix(m, 200), 1), 60);  // the rest of the clip, no more
}
