/*
 * Drives a combined visual effect through its life: started at a place or on a target, left to run
 * or stopped, and hidden again once it is over. Most tests use a hidden root with two short
 * particle systems, start it with Play and then step frames, at 60 to the second, to see when the
 * object switches itself off. With particle systems the end depends on the last living particle,
 * and without them on a set duration.
 */
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/CombineEffect.h"
#include "support/EngineHarness.h"

namespace {

class UiCombineEffect : public EngineHarness {
protected:
    // An effect of two short bursts (0.2 s of emission, particles living 0.5 s), built as
    // content builds one: in a batch, starting hidden.
    CombineEffect* MakeEffect() {
        // The batch closes when the function returns. By then the systems are set up and the root
        // is inactive, so the effect does not start by itself.
        CreationBatch batch(engine());
        SceneObject* root = engine().CreateObject("Effect");
        for (int i = 0; i < 2; ++i) {
            SceneObject* o = engine().CreateObject("Particles" + std::to_string(i));
            o->transform()->SetParent(root->transform(), false);
            auto* ps = o->AddComponent<ParticleSystem>();
            // Left to the effect: the systems must not start on their own when Play switches the
            // root on.
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 0.2f;
            ps->startLifetime = RandomRange(0.5f);
            // 50 particles a second for 0.2 s gives about ten for each system.
            ps->rateOverTime = 50.0f;
            systems[i] = ps;
        }
        auto* effect = root->AddComponent<CombineEffect>();
        root->SetActive(false);
        return effect;
    }
    // Plain pointers to the systems of the latest MakeEffect call, kept so that tests can look at
    // them directly. The scene objects own them.
    ParticleSystem* systems[2] = {nullptr, nullptr};
};

TEST_F(UiCombineEffect, PlaysItsParticlesAsOneAndHidesWhenTheyAreDone) {
    CombineEffect* effect = MakeEffect();
    effect->Play(Vector3(1.0f, 2.0f, 3.0f), nullptr);
    ASSERT_EQ(effect->m_particles.size(), 2u) << "gathered from its children";
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(systems[0]->isPlaying() && systems[1]->isPlaying());
    effect->Play(Vector3(9.0f), nullptr);
    EXPECT_EQ(effect->transform()->position(), Vector3(1.0f, 2.0f, 3.0f))
        << "ignored while playing";

    // Half a second in, emission has ended but particles born after the start are still within
    // their 0.5 s. The last ones die at about 0.7 s, or frame 42.
    StepFrames(30);
    EXPECT_TRUE(effect->gameObject()->activeSelf()) << "particles still alive";
    EXPECT_GT(systems[0]->particleCount(), 0);
    StepFrames(30);  // 0.2 s of emission + 0.5 s of life have passed
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(UiCombineEffect, AStopLetsTheParticlesRunOutAndAResetStopRestarts) {
    CombineEffect* effect = MakeEffect();
    effect->Play();
    StepFrames(3);
    // Without a reset, playing ends at once while the object stays visible until its particles
    // have died. IsPlaying and activeSelf therefore differ for a while.
    effect->Stop(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(systems[0]->isEmitting());
    StepFrames(1);
    EXPECT_TRUE(effect->gameObject()->activeSelf()) << "the live particles finish first";
    // Taken before the long wait and checked after it, to prove that there were particles to run
    // out. The 40 frames are 0.67 s, longer than a particle lives.
    const int alive = systems[0]->particleCount();
    StepFrames(40);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(systems[0]->particleCount(), 0);
    EXPECT_GT(alive, 0);

    // A repeated emote: stop with reset, play again, and it emits from the start.
    effect->Play();
    // 20 frames are 0.33 s, past the 0.2 s burst. The systems would no longer emit here, so
    // emission after the next Play can only come from a real restart.
    StepFrames(20);
    effect->Stop(true);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(systems[1]->isEmitting());
    EXPECT_NEAR(systems[1]->time(), 0.0f, 1e-6f);
}

TEST_F(UiCombineEffect, FollowsItsTargetWithAnOffset) {
    CombineEffect* effect = MakeEffect();
    SceneObject* target = engine().CreateObject("Toy");
    target->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    // With a target the vector is an offset from it, not a place in the world: (2, 0, 0) + (0, 1,
    // 0) = (2, 1, 0), applied at once. Later moves of the target are picked up on the next frame.
    effect->Play(Vector3(0.0f, 1.0f, 0.0f), target->transform());
    EXPECT_EQ(effect->transform()->position(), Vector3(2.0f, 1.0f, 0.0f));
    target->transform()->SetPosition(Vector3(-1.0f, -1.0f, 0.0f));
    StepFrames(1);
    EXPECT_EQ(effect->transform()->position(), Vector3(-1.0f, 0.0f, 0.0f));
    StepFrames(60);
    EXPECT_FALSE(effect->m_followObj) << "let go once it is over";
}

TEST_F(UiCombineEffect, AnEffectWithoutParticlesLastsItsDuration) {
    SceneObject* o = engine().CreateObject("Face");
    auto* effect = o->AddComponent<CombineEffect>();
    effect->m_duration = 0.5f;
    effect->Play();
    // 20 frames are 0.33 s and still inside the 0.5 s. The next 15 bring it to 0.58 s, past the
    // end.
    StepFrames(20);
    EXPECT_TRUE(effect->IsPlaying());
    StepFrames(15);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
