#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundLibrary.h"

namespace {

double Rms(const std::vector<float>& s, size_t from, size_t count, size_t stride = 1) {
    double e = 0.0;
    for (size_t i = 0; i < count; ++i) e += s[(from + i) * stride] * s[(from + i) * stride];
    return std::sqrt(e / static_cast<double>(count));
}

}  // namespace

// The music is a couple of minutes of tune, not one bar over and over: no two of its eight-bar
// sections are alike, it never clips and it is the same clip every time it is asked for.
TEST(MusicLoop, TheTuneRunsMinutesWithEverySectionItsOwn) {
    const auto music = SoundLibrary::Music();
    ASSERT_TRUE(music);
    EXPECT_EQ(SoundLibrary::Music(), music) << "made once per process";
    EXPECT_EQ(music->sampleRate, SoundLibrary::kMusicRate);
    EXPECT_GE(music->length(), 120.0f);
    EXPECT_LE(music->length(), 300.0f);
    float peak = 0.0f;
    for (float s : music->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.5f + 1e-5f);

    const size_t section = music->samples.size() / 8;
    std::set<std::vector<float>> sections;
    for (size_t k = 0; k < 8; ++k) {
        const auto from = music->samples.begin() + static_cast<long>(k * section);
        sections.emplace(from, from + static_cast<long>(section));
        // Every section is heard: none is a stretch of silence.
        EXPECT_GT(Rms(music->samples, k * section, section), 0.03) << "section " << k;
    }
    EXPECT_EQ(sections.size(), 8u);
}

// Played looping through the mixer, the tune runs past its end into its start without a gap
// or a jump: the step across the seam is no bigger than the steps around it.
TEST(MusicLoop, TheLoopCarriesOnSeamlesslyPastItsEnd) {
    const auto music = SoundLibrary::Music();
    AudioMixer m(SoundLibrary::kMusicRate, 1);
    m.Start(1, music, music->length() - 0.5, {1.0f, 1.0f, true});
    std::vector<float> out(static_cast<size_t>(SoundLibrary::kMusicRate));  // one second
    m.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(m.IsActive(1));
    const size_t seam = out.size() / 2;
    EXPECT_NEAR(out[seam + 10], music->samples[10], 2e-3f) << "the start follows the end";
    EXPECT_GT(Rms(out, seam, seam), 0.03) << "still sounding after the end";
    float largestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i)
        if (i != seam) largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    EXPECT_LE(std::fabs(out[seam] - out[seam - 1]), largestStep);
}
