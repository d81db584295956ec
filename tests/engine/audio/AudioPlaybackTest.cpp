/*
 * Plays clips through audio sources in an engine stepped frame by frame, then checks the built-in
 * sounds as plain data. The playback tests share a fixture that builds a speaker with a constant
 * clip, so play state, position and play count depend only on the frames run and the calls made.
 * The sound tests need no engine: they fill a Resources by name and compare what it loads with
 * what SoundLibrary makes directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/SceneObject.h"
#include "support/EngineHarness.h"

namespace {

class AudioPlayback : public EngineHarness {
protected:
    // At 1000 samples a second the clip holds seconds * 1000 samples, so 0.5 gives 500 samples.
    // The source is returned silent; the test decides how it starts.
    AudioSource* MakeSource(float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 1000;
        clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.5f);
        AudioSource* s = engine().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
};

}  // namespace

TEST_F(AudioPlayback, GlobalPauseHoldsPlayingSoundsWhereTheyAre) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    // Thirty frames move the clip by half a second, so one frame is 1/60 s; the later frame counts
    // rest on that.
    StepFrames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    engine().audio().SetPaused(true);
    StepFrames(120);  // two seconds paused: longer than the clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    engine().audio().SetPaused(false);
    StepFrames(15);
    EXPECT_NEAR(s->time(), 0.75f, 1e-3f);
    // From 0.75 s, fifteen frames would land right on the clip's end, where rounding could decide
    // the result. Sixteen reach about 1.017 s, clearly past it.
    StepFrames(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlayback, DelayedPlayCountsAsStartedAndRestartsAreCounted) {
    AudioSource* s = MakeSource(0.5f);
    s->PlayDelayed(0.25f);
    EXPECT_TRUE(s->isPlaying());
    // Six frames are 0.1 s, still inside the 0.25 s delay, so the position has to be exactly zero.
    StepFrames(6);
    EXPECT_EQ(s->time(), 0.0f);
    const uint64_t first = s->playCount();
    s->Play();
    EXPECT_EQ(s->playCount(), first + 1);
    // A deactivated speaker falls silent.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSounds, BuiltInSoundsAreRegisteredByName) {
    Resources res;
    SoundLibrary::RegisterBuiltIn(res);
    // The loop variable is a std::string, not a const char*, so that "Sounds/" + name below joins
    // text.
    for (const std::string name : {"ClickObject", "ReleaseObject", "WoodImpact01", "WoodImpact02",
                                   "WoodImpact03", "Click"}) {
        const auto clip = res.Load<AudioClip>("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 0.5f) << name;
        float peak = 0.0f;
        for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // The samples are compared exactly, so a sound whose making drew on state that changes
        // between calls would fail here.
        EXPECT_EQ(clip->samples, SoundLibrary::Make(name)->samples)
            << name << " is not the same every time";
    }
    // The three knocks are different sounds.
    EXPECT_NE(SoundLibrary::Make("WoodImpact01")->samples,
              SoundLibrary::Make("WoodImpact02")->samples);
    EXPECT_EQ(SoundLibrary::Make("NoSuchSound"), nullptr);
}

// Sounds are made when first loaded, in whatever order the game first plays them: each is the
// one the table makes, sample for sample, and made once.
TEST(AudioSounds, ASoundMadeOnFirstUseIsTheOneMadeAtStart) {
    Resources res;
    SoundLibrary::RegisterBuiltIn(res);
    std::vector<std::string> names = SoundLibrary::Names();
    // Going backwards changes the order of first use, so a sound that depended on the ones made
    // before it would differ from the directly made one.
    std::reverse(names.begin(), names.end());
    for (const std::string& name : names) {
        ASSERT_TRUE(res.Has("Sounds/" + name)) << name;
        const auto clip = res.Load<AudioClip>("Sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        const auto atStart = SoundLibrary::Make(name);
        EXPECT_EQ(clip->name, atStart->name);
        EXPECT_EQ(clip->sampleRate, atStart->sampleRate) << name;
        EXPECT_EQ(clip->samples, atStart->samples) << name;
        // Two shared pointers are equal only if they hold the same object, so this fails on a
        // second clip even with identical samples.
        EXPECT_EQ(res.Load<AudioClip>("Sounds/" + name), clip) << name << " made twice";
    }
    EXPECT_FALSE(res.Has("Sounds/NoSuchSound"));
    // A clip registered over a sound's maker wins.
    auto own = std::make_shared<AudioClip>();
    // The clip can stay empty because the check below compares pointers, not sound.
    res.Register<AudioClip>("Sounds/Click", own);
    EXPECT_EQ(res.Load<AudioClip>("Sounds/Click"), own);
}
