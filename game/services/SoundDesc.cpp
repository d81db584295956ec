/*
 * Turns a sound's base settings into the values for one playback, writes them to its source and
 * starts it.
 */
#include "game/services/SoundDesc.h"

#include <limits>

#include "engine/core/RandomSource.h"
#include "game/services/ZevAudioManager.h"

void SoundDesc::Play(float vFactor, float delay, bool loop, bool vary) {
    // A source turned all the way down stays silent.
    if (!source || !(source->volume > std::numeric_limits<float>::denorm_min())) return;
    const float r = !vary ? 0.0f : Random::Range(-volumeVariance / 2.0f, volumeVariance / 2.0f);
    // A volumeVariance of 0.2 draws r from -0.1 to 0.1, so volume 0.5 at factor 1 lands between
    // 0.45 and 0.55.
    source->volume = volume * (1.0f + r) * vFactor;
    source->clip = clip;
    const float r2 = !vary ? 0.0f : Random::Range(-pitchVariance / 2.0f, pitchVariance / 2.0f);
    source->pitch = pitch * (1.0f + r2) * Zev::ZevAudioManager::PITCH_FACTOR();
    source->loop = loop;
    if (delay <= 0.0f)
        source->Play();
    else
        source->PlayDelayed(delay);
    Zev::ZevAudioManager::PITCH_FACTOR() = 1.0f;
}
