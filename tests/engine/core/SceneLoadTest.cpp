/*
 * Checks when scene loads take effect and which objects they destroy. Two registered scenes each
 * build one object with a Marker, whose shared counter tells how many were destroyed. LoadNow
 * provides a starting scene at once, while LoadScene, Reload and LoadSceneAsync are requests that
 * the frames stepped afterwards carry out.
 */
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "support/EngineHarness.h"

namespace {

class Marker : public Component {
    DW_COMPONENT(Marker, Component)
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class CoreSceneLoad : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The counter is static and outlives each test's engine, so it has to start again at zero.
        Marker::destroyed = 0;
        auto& sm = engine().scenes();
        sm.Register("A", [](Scene& s) { s.CreateObject("InA")->AddComponent<Marker>(); });
        sm.Register("B", [](Scene& s) { s.CreateObject("InB")->AddComponent<Marker>(); });
    }
};

TEST_F(CoreSceneLoad, SingleReplacesAdditiveAddsAndPersistentSurvives) {
    auto& sm = engine().scenes();
    sm.LoadNow("A");
    SceneObject* keep = engine().CreateObject("Keeper");
    keep->AddComponent<Marker>();
    sm.DontDestroyOnLoad(keep);
    // The Ref can tell whether the object still lives, which the raw pointer can't.
    Ref<SceneObject> keepRef = keep;

    sm.LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(engine().FindObject("InB"), nullptr) << "loads happen at the end of the frame";
    StepFrames(1);
    EXPECT_EQ(sm.sceneCount(), 2);
    EXPECT_NE(engine().FindObject("InA"), nullptr);
    EXPECT_NE(engine().FindObject("InB"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->name(), "A") << "additive loads leave the active scene";

    sm.LoadScene("B");
    StepFrames(1);
    EXPECT_EQ(sm.sceneCount(), 1);
    EXPECT_EQ(sm.GetActiveScene()->name(), "B");
    EXPECT_EQ(engine().FindObject("InA"), nullptr);
    EXPECT_EQ(Marker::destroyed, 2) << "A's object and the old B's object";
    EXPECT_TRUE(keepRef);

    sm.Reload();
    StepFrames(1);
    // The third is the B object just replaced; the one found below was built by the reload.
    EXPECT_EQ(Marker::destroyed, 3);
    EXPECT_NE(engine().FindObject("InB"), nullptr);
    EXPECT_TRUE(keepRef);
}

TEST_F(CoreSceneLoad, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto& sm = engine().scenes();
    sm.LoadNow("A");
    auto op = sm.LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before any frame runs, otherwise the load could finish within the five frames below.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm.GetActiveScene()->name(), "A");
    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    op->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(sm.GetActiveScene()->name(), "B");
}

TEST_F(CoreSceneLoad, UnknownSceneIsRefusedWithALogLine) {
    // No operation is returned, so a caller has to test the result before using it.
    EXPECT_EQ(engine().scenes().LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(Logged("Scene 'Nope' couldn't be loaded"));
}

}  // namespace
