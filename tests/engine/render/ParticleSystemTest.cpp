/*
 * Drives a particle system through bursts, steady emission, looping, parenting, motion, life
 * curves, random ranges and the particle cap. Each test takes a quiet system from Make(), changes
 * the settings it needs, then starts it with Play() or fills it directly with Emit(). Time moves
 * either through Simulate(), which advances one system by an exact number of seconds, or through
 * StepFrames(), which runs the engine. Settings go in before emission begins, so the expected
 * counts can be worked out by hand.
 */
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineHarness.h"

namespace {

class RenderParticles : public EngineHarness {
protected:
    // The zero rate leaves emission to the bursts, rate or Emit() call that a test adds. Zero
    // speed and a point shape keep particles where they were emitted unless a test says otherwise.
    ParticleSystem* Make() {
        ParticleSystem* ps = engine().CreateObject("Effect")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1.0f;
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 0.0f;
        ps->shape = ParticleShape::Point;
        return ps;
    }
};

}  // namespace

TEST_F(RenderParticles, BurstsAndRatesEmitOnSchedule) {
    ParticleSystem* ps = Make();
    // The second burst gives 5 at 0.5 s and 5 more at 0.6 s. Lifetimes of 5 s outlast the 1.65 s
    // simulated, so no particle dies and each count is a running total. At 10 per second the rate
    // has earned 0.5, 5.5 and 6.5 particles at 0.05, 0.55 and 0.65 s, of which only whole ones
    // appear: 0, 5 and 6.
    ps->bursts = {ParticleBurst{0.0f, 12, 12}, ParticleBurst{0.5f, 5, 5, 2, 0.1f}};
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 5.0f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // nothing before the first step
    ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 12);  // the burst at 0 (the rate has not added one yet)
    ps->Simulate(0.5f);                  // to 0.55: the first repeat of the second burst
    EXPECT_EQ(ps->particleCount(), 12 + 5 + 5);
    ps->Simulate(0.1f);  // to 0.65: its second repeat
    EXPECT_EQ(ps->particleCount(), 12 + 10 + 6);
    ps->Simulate(1.0f);  // past the end: the rate only ran to 1 s, nothing repeats
    EXPECT_EQ(ps->particleCount(), 12 + 10 + 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(RenderParticles, NonLoopingSystemEndsWhenItsParticlesDie) {
    ParticleSystem* ps = Make();
    ps->bursts = {ParticleBurst{0.0f, 3, 3}};
    ps->Play();
    StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(StepUntil([&] { return !ps->IsAlive(); }, 120));
    // Nothing called Stop(): a system that doesn't loop reaches the stopped state by itself once
    // its last particle is gone.
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
    // Playing again starts a new cycle.
    ps->Play();
    StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(RenderParticles, LoopingBurstRepeatsEveryCycleUntilStopped) {
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->duration = 0.5f;
    ps->startLifetime = 10.0f;
    ps->bursts = {ParticleBurst{0.1f, 4, 4}};
    ps->Play();
    for (int i = 0; i < 30; ++i) ps->Simulate(0.05f);  // 1.5 s: bursts at 0.1, 0.6, 1.1
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());  // its particles live on
    // Still emitting, the system would burst again at 1.6, 2.1 and 2.6 s and reach 24, so an
    // unchanged 12 shows that Stop() ended the cycle. Lifetimes of 10 s rule out deaths that could
    // hide new particles.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 12);
    // The second argument drops the live particles at once; only 3 of their 10 seconds have
    // passed.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderParticles, ChildrenFollowThePlayAndDeactivationClears) {
    ParticleSystem* parent = Make();
    ParticleSystem* child = engine().CreateObject("Child")->AddComponent<ParticleSystem>();
    child->transform()->SetParent(parent->transform());
    child->playOnAwake = false;
    child->looping = false;
    child->startLifetime = 3.0f;
    child->rateOverTime = 0.0f;
    child->bursts = {ParticleBurst{0.0f, 2, 2}};
    // Only the parent is played. It has no bursts and a zero rate, so whatever is alive later
    // belongs to the child.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    StepFrames(1);
    EXPECT_EQ(child->particleCount(), 2);
    StepFrames(70);  // past the parent's own 1 s cycle, within the child's particles' lives
    EXPECT_TRUE(parent->IsAlive());        // through its child
    EXPECT_FALSE(parent->IsAlive(false));  // nothing of its own
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(RenderParticles, ParticlesMoveFallAndChangeOverTheirLife) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition(Vector3(5, 0, 0));
    ps->simulationSpace = ParticleSpace::World;
    ps->shape = ParticleShape::Cone;
    ps->shapeRadius = 0.0f;
    ps->shapeAngle = 0.0f;
    ps->startSpeed = 2.0f;
    ps->startLifetime = 2.0f;
    ps->startSize = 1.0f;
    ps->gravityModifier = 1.0f;
    ps->colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    ps->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    ps->Emit(1);
    // One whole step applies gravity to the velocity before moving the particle, hence -7.81. Many
    // small steps would come nearer to 2 - 4.905, so splitting this call changes the expected
    // height.
    ps->Simulate(1.0f);
    const Particle& p = ps->particles().at(0);
    // Up at 2 units/s, pulled down by 9.81: after 1 s, y = (2 - 9.81) * 1.
    EXPECT_NEAR(ps->WorldPosition(p).x, 5.0f, 1e-4f);
    EXPECT_NEAR(ps->WorldPosition(p).y, 2.0f - 9.81f, 1e-3f);
    // At age 1 of 2 seconds the curves are read at 0.5: size 1 to 3 gives 2, and green and alpha 1
    // to 0 give 0.5.
    EXPECT_NEAR(ps->CurrentSize(p), 2.0f, 1e-4f);
    const Color c = ps->CurrentColor(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // A local-space particle moves with its system.
    ps->simulationSpace = ParticleSpace::Local;
    ps->Clear();
    ps->gravityModifier = 0.0f;
    ps->Emit(1);
    // The particle was emitted at x = 5 and has not been simulated, so only the move of its system
    // can bring it to -5.
    ps->transform()->SetPosition(Vector3(-5, 0, 0));
    EXPECT_NEAR(ps->WorldPosition(ps->particles().at(0)).x, -5.0f, 1e-4f);
}

TEST_F(RenderParticles, OwnRandomNumbersLeaveTheGameSequenceAlone) {
    // The first draw of an engine that has emitted nothing. The restarted engine must draw the
    // same number after 50 random particles, which it could not if they used the game's generator.
    const int before = engine().random().Range(0, 1000000);
    Restart(EngineOptions{});
    ParticleSystem* ps = Make();
    ps->startSize = RandomRange(0.5f, 2.0f);
    ps->startColor = ColorRange(Color(0, 0, 0), Color(1, 1, 1));
    ps->Emit(50);
    EXPECT_EQ(engine().random().Range(0, 1000000), before);
    // Sizes spread over the range, and a fresh engine repeats them exactly.
    std::vector<float> sizes;
    // The sizes are copied out so that the comparison after the second restart does not touch the
    // first system.
    for (const Particle& p : ps->particles()) sizes.push_back(p.size);
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()) -
                  *std::min_element(sizes.begin(), sizes.end()),
              1.0f);
    Restart(EngineOptions{});
    ParticleSystem* again = Make();
    again->startSize = RandomRange(0.5f, 2.0f);
    again->startColor = ColorRange(Color(0, 0, 0), Color(1, 1, 1));
    again->Emit(50);
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(again->particles()[i].size, sizes[i]);
}

TEST_F(RenderParticles, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 7;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
}
