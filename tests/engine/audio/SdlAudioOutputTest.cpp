/*
 * Runs the SDL output inside a real engine, once with a driver and once without. Install hands the
 * output to the engine and keeps a raw pointer, through which the test reads the mixer's voices
 * after each stepped frame. The second test opens a window under an unknown driver name and
 * expects sources to keep running.
 */
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/SdlAudioOutput.h"
#include "engine/render/WindowHarness.h"

namespace {

class AudioDevice : public WindowHarness {
protected:
    // The SDL output on the dummy driver, installed on the engine; nullptr when SDL has no audio.
    SdlAudioOutput* Install() {
        std::string error;
        std::unique_ptr<SdlAudioOutput> out = SdlAudioOutput::Create(error);
        if (!out) return nullptr;
        // Taken before the move, which leaves out null. The engine owns the output from then on.
        SdlAudioOutput* raw = out.get();
        engine().SetAudio(std::move(out));
        return raw;
    }
};

}  // namespace

TEST_F(AudioDevice, PlayingSourcesBecomeVoicesAndFollowStopAndPause) {
    SdlAudioOutput* out = Install();
    if (!out) GTEST_SKIP() << "SDL has no audio driver here";
    AudioSource* s = engine().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = SoundLibrary::Make("WoodImpact01");
    // Looping keeps the clip from running out, so a missing voice below must come from Stop or
    // Destroy.
    s->loop = true;
    s->Play();
    StepFrames(1);
    EXPECT_EQ(out->mixer().ActiveVoices().size(), 1u);
    s->Stop();
    StepFrames(1);
    EXPECT_TRUE(out->mixer().ActiveVoices().empty());
    s->Play();
    StepFrames(1);
    ASSERT_EQ(out->mixer().ActiveVoices().size(), 1u);

    // The global pause silences the device and keeps the voice for later.
    engine().audio().SetPaused(true);
    EXPECT_TRUE(engine().audio().IsPaused());
    // Filled with 1.0 so that zeros prove Mix wrote silence and did not just leave the buffer
    // alone.
    std::vector<float> buf(512 * out->mixer().channels(), 1.0f);
    out->mixer().Mix(buf.data(), 512);
    for (float v : buf) ASSERT_EQ(v, 0.0f);
    StepFrames(2);
    EXPECT_EQ(out->mixer().ActiveVoices().size(), 1u);
    engine().audio().SetPaused(false);
    // A destroyed speaker's voice ends.
    engine().Destroy(s->gameObject());
    StepFrames(2);
    EXPECT_TRUE(out->mixer().ActiveVoices().empty());
}

TEST_F(AudioDevice, NoDeviceMeansSilenceAndOneMessage) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; before is only tested for null
    // afterwards.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = OpenWindow();
    // Restored ahead of the skip below, so later tests see the old environment whichever way this
    // one ends.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    int lines = 0;
    for (const LogLine& l : engine().log().Captured())
        lines += l.text.find("runs silent") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // The game goes on: sources play against the clock as before.
    AudioSource* s = engine().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = SoundLibrary::Make("ClickObject");
    s->Play();
    StepFrames(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(engine().audio().IsPaused());
}
