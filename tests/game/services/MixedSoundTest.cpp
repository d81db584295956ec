#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/services/ZevAudioManager.h"
#include "game/services/ZevMusicSave.h"
#include "support/EngineHarness.h"

namespace {

using Zev::ZevAudioManager;

// What left the mixer over some frames: interleaved left, right.
struct Heard {
    std::vector<float> samples;

    size_t frames() const { return samples.size() / 2; }
    // Root mean square of one channel over frames [from, from + count), in dBFS.
    double Db(int channel, size_t from, size_t count) const {
        double e = 0.0;
        count = std::min(count, frames() - std::min(from, frames()));
        for (size_t i = from; i < from + count; ++i)
            e += samples[i * 2 + channel] * samples[i * 2 + channel];
        return 10.0 *
               std::log10(std::max(e / static_cast<double>(std::max<size_t>(1, count)), 1e-20));
    }
    double Db(int channel) const { return Db(channel, 0, frames()); }
    // The loudest 50 ms of the left channel, in dBFS: how loud a short sound strikes.
    double StrikeDb() const {
        const size_t window = SoundLibrary::kSampleRate / 20;
        double best = -200.0;
        for (size_t at = 0; at + window <= frames(); at += 100)
            best = std::max(best, Db(0, at, window));
        return best;
    }
    float Peak() const {
        float p = 0.0f;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }
    bool Silent() const { return Peak() == 0.0f; }
};

// The game's sound manager and built-in sounds in a scene with a camera, its mix recorded
// in stereo at the sounds' rate, frame by frame.
class MixedSound : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        Begin();
    }
    // A fresh scene with the manager, recording from its first frame.
    void Begin() {
        SoundLibrary::RegisterBuiltIn(engine().resources());
        auto recording = std::make_unique<AudioCapture>(engine().SetAudio(nullptr),
                                                        SoundLibrary::kSampleRate, 2);
        capture = recording.get();
        engine().SetAudio(std::move(recording));
        ZevMusicSave::Init();
        LoadScene("S", [&](Scene& s) {
            SceneObject* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            camera = cam->AddComponent<Camera>();
            manager = s.CreateObject("Audio")->AddComponent<ZevAudioManager>();
        });
        StepFrames(1);
        capture->TakeSamples();
    }
    Heard Record(int frames) {
        StepFrames(frames);
        return Heard{capture->TakeSamples()};
    }
    void MusicOff() {
        if (ZevMusicSave::MusicIsOn()) ZevMusicSave::ToggleMusic();
        Record(2);  // the tune stops at the next frame
    }

    AudioCapture* capture = nullptr;
    Camera* camera = nullptr;
    ZevAudioManager* manager = nullptr;
};

// The music starts by itself, keeps looping, ducks about 10 dB under a sting and comes back
// after it, and its switch stops and restarts it. The sting is sent hard left, so the right
// channel carries the music alone.
TEST_F(MixedSound, TheMusicPlaysDucksUnderAStingAndFollowsItsSwitch) {
    const Heard first = Record(60);
    EXPECT_GT(first.Db(0), -40.0) << "music from the first second";
    EXPECT_NEAR(first.Db(0), first.Db(1), 0.01) << "the music sits in the middle";
    ASSERT_TRUE(manager->m_music);
    EXPECT_TRUE(manager->m_music->loop);

    // The tune is the same every run: the right channel of a run with the sting against the
    // same stretch of a run without it.
    auto right = [&](bool sting, int at, int frames) {
        Restart({});
        Begin();
        Record(120);
        if (sting) ZevAudioManager::PlayCue(ZevAudioManager::WIN_SOUND, 1.0f, 0.0f, -1.0f);
        Record(at);
        const Heard h = Record(frames);
        if (sting && at == 6) {
            EXPECT_GT(h.Db(0), h.Db(1) + 10.0) << "the sting is on the left";
        }
        return h.Db(1);
    };
    EXPECT_LT(right(true, 6, 40), right(false, 6, 40) - 8.0) << "ducked under the sting";
    EXPECT_NEAR(right(true, 180, 60), right(false, 180, 60), 0.5) << "back up after the sting";

    ZevMusicSave::ToggleMusic();
    Record(1);
    EXPECT_TRUE(Record(30).Silent()) << "the music switch stops the tune";
    ZevMusicSave::ToggleMusic();
    EXPECT_GT(Record(60).Db(0), -40.0) << "and starts it again";
}

// With the sound switch off nothing is heard at all: not the music, not a sting, not a knock.
TEST_F(MixedSound, TheSoundSwitchSilencesMusicAndEveryCue) {
    ASSERT_FALSE(Record(30).Silent());
    ZevMusicSave::ToggleSound();
    ZevAudioManager::PlayCue(ZevAudioManager::CANCEL_SOUND);
    ZevAudioManager::PlayCue(ZevAudioManager::FANFARE_SOUND);
    ZevAudioManager::PlayRandom("WoodImpact", 3);
    EXPECT_TRUE(Record(60).Silent());
    ZevMusicSave::ToggleSound();
    EXPECT_FALSE(Record(30).Silent()) << "the music goes on when sound comes back";
}

// A sound leans to the side of the screen its source is on.
TEST_F(MixedSound, ASoundLeansToTheSideOfTheScreenItComesFrom) {
    MusicOff();
    struct Row {
        const char* name;
        float viewportX;
        int louder;  // -1 left, 0 neither, 1 right
    };
    for (const Row& r : {Row{"near the left edge", 0.1f, -1}, Row{"in the middle", 0.5f, 0},
                         Row{"near the right edge", 0.9f, 1}}) {
        SCOPED_TRACE(r.name);
        const Vector3 at = camera->ViewportToWorldPoint(Vector3(r.viewportX, 0.5f, 10.0f));
        ZevAudioManager::PlayCue(ZevAudioManager::LAND_SOUND, 1.0f, 0.0f,
                                 ZevAudioManager::PanAt(at));
        const Heard h = Record(20);
        const double lean = h.Db(1) - h.Db(0);
        if (r.louder == 0)
            EXPECT_NEAR(lean, 0.0, 0.01);
        else
            EXPECT_GT(lean * r.louder, 6.0);
    }
}

// Every knock strikes at least 4 dB under every sting, and a pile of everything at once,
// music too, stays under full scale.
TEST_F(MixedSound, KnocksSitBelowTheStingsAndNothingClips) {
    MusicOff();
    auto strike = [&](const char* name) {
        ZevAudioManager::PlayCue(name);
        const double db = Record(70).StrikeDb();
        RecordProperty(name, std::to_string(db));
        return db;
    };
    double loudestKnock = -200.0, quietestSting = 200.0;
    for (const char* knock : {"WoodImpact01", "WoodImpact02", "WoodImpact03"})
        loudestKnock = std::max(loudestKnock, strike(knock));
    for (const char* sting : ZevAudioManager::STINGS)
        quietestSting = std::min(quietestSting, strike(sting));
    EXPECT_LT(loudestKnock, quietestSting - 4.0);

    ZevMusicSave::ToggleMusic();
    Record(2);
    for (const std::string& n : SoundLibrary::Names()) ZevAudioManager::PlayCue(n);
    for (int i = 0; i < 3; ++i) ZevAudioManager::PlayCue("WoodImpact0" + std::to_string(i + 1));
    const Heard pile = Record(60);
    EXPECT_GT(pile.Peak(), 0.5f);
    EXPECT_LE(pile.Peak(), AudioMixer::kCeiling);
}

}  // namespace
