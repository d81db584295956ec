/*
 * Takes Singleton's Instance() through its outcomes: made on first use, found in the scene, two
 * found at once, asked for after its object was destroyed, and asked for while a second engine is
 * alive. The expected log lines tell these paths apart where the returned pointer alone would not.
 * The last test is about something else, the ZevText wrapper, and which of two label components on
 * its object it writes to.
 */
#include "engine/core/Scene.h"
#include "game/base/Singleton.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"

// Outside the anonymous namespace: the singleton names its object after the plain type name.
class TestService : public Singleton<TestService> {
    DW_COMPONENT(TestService, Singleton<TestService>)
};

namespace {

class UiSingleton : public EngineHarness {};

TEST_F(UiSingleton, MadeOnFirstUseAndSurvivesLoads) {
    engine().scenes().Register("S", [](Scene&) {});
    engine().scenes().LoadNow("S");
    TestService* s = TestService::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "TestService(Singleton)");
    EXPECT_TRUE(
        Logged("[Singleton] An instance of TestService is needed in the scene, so "
               "'TestService(Singleton)' "
               "was created with DontDestroyOnLoad."));
    EXPECT_TRUE(TestService::bInstalled());
    engine().scenes().LoadScene("S");
    // The step gives the requested load a frame to run; the same pointer afterwards means the
    // instance outlived the scene it was made in.
    StepFrames(1);
    EXPECT_EQ(TestService::Instance(), s);
}

TEST_F(UiSingleton, FoundInTheSceneOrTwoFound) {
    TestService* placed = nullptr;
    LoadScene("S",
              [&](Scene& sc) { placed = sc.CreateObject("Placed")->AddComponent<TestService>(); });
    EXPECT_EQ(TestService::Instance(), placed);
    EXPECT_TRUE(Logged("[Singleton] Using instance already created: Placed"));

    // A restart is needed between the halves, or the instance found in the first scene could
    // answer for the second one.
    Restart({});
    LoadScene("S2", [](Scene& sc) {
        sc.CreateObject("One")->AddComponent<TestService>();
        sc.CreateObject("Two")->AddComponent<TestService>();
    });
    EXPECT_NE(TestService::Instance(), nullptr);
    EXPECT_TRUE(Logged(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it."));
    // With two in the scene Instance() still hands one out, but bInstalled() stays false, so the
    // two answers must not be taken for the same thing.
    EXPECT_FALSE(TestService::bInstalled());
}

TEST_F(UiSingleton, NeverMadeAgainOnceDestroyed) {
    TestService* s = TestService::Instance();
    engine().Destroy(s->gameObject());
    StepFrames(1);
    // Even a new component placed in a freshly loaded scene is not picked up once the earlier
    // instance is gone.
    LoadScene("S", [](Scene& sc) { sc.CreateObject("Again")->AddComponent<TestService>(); });
    EXPECT_EQ(TestService::Instance(), nullptr);
    EXPECT_TRUE(
        Logged("[Singleton] Instance 'TestService' already destroyed on application quit. Won't "
               "create again "
               "- returning null."));
}

TEST_F(UiSingleton, ASecondEngineMakesItsOwnAndLeavesTheFirstOnes) {
    TestService* first = TestService::Instance();
    {
        EngineOptions options;
        options.prefsPath = ":memory:";
        Engine other(options);
        other.log().SetEcho(false);
        TestService* second = TestService::Instance();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(&second->engine(), &other);
    }
    // The inner block has ended, so the second engine is already destroyed when the first one's
    // instance is asked for again.
    EXPECT_EQ(TestService::Instance(), first) << "the other engine's quit does not end this one's";
    EXPECT_TRUE(TestService::bInstalled());
}

TEST_F(UiSingleton, TextWrapperDrivesThePlainLabelFirst) {
    Scene* sc = LoadScene("S", [](Scene&) {});
    SceneObject* o = sc->CreateObject("Label");
    ZevText* z = o->AddComponent<ZevText>();
    EXPECT_FALSE(z->GetText().has_value());
    EXPECT_EQ(z->GetColor(), Color::White());
    // RichText is added before Text on purpose: the plain label must win by its type, not by its
    // place on the object.
    RichText* rich = o->AddComponent<RichText>();
    Text* plain = o->AddComponent<Text>();
    EXPECT_TRUE(z->OnValidate());
    EXPECT_FALSE(z->OnValidate()) << "answers true once";
    z->SetText("hello");
    z->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(plain->text, "hello");
    EXPECT_EQ(rich->text, "");
    EXPECT_EQ(z->GetColor(), Color(1, 0, 0, 1));
}

}  // namespace
