#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "support/EngineHarness.h"

namespace {

// A hand with a finger: "IDLE" holds the finger straight, "PICK" lifts it 2 units and turns
// it 90 degrees about z; "WAVE" loops and only moves the hand root.
class RenderAnimator : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Anim", [](Scene&) {});
        hand = engine().CreateObject("Hand");
        finger = engine()
                     .scenes()
                     .GetActiveScene()
                     ->CreateObject("Finger", hand->transform())
                     ->transform();
        finger->SetLocalPosition(Vector3(0, 0.5f, 0));
        animator = hand->AddComponent<Animator>();
        animator->AddState("IDLE", {1.0f, true, [](float, Animator::Pose& p) {
                                        p.SetPosition("Finger", Vector3(0, 0.5f, 0));
                                        p.SetRotation("Finger", Quaternion(1, 0, 0, 0));
                                    }});
        animator->AddState("PICK", {0.5f, false, [](float, Animator::Pose& p) {
                                        p.SetPosition("Finger", Vector3(0, 2.5f, 0));
                                        p.SetEulerAngles("Finger", Vector3(0, 0, 90));
                                    }});
        animator->AddState("WAVE", {1.0f, true, [](float t, Animator::Pose& p) {
                                        p.SetPosition("", Vector3(t * p.GetFloat("Factor"), 0, 0));
                                    }});
    }
    float FingerAngle() const { return finger->localEulerAngles().z; }

    SceneObject* hand = nullptr;
    Transform* finger = nullptr;
    Animator* animator = nullptr;
};

TEST_F(RenderAnimator, CrossFadeBlendsIntoTheTargetPoseOverItsTime) {
    StepFrames(3);
    EXPECT_EQ(animator->currentStateName(), "IDLE");
    animator->CrossFade("PICK", 0.1f);
    EXPECT_EQ(animator->currentStateName(), "PICK");
    EXPECT_TRUE(animator->IsInTransition());
    StepFrames(3);  // halfway through the fade
    EXPECT_NEAR(finger->localPosition().y, 1.5f, 1e-3f);
    EXPECT_NEAR(FingerAngle(), 45.0f, 0.05f);
    StepFrames(3);  // the fade's end: exactly the target's pose
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(finger->localPosition().y, 2.5f, 1e-5f);
    EXPECT_NEAR(FingerAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-3f);
    // A clip that doesn't loop keeps counting while it holds its last pose.
    StepFrames(60);
    EXPECT_GT(animator->normalizedTime(), 1.0f);
    EXPECT_NEAR(finger->localPosition().y, 2.5f, 1e-5f);
}

TEST_F(RenderAnimator, ChannelsTheNewStateLeavesReturnToTheirRestPose) {
    animator->Play("PICK");
    StepFrames(1);
    hand->transform()->SetLocalPosition(
        Vector3(7, 0, 0));  // rest pose of the root, never animated yet
    animator->SetFloat("Factor", 2.0f);
    animator->CrossFade("WAVE", 0.1f);
    StepFrames(12);
    // The finger is back where it stood before it was first animated; the root waves.
    EXPECT_NEAR(finger->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(FingerAngle(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Factor"), 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Unset"), 0.0f);
    EXPECT_NEAR(hand->transform()->localPosition().x, 12.0f / 60.0f * 2.0f, 1e-3f);
}

TEST_F(RenderAnimator, CuttingAFadeShortBlendsOnFromWhatIsShown) {
    animator->CrossFade("PICK", 0.2f);
    StepFrames(6);  // halfway: finger at y 1.5
    animator->CrossFade("IDLE", 0.1f);
    StepFrames(3);
    EXPECT_NEAR(finger->localPosition().y, 1.0f, 1e-3f);  // halfway from 1.5 back to 0.5
    StepFrames(3);
    EXPECT_NEAR(finger->localPosition().y, 0.5f, 1e-5f);
}

TEST_F(RenderAnimator, PlayJumpsAndEventsFireOncePerPass) {
    std::vector<std::string> fired;
    animator->AddEvent("PICK", 0.5f, [&] { fired.push_back("release"); });
    animator->AddEvent("WAVE", 0.0f, [&] { fired.push_back("wave"); });
    animator->Play("PICK");
    StepFrames(1);
    EXPECT_NEAR(finger->localPosition().y, 2.5f, 1e-5f);  // no blending
    StepFrames(14);                                       // 0.25 s: PICK's middle
    EXPECT_EQ(fired, std::vector<std::string>{"release"});
    StepFrames(60);
    EXPECT_EQ(fired.size(), 1u);  // a clip that doesn't loop passes once

    // A looping clip fires at the start of every pass; a callback may switch states itself.
    fired.clear();
    animator->AddEvent("WAVE", 0.5f, [&] { animator->Play("IDLE"); });
    animator->Play("WAVE");
    StepFrames(20);
    EXPECT_EQ(fired, std::vector<std::string>{"wave"});
    StepFrames(20);
    EXPECT_EQ(animator->currentStateName(), "IDLE");

    // An unknown state is a warning and changes nothing.
    animator->Play("NOPE");
    EXPECT_EQ(animator->currentStateName(), "IDLE");
    EXPECT_TRUE(Logged("NOPE"));
}

}  // namespace
