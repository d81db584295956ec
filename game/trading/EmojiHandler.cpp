/*
 * Plays a trader's emotes: each effect method hands its own effect to Restart, which runs it from
 * the beginning and sounds one cue shared by them all.
 */
#include "game/trading/EmojiHandler.h"

#include "engine/core/RandomSource.h"
#include "game/services/ZevAudioManager.h"
#include "game/ui/CombineEffect.h"

void EmojiHandler::Restart(CombineEffect* effect) {
    // An unset effect drops the whole emote, so the cue is not heard without a picture.
    if (!effect) return;
    // Stopping first lets an emote asked for again while it is still showing start over.
    effect->Stop(true);
    effect->Play();
    // Heard as well as seen: the eye is often on the toys when the opponent reacts.
    Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::EMOTE_SOUND);
}

void EmojiHandler::More() {
    if (Random::Value() < 0.5f)
        ThinkingEffect();
    else
        AngryEffect();
}

void EmojiHandler::AngryEffect() {
    Restart(m_angryEffect);
}
void EmojiHandler::CoolEffect() {
    Restart(m_coolEffect);
}
void EmojiHandler::CryEffect() {
    Restart(m_cryEffect);
}
void EmojiHandler::HappyEffect() {
    Restart(m_happyEffect);
}
void EmojiHandler::KissEffect() {
    Restart(m_kissEffect);
}
void EmojiHandler::LaughCryEffect() {
    Restart(m_laughCryEffect);
}
void EmojiHandler::LikeEffect() {
    Restart(m_likeEffect);
}
void EmojiHandler::NervousEffect() {
    Restart(m_nervousEffect);
}
void EmojiHandler::QuietEasyEffect() {
    Restart(m_quietEasyEffect);
}
void EmojiHandler::TearyEyesEffect() {
    Restart(m_tearyEyesEffect);
}
void EmojiHandler::ThinkingEffect() {
    Restart(m_thinkingEffect);
}
