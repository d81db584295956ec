#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CombineEffect;

/// The emote effects over a trader; each play restarts its effect and pops a sound.
class EmojiHandler : public Component {
    DW_COMPONENT(EmojiHandler, Component)
public:
    Ref<CombineEffect> m_angryEffect, m_coolEffect, m_cryEffect, m_happyEffect, m_kissEffect,
        m_laughCryEffect, m_likeEffect, m_nervousEffect, m_quietEasyEffect, m_tearyEyesEffect,
        m_thinkingEffect;

    /// Thinking or Angry, half the time each.
    void More();
    void AngryEffect();
    void CoolEffect();
    void CryEffect();
    void HappyEffect();
    void KissEffect();
    void LaughCryEffect();
    void LikeEffect();
    void NervousEffect();
    void QuietEasyEffect();
    void TearyEyesEffect();
    void ThinkingEffect();

private:
    static void Restart(CombineEffect* effect);
};
