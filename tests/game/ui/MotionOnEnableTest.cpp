/*
 * Steps frames over small interface animations and checks where their objects are at chosen
 * moments. The parts slide, move, scale or rotate in when they are enabled, most of them after a
 * delay, and a separate shake helper returns a scale to apply. Their start state is taken at the
 * moment of enabling, so the tests set delays and offsets before the object wakes. The waits are
 * counted in frames of 1/60 s, chosen to fall just before or well after a change.
 */
#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/UIMovHelper2.h"
#include "game/ui/ZevMovOnEnable.h"
#include "game/ui/ZevRotateOnEnable.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevScaleOnEnableIgnoreTimeScale.h"
#include "game/ui/ZevShake.h"
#include "support/EngineHarness.h"

namespace {

// One number for the gap on the three axes together, so that a single tolerance covers a whole
// position.
float Dist(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

class UiMotion : public EngineHarness {
protected:
    // The base harness must be up before a scene can be loaded. The empty scene is needed because
    // Make creates its marker through the active scene.
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Motion", [](Scene&) {});
    }
    // An object at a local position, with a component set up before it wakes.
    template <class T, class F>
    T* Make(Vector3 pos, F&& setUp, Vector3 markerOut = Vector3(0.0f), bool withMarker = false) {
        // The batch stays open until the function returns, so the position, the marker and the
        // settings from setUp are in place before the component wakes.
        CreationBatch batch(engine());
        SceneObject* o = engine().CreateObject("Part");
        o->transform()->SetLocalPosition(pos);
        // The marker is not handed to the component by a call. It has to exist as a child with
        // this name before the component wakes.
        if (withMarker) {
            SceneObject* m =
                engine().scenes().GetActiveScene()->CreateObject("markerOut", o->transform());
            m->transform()->SetLocalPosition(markerOut);
        }
        T* c = o->AddComponent<T>();
        setUp(*c);
        return c;
    }
};

TEST_F(UiMotion, SlidingPartMovesBetweenShownAndItsMarker) {
    auto none = [](UIMovHelper2&) {};
    UIMovHelper2* still = Make<UIMovHelper2>(Vector3(1, 2, 0), none);
    UIMovHelper2* slide = Make<UIMovHelper2>(Vector3(1, 2, 0), none, Vector3(0, -3, 0), true);
    // The marker's offset is added to the resting place: (1, 2, 0) + (0, -3, 0) = (1, -1, 0).
    EXPECT_EQ(slide->m_vOrgHidePosition, Vector3(1, -1, 0));
    StepFrames(1);
    // It starts hidden and glides in.
    EXPECT_LT(slide->transform()->localPosition().y, 0.0f);
    StepFrames(90);
    EXPECT_NEAR(Dist(slide->transform()->localPosition(), Vector3(1, 2, 0)), 0.0f, 1e-3f);
    slide->Show(false);
    still->Show(false);
    StepFrames(90);
    EXPECT_NEAR(Dist(slide->transform()->localPosition(), Vector3(1, -1, 0)), 0.0f, 1e-3f);
    // Without a marker there is nowhere to go.
    EXPECT_EQ(still->transform()->localPosition(), Vector3(1, 2, 0));
    // Showing is interrupted after five frames. ResetMe then jumps straight to the hidden place
    // and clears the transition, with no frame in between.
    slide->Show(true);
    StepFrames(5);
    slide->ResetMe();
    EXPECT_EQ(slide->transform()->localPosition(), Vector3(1, -1, 0));
    EXPECT_EQ(slide->m_fTransitionFactor, 0.0f);
}

TEST_F(UiMotion, MoveOnEnableKeepsItsFirstRestingPlace) {
    ZevMovOnEnable* m = Make<ZevMovOnEnable>(Vector3(1, 0, 0), [](ZevMovOnEnable& c) {
        c.m_offsetOut = Vector3(0, 5, 0);
        // The delay is counted down at 2.5 a second when the speed is 1. The 55 frames below are
        // 0.92 s and so end just inside it.
        c.m_delayTimer = 2.5f;  // one second at speed 1
    });
    Transform* t = m->transform();
    EXPECT_EQ(t->localPosition(), Vector3(1, 5, 0));
    StepFrames(55);
    EXPECT_EQ(t->localPosition(), Vector3(1, 5, 0)) << "still in its delay";
    StepFrames(300);
    EXPECT_NEAR(Dist(t->localPosition(), Vector3(1, 0, 0)), 0.0f, 0.01f);
    EXPECT_TRUE(m->IsFinished());
    m->SetOut();
    StepFrames(300);
    EXPECT_NEAR(Dist(t->localPosition(), Vector3(1, 5, 0)), 0.0f, 0.01f);
    // Moved while hidden, enabled again: it still comes to rest where it first rested.
    m->gameObject()->SetActive(false);
    // If the resting place were read again on each enable, the part would now start from (-4, 5,
    // 0). It starts from (1, 5, 0), so the first place is kept.
    t->SetLocalPosition(Vector3(-4, 0, 0));
    m->gameObject()->SetActive(true);
    EXPECT_EQ(t->localPosition(), Vector3(1, 5, 0));
    EXPECT_FALSE(m->IsFinished());
    // Enabling again also starts the delay again, so the wait has to cover that second as well as
    // the move.
    StepFrames(400);
    EXPECT_NEAR(Dist(t->localPosition(), Vector3(1, 0, 0)), 0.0f, 0.01f);
}

TEST_F(UiMotion, ScaleOnEnablePopsInAfterItsDelay) {
    // The object is inactive while the component is added, so enabling happens after the delay is
    // set. The scale of 2 shows that the pop returns to the object's own scale and not to 1.
    auto make = [this](float delay) {
        SceneObject* o = engine().CreateObject("Pop");
        o->transform()->SetLocalScale(Vector3(2.0f));
        o->SetActive(false);
        auto* c = o->AddComponent<ZevScaleOnEnable>();
        c->m_delayTimer = delay;
        o->SetActive(true);
        return c;
    };
    ZevScaleOnEnable* late = make(0.5f);
    ZevScaleOnEnable* now = make(-3.0f);  // a negative delay starts at once
    EXPECT_EQ(late->transform()->localScale(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(now->GetTimer(), 0.0f);
    StepFrames(1);
    // One frame into the pop, the scale is already 0.71716 of its final 2, about 1.434. The curve
    // rises steeply at the start.
    EXPECT_NEAR(now->transform()->localScale().x, 2.0f * 0.71716f, 1e-3f);
    // Together with the first step this makes 29 frames, or 0.483 s, just short of the 0.5 s
    // delay.
    StepFrames(28);
    EXPECT_EQ(late->transform()->localScale(), Vector3(0.0f)) << "still in its delay";
    StepFrames(60);
    EXPECT_EQ(late->transform()->localScale(), Vector3(2.0f)) << "settled exactly from 1/3 s";
    // Reaching full scale is not the end. After 89 frames the pop has run for about 0.98 s and is
    // settled but not finished, so code that waits for the finish waits longer than the eye does.
    EXPECT_FALSE(late->IsFnished());
    StepFrames(60);
    EXPECT_TRUE(late->IsFnished());
    EXPECT_EQ(now->GetOrg(), Vector3(2.0f));
}

TEST_F(UiMotion, ScaleIgnoringTimeScalePopsInAPausedGameAndPlaysItsEffectOnce) {
    SceneObject* fx = engine().CreateObject("Fx");
    auto* effect = fx->AddComponent<CombineEffect>();
    // Three frames long, so that it is over well before the check after 30 more frames.
    effect->m_duration = 0.05f;
    auto make = [&](float delay) {
        SceneObject* o = engine().CreateObject("Pop");
        o->SetActive(false);
        auto* c = o->AddComponent<ZevScaleOnEnableIgnoreTimeScale>();
        c->m_delayTimer = delay;
        o->SetActive(true);
        return c;
    };
    // From here on scaled time stands still, so progress in the pop or the effect has to come from
    // unscaled time.
    engine().clock().SetTimeScale(0.0f);
    ZevScaleOnEnableIgnoreTimeScale* pop = make(0.0f);
    // Set after the object was enabled but before the first frame. That is early enough, because
    // the effect is started by the update in which the pop begins.
    pop->m_effect = effect;
    StepFrames(1);
    EXPECT_TRUE(effect->IsPlaying()) << "the pop began";
    StepFrames(30);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(1.0f)) << "a paused game still pops";
    EXPECT_FALSE(effect->IsPlaying()) << "played once, not again";

    // A negative delay starts past zero: the effect never plays.
    ZevScaleOnEnableIgnoreTimeScale* early = make(-0.2f);
    early->m_effect = effect;
    // Unlike the scaled version, which holds a negative delay at 0, this one keeps the head start
    // in its timer.
    EXPECT_GT(early->m_timer, 0.0f);
    StepFrames(5);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(UiMotion, RotateOnEnableFlipsInAboutX) {
    SceneObject* o = engine().CreateObject("Flip");
    o->SetActive(false);
    auto* r = o->AddComponent<ZevRotateOnEnable>();
    r->m_delayTimer = 0.25f;
    o->SetActive(true);
    // The start pose is set on enabling, before a frame has run: turned edge-on at 90 degrees and
    // scaled to nothing, so it cannot flash up during the delay.
    EXPECT_NEAR(o->transform()->localEulerAngles().x, 90.0f, 1e-3f);
    EXPECT_EQ(o->transform()->localScale(), Vector3(0.0f));
    // Five frames are 0.08 s, inside the 0.25 s delay. The 60 that follow leave more than 0.8 s
    // for the flip.
    StepFrames(5);
    EXPECT_EQ(o->transform()->localScale(), Vector3(0.0f)) << "hidden during the delay";
    StepFrames(60);
    EXPECT_EQ(o->transform()->localScale(), Vector3(1.0f));
    EXPECT_NEAR(o->transform()->localEulerAngles().x, 0.0f, 1e-3f);
}

// The shake is a plain object, not a component. Its owner has to call OnUpdate on each frame and
// apply the scale it returns, which is 1 on each axis at rest.
TEST_F(UiMotion, ShakeWobblesForASecond) {
    ZevShake shake;
    StepFrames(1);
    EXPECT_EQ(shake.OnUpdate(), Vector3(1.0f)) << "never shaken";
    shake.Shake(1.0f);
    Vector3 at015(0.0f);
    // 70 frames are 1.17 s, so the loop runs past the end of the one-second shake and its checks
    // hold for the rest state too.
    for (int i = 1; i <= 70; ++i) {
        StepFrames(1);
        const Vector3 s = shake.OnUpdate();
        if (i == 9) at015 = s;  // 0.15 s: the top of a pulse
        EXPECT_FLOAT_EQ(s.z, 1.0f);
        // What x gains y loses, so the two add up to 2 and the object is squashed rather than
        // enlarged.
        EXPECT_NEAR(s.x - 1.0f, 1.0f - s.y, 1e-6f);
    }
    // Works out to 1 + 0.4 x 0.425 = 1.17, with y at 0.83. The term 0.5 x 0.15 is the share
    // already lost to fading after 0.15 s.
    EXPECT_NEAR(at015.x, 1.0f + 0.2f * 2.0f * (0.5f - 0.5f * 0.15f), 1e-3f);
    EXPECT_EQ(shake.OnUpdate(), Vector3(1.0f)) << "over after a second";
}

}  // namespace
