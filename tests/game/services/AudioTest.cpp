/*
 * Drives the audio manager, its sound descriptions and the sound and music switches through a
 * running engine, and checks which pool source each request takes. The fixture puts in an output
 * that counts as heard, registers silent clips by name and creates the manager in a scene. A
 * request that plays moves m_audioSourceIndex on by one round the pool of ten, so the tests read
 * that index to tell a played sound from an ignored one. The switches, the pitch and volume
 * factors and the random sequence are reached through static calls, so the order of calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/SoundDesc.h"
#include "game/services/ZevAudioManager.h"
#include "game/services/ZevMusicSave.h"
#include "game/services/ZevSoundManager.h"
#include "support/EngineHarness.h"
#include "support/HeardAudioOutput.h"

namespace {

using Zev::ZevAudioManager;

// The samples are all zero because the tests compare clips by name and by whether a source is
// playing, not by what they contain.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(44100, 0.0f);  // one second
    return c;
}

class ServicesAudio : public EngineHarness {
protected:
    // A scene with the manager; clips registered for the named sounds.
    ZevAudioManager* Start() {
        engine().SetAudio(std::make_unique<HeardAudioOutput>());
        for (const char* n : {"ClickObject", "ReleaseObject", "WoodImpact01", "WoodImpact02",
                              "WoodImpact03", "Click"})
            engine().resources().Register<AudioClip>(ZevAudioManager::ClipPath(n), Clip(n));
        ZevAudioManager* m = nullptr;
        // The callback runs during the load and fills m through the reference, so m is set by the
        // time the first frame is run.
        LoadScene("S",
                  [&](Scene& s) { m = s.CreateObject("Audio")->AddComponent<ZevAudioManager>(); });
        StepFrames(1);
        return m;
    }
    // Which clip each pool source holds while playing.
    std::vector<std::string> Playing(ZevAudioManager* m) {
        // The names come out in pool order, not in the order the sounds were asked for; the two
        // differ once the index has wrapped.
        std::vector<std::string> out;
        for (const auto& s : m->m_audioSources)
            if (s->isPlaying()) out.push_back(s->clip->name);
        return out;
    }
};

TEST_F(ServicesAudio, SwitchesStartOnPersistAndPauseEverything) {
    ZevMusicSave::Init();
    EXPECT_TRUE(ZevMusicSave::SoundIsOn());
    EXPECT_TRUE(ZevMusicSave::MusicIsOn());
    EXPECT_FALSE(engine().audio().IsPaused());

    ZevMusicSave::ToggleSound();
    EXPECT_FALSE(ZevMusicSave::SoundIsOn());
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(engine().prefs().GetInt("SOUND_ON", -1), 0);
    EXPECT_TRUE(engine().audio().IsPaused());
    ZevMusicSave::ToggleMusic();
    EXPECT_EQ(engine().prefs().GetInt("MUSIC_ON", -1), 0);
    EXPECT_TRUE(engine().audio().IsPaused());  // music has no say in the pause

    // The next run reads the switches back.
    Restart({});
    // The stored values are set by hand after the restart, so this half does not depend on the
    // first half having left anything behind.
    engine().prefs().SetInt("SOUND_ON", 0);
    engine().prefs().SetInt("MUSIC_ON", 0);
    // The stored 0 has no effect yet: the switch keeps its value in memory until Init reads the
    // preferences, and Init also applies the pause.
    EXPECT_TRUE(ZevMusicSave::SoundIsOn());
    ZevMusicSave::Init();
    EXPECT_FALSE(ZevMusicSave::SoundIsOn());
    EXPECT_FALSE(ZevMusicSave::MusicIsOn());
    EXPECT_TRUE(engine().audio().IsPaused());
    ZevMusicSave::ToggleSound();
    EXPECT_FALSE(engine().audio().IsPaused());
}

TEST_F(ServicesAudio, NamedSoundsPlayOnTheNextPoolSource) {
    ZevAudioManager* m = Start();
    ASSERT_EQ(m->m_audioSources.size(), 10u);
    EXPECT_EQ(ZevAudioManager::instance().get(), m);
    ZevAudioManager::Play("ClickObject");
    ZevAudioManager::Play("ReleaseObject");
    EXPECT_EQ(Playing(m), (std::vector<std::string>{"ClickObject", "ReleaseObject"}));
    ZevAudioManager::Play("NoSuchSound");  // no clip: nothing, and no source used
    // The two sounds took sources 0 and 1, so 2 is next, and the unknown name did not move it.
    EXPECT_EQ(m->m_audioSourceIndex, 2);
    // Starting from 2, nine plays take sources 2 to 9 and then 0, which leaves the index at (2 +
    // 9) % 10 = 1.
    for (int i = 0; i < 9; ++i) ZevAudioManager::Play("ClickObject");
    EXPECT_EQ(m->m_audioSourceIndex, 1);  // wrapped round the pool of ten
    EXPECT_EQ(m->m_audioSources[0]->clip->name, "ClickObject");

    // The click takes source 1, so the listed sound below lands on source 2.
    ZevSoundManager::Click();
    EXPECT_EQ(m->m_audioSources[1]->clip->name, "Click");

    // A sound of the list plays with its own settings and clip.
    SoundDesc loud;
    // The sound and its clip have different names, so finding FanfareClip on the source proves
    // that the clip came from the list entry and not from a lookup by sound name.
    loud.name = "Fanfare";
    loud.clip = Clip("FanfareClip");
    loud.volume = 0.5f;
    loud.pitch = 2.0f;
    m->sounds.push_back(loud);
    ZevAudioManager::PITCH_FACTOR() = 1.5f;
    ZevAudioManager::SetVolumeFactor(0.5f);
    // The arguments are the volume of this one call and a delay in seconds.
    ZevAudioManager::Play("Fanfare", 0.8f, 0.5f);
    AudioSource* s = m->m_audioSources[2].get();
    EXPECT_EQ(s->clip->name, "FanfareClip");
    // The entry's own volume, the call's volume and the global factor multiply: 0.5 * 0.8 * 0.5 =
    // 0.2. The pitch is likewise 2.0 * 1.5 = 3.0.
    EXPECT_FLOAT_EQ(s->volume, 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 3.0f);
    EXPECT_EQ(ZevAudioManager::PITCH_FACTOR(), 1.0f);  // one shot
    EXPECT_EQ(s->time(), 0.0f);                        // delayed
    // The manager's copy of the entry remembers the pool source it was given; the local variable
    // loud is not touched.
    EXPECT_EQ(m->sounds[0].source.get(), s);
}

TEST_F(ServicesAudio, RandomVariantsAndTheSoundSwitch) {
    ZevAudioManager* m = Start();
    std::set<std::string> heard;
    // With three equally likely variants, the chance that 60 draws miss one of them is below one
    // in a billion.
    for (int i = 0; i < 60; ++i) {
        ZevAudioManager::PlayRandom("WoodImpact", 3);
        // The index names the next source, so the one just used is one step back. Adding 9 modulo
        // 10 does that without going negative: index 0 gives source 9.
        heard.insert(
            m->m_audioSources[static_cast<size_t>((m->m_audioSourceIndex + 9) % 10)]->clip->name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"WoodImpact01", "WoodImpact02", "WoodImpact03"}));
    const int index = m->m_audioSourceIndex;
    ZevAudioManager::PlayRandom("WoodImpact", 0);  // nothing to pick from
    EXPECT_EQ(m->m_audioSourceIndex, index);

    std::set<std::string> names;
    // Random only builds a name, so no clip called Hit1 is needed. It appends a plain number from
    // 1 to the count, whereas the clips picked by PlayRandom carry two digits.
    for (int i = 0; i < 60; ++i) names.insert(ZevAudioManager::Random("Hit", 3));
    EXPECT_EQ(names, (std::set<std::string>{"Hit1", "Hit2", "Hit3"}));

    ZevMusicSave::ToggleSound();
    ZevAudioManager::PlayRandom("WoodImpact", 3);
    ZevAudioManager::Play("ClickObject");
    EXPECT_EQ(m->m_audioSourceIndex, index);
}

TEST_F(ServicesAudio, LoopsStopByNameAndKeepTheirSource) {
    ZevAudioManager* m = Start();
    ZevAudioManager::Play("ClickObject", 1, 0, true);
    ZevAudioManager::Play("ReleaseObject", 1, 0, true);
    ASSERT_EQ(m->m_loopAudios.size(), 2u);
    // The source pointer is kept because stopping the loop erases its entry from m_loopAudios.
    AudioSource* first = m->m_loopAudios[0].source.get();
    // Twenty plays would go round ten sources twice, so a loop that was not skipped would
    // certainly be overwritten.
    for (int i = 0; i < 20; ++i) ZevAudioManager::Play("Click");  // never on a looping source
    EXPECT_EQ(first->clip->name, "ClickObject");
    EXPECT_TRUE(first->loop);
    ZevAudioManager::StopLoopSound("clickobject");  // names are case-sensitive
    EXPECT_EQ(m->m_loopAudios.size(), 2u);
    ZevAudioManager::StopLoopSound("ClickObject");
    EXPECT_FALSE(first->isPlaying());
    ASSERT_EQ(m->m_loopAudios.size(), 1u);
    // The remaining loop has moved up to the front of the list.
    AudioSource* second = m->m_loopAudios[0].source.get();
    ZevAudioManager::StopAllSounds();
    EXPECT_TRUE(m->m_loopAudios.empty());
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(ServicesAudio, OneManagerLivesAcrossScenes) {
    ZevAudioManager* m = Start();
    ZevAudioManager* second = nullptr;
    LoadScene(
        "T", [&](Scene& s) { second = s.CreateObject("Audio2")->AddComponent<ZevAudioManager>(); });
    // The newcomer's object is gone after this frame, so the checks look it up by name and leave
    // the pointer second alone.
    StepFrames(1);
    EXPECT_EQ(ZevAudioManager::instance().get(), m);  // survived the load, the newcomer went
    EXPECT_EQ(engine().FindObject("Audio2"), nullptr);
    (void)second;

    ZevAudioManager::Play("ClickObject", 1, 0, true);
    AudioSource* looping = m->m_loopAudios[0].source.get();
    engine().Destroy(m->gameObject());
    // The destruction is given a frame to take effect before the instance is tested.
    StepFrames(1);
    EXPECT_FALSE(ZevAudioManager::instance());
    ZevAudioManager::Play("ClickObject");  // no manager: nothing happens
    (void)looping;
}

TEST_F(ServicesAudio, SoundDescSpreadsAndSilentSources) {
    LoadScene("S", [](Scene&) {});
    SceneObject* o = engine().CreateObject("Src");
    AudioSource* src = o->AddComponent<AudioSource>();
    SoundDesc d;
    d.clip = Clip("c");
    d.volume = 0.5f;
    // A variance is the full width of the spread, half to each side: 0.2 gives factors from 0.9 to
    // 1.1, and 0.5 gives pitches from 0.75 to 1.25.
    d.volumeVariance = 0.2f;
    d.pitch = 1.0f;
    d.pitchVariance = 0.5f;
    d.Play(1, 0, false);  // no source: nothing
    d.source = src;
    for (int i = 0; i < 50; ++i) {
        // Each round starts from the same audible volume, since Play writes its result to the
        // source and refuses a source whose volume is zero.
        src->volume = 1.0f;
        d.Play(2.0f, 0, false);
        EXPECT_GE(src->volume, 0.5f * 0.9f * 2.0f - 1e-6f);
        EXPECT_LE(src->volume, 0.5f * 1.1f * 2.0f + 1e-6f);
        EXPECT_GE(src->pitch, 0.75f - 1e-6f);
        EXPECT_LE(src->pitch, 1.25f + 1e-6f);
    }
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    src->volume = 0.0f;  // turned all the way down: stays silent
    d.Play(1.0f, 0, false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(ServicesAudio, MomentCuesLeaveTheRandomSequenceAloneThrottleAndObeyTheSoundSwitch) {
    ZevAudioManager* m = Start();
    SoundLibrary::RegisterBuiltIn(engine().resources());
    const char* cues[] = {ZevAudioManager::CLICK_SOUND, ZevAudioManager::COUNT_TICK_SOUND,
                          ZevAudioManager::WIN_SOUND,   ZevAudioManager::LOSE_SOUND,
                          ZevAudioManager::STAR_SOUND,  ZevAudioManager::PAGE_SOUND,
                          ZevAudioManager::BIN_SOUND,   ZevAudioManager::PRESS_SOUND,
                          ZevAudioManager::EMOTE_SOUND};
    // The same draws come out with or without the cues in between: the seeded trades stay put.
    Random::InitState(7);
    // The range is wide so that two different positions in the sequence are very unlikely to give
    // the same number.
    const int expected = Random::Range(0, 1 << 30);
    Random::InitState(7);
    for (const char* cue : cues) ZevAudioManager::PlayCue(cue);
    ZevSoundManager::Click();
    EXPECT_EQ(Random::Range(0, 1 << 30), expected);
    // Nine cues and one click fill the pool of ten exactly. One more sound would take over a
    // source in use and the count would no longer fit.
    EXPECT_EQ(Playing(m).size(), std::size(cues) + 1);  // and the click
    for (const char* cue : cues) {
        const auto clip = engine().resources().Load<AudioClip>(ZevAudioManager::ClipPath(cue));
        ASSERT_TRUE(clip) << cue;
        EXPECT_GT(clip->length(), 0.0f) << cue;
    }

    // A tick asked for again at once is skipped; after the gap it sounds again.
    const int index = m->m_audioSourceIndex;
    ZevAudioManager::PlayCue(ZevAudioManager::COUNT_TICK_SOUND, 1.0f, 0.06f);
    EXPECT_EQ(m->m_audioSourceIndex, index);
    // Six frames at 60 a second are 0.1 s, longer than the gap of 0.06 s.
    StepFrames(6);
    ZevAudioManager::PlayCue(ZevAudioManager::COUNT_TICK_SOUND, 1.0f, 0.06f);
    EXPECT_EQ(m->m_audioSourceIndex, (index + 1) % 10);

    // Sound off: no cue takes a source and the output is paused.
    ZevMusicSave::ToggleSound();
    EXPECT_TRUE(engine().audio().IsPaused());
    // The wait rules out the gap as the reason why the tick stays silent here.
    StepFrames(6);
    for (const char* cue : cues) ZevAudioManager::PlayCue(cue);
    ZevSoundManager::Click();
    EXPECT_EQ(m->m_audioSourceIndex, (index + 1) % 10);
}

}  // namespace

// Where nothing can hear the output a sound plays a silent stand-in of its name, never made:
// the same sources take it and the same draws come from the random sequence as when heard.
TEST_F(ServicesAudio, AnUnheardSoundPlaysSilentlyOnTheSameSourceWithTheSameDraws) {
    // What one run leaves behind; clips and samples run in parallel, one entry for each source
    // that was given a clip.
    struct Run {
        int sourceIndex = 0;
        int nextDraw = 0;
        std::vector<std::string> clips;
        std::vector<size_t> samples;
    };
    auto play = [&](bool heard) {
        // A fresh engine for each run gives both the same starting point, so that only the output
        // differs.
        Restart(EngineOptions{});
        if (heard) engine().SetAudio(std::make_unique<HeardAudioOutput>());
        SoundLibrary::RegisterBuiltIn(engine().resources());
        ZevAudioManager* m = nullptr;
        LoadScene("S",
                  [&](Scene& s) { m = s.CreateObject("Audio")->AddComponent<ZevAudioManager>(); });
        StepFrames(1);
        Random::InitState(11);
        ZevAudioManager::PlayRandom("WoodImpact", 3);
        ZevAudioManager::Play("ClickObject");
        ZevAudioManager::PlayCue(ZevAudioManager::WIN_SOUND);
        ZevAudioManager::Play("NoSuchSound");
        Run r;
        r.sourceIndex = m->m_audioSourceIndex;
        // Drawn after all the sounds, so an extra or a missing draw in either run shows up as a
        // different number.
        r.nextDraw = Random::Range(0, 1 << 30);
        for (const auto& s : m->m_audioSources)
            if (s->clip) {
                r.clips.push_back(s->clip->name);
                r.samples.push_back(s->clip->samples.size());
            }
        return r;
    };
    const Run heard = play(true), unheard = play(false);
    EXPECT_EQ(unheard.sourceIndex, heard.sourceIndex);
    EXPECT_EQ(unheard.nextDraw, heard.nextDraw);
    EXPECT_EQ(unheard.clips, heard.clips);
    // Four sounds were asked for, but the unknown one takes no source even when nothing is heard.
    ASSERT_EQ(heard.clips.size(), 3u);
    for (size_t i = 0; i < heard.samples.size(); ++i) {
        EXPECT_GT(heard.samples[i], 0u) << heard.clips[i];
        EXPECT_EQ(unheard.samples[i], 0u) << unheard.clips[i] << " was synthesised unheard";
    }
}
