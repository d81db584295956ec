/*
 * Follows start-up from the first scene through the loading scene to the game, and checks the
 * thresholds, singletons and black fade involved on the way. Scenes are registered as builder
 * callbacks before a loader or a fade asks for them by name. Time moves only when a test steps
 * frames of 1/60 s, so durations are checked as frame counts. The services and the fade outlive
 * scene switches, which is why several tests compare the same object before and after a load.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GUI.h"
#include "game/services/FadeOutScreen.h"
#include "game/services/LoadingGame.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevCrossPromotionHandler.h"
#include "game/services/ZevFirstLoader.h"
#include "game/services/ZevGameLoader.h"
#include "game/services/ZevPlatform.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

class ServicesStartUp : public EngineHarness {
protected:
    bool Loaded(const std::string& name) {
        return engine().scenes().GetSceneByName(name) != nullptr;
    }
};

TEST_F(ServicesStartUp, ActivationThresholdsAreStrictWhereTheLoadersSaySo) {
    struct Row {
        const char* name;
        float progress;
        float seconds;
        bool first;    // the first loader lets the loading scene activate
        bool loading;  // the loading scene lets the game activate
    };
    // The two marks differ at equality. At 0.85 the first loader still refuses, while LoadingGame
    // accepts 0.85 but wants strictly more than one second: 0.9 with 1.0 s fails and 0.9 with 1.01
    // s passes.
    const Row rows[] = {
        {"just below the mark", 0.84f, 2.0f, false, false},
        {"at the mark: the loading scene waits, the game may go", 0.85f, 2.0f, false, true},
        {"past the mark", 0.9f, 2.0f, true, true},
        {"a second exactly is not enough", 0.9f, 1.0f, true, false},
        {"just over a second", 0.9f, 1.01f, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Zev::ZevFirstLoader::ReadyToActivate(r.progress), r.first);
        EXPECT_EQ(LoadingGame::ReadyToActivate(r.progress, r.seconds), r.loading);
    }
}

TEST_F(ServicesStartUp, TheFirstSceneLoadsTheLoadingSceneBesideItWhichShowsForOverASecond) {
    engine().scenes().Register("LoadingScene_Android", [](Scene& s) {
        s.CreateObject("Loading")->AddComponent<LoadingGame>();
    });
    // An empty scene is enough, since the test looks only for its name among the loaded scenes.
    engine().scenes().Register("IngameScene", [](Scene&) {});
    LoadScene("First",
              [](Scene& s) { s.CreateObject("Loader")->AddComponent<Zev::ZevFirstLoader>(); });
    ASSERT_TRUE(StepUntil([&] { return Loaded("LoadingScene_Android"); }, 20));
    EXPECT_TRUE(Loaded("First")) << "loaded additively";
    EXPECT_FALSE(LoadingGame::IsGameLoaded());
    int frames = 0;
    // The comma expression counts one for each time the condition is asked, then yields whether
    // the game is loaded. The count can differ slightly from the frames stepped, so the checks
    // below use a range.
    ASSERT_TRUE(StepUntil([&] { return ++frames, Loaded("IngameScene"); }, 200));
    EXPECT_GT(frames, 60) << "the loading scene shows for more than a second of 1/60 s frames";
    EXPECT_LT(frames, 70);
    EXPECT_TRUE(LoadingGame::IsGameLoaded());
    EXPECT_FALSE(LoadingGame::CheckLoadGame()) << "the game got past the loading scene";
    EXPECT_FALSE(Loaded("First")) << "the game is loaded on its own";
}

TEST_F(ServicesStartUp, ASecondLoaderStartsNothingTwice) {
    auto fake = std::make_unique<FakeAnalytics>();
    // Ownership moves into Analytics on the next line, so this plain pointer is kept to read the
    // call count later. It is valid only while that fake stays installed.
    FakeAnalytics* analytics = fake.get();
    Analytics::Set(std::move(fake));
    int stacks = 0;
    const auto build = [&stacks](Scene& s) {
        auto* loader = s.CreateObject("Loader")->AddComponent<Zev::ZevGameLoader>();
        loader->m_keepDebugLog = true;
        loader->m_uiHandlerTemplate = [&stacks](Scene&) -> SceneObject* {
            ++stacks;
            return nullptr;
        };
    };
    LoadScene("LoadingScene_Android", build);
    StepFrames(2);
    // Taken before the second loader arrives, so that the comparison after "Later" shows the same
    // scheduler surviving and not an equal replacement.
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Zev::ZevGameLoader::_i().get(), engine().FindObjectOfType<Zev::ZevGameLoader>());
    LoadScene("Later", build);
    StepFrames(2);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(ZevAdsHandler::Instance(), ads);
    EXPECT_EQ(engine().FindObjectsOfType<ZevAdsHandler>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<Zev::ZevCrossPromotionHandler>().size(), 1u);
    // The template is asked each time and builds only when no stack exists (its own check).
    EXPECT_EQ(stacks, 2);
}

TEST_F(ServicesStartUp, TheLoaderSwitchesTheLogOffUnlessTheSceneKeepsIt) {
    LoadScene("LoadingScene_Android",
              [](Scene& s) { s.CreateObject("Loader")->AddComponent<Zev::ZevGameLoader>(); });
    EXPECT_FALSE(Debug::Get().IsEnabled());
    // Puts back the switch that the loader turned off, so the silenced log does not outlast this
    // check.
    Debug::Get().SetEnabled(true);
}

TEST_F(ServicesStartUp, AFadeTakesItsDurationAndASceneSwitchStaysBlack) {
    FadeOutScreen* fade = FadeOutScreen::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->m_fAlpha, 0.0f);
    // The second argument acts as a speed. In both of the first BeginFade calls the answer is 0.5
    // divided by it, in seconds: 0.5 / 1.0 gives 0.5 s, or 30 frames, and 0.5 / 0.5 gives 1 s, or
    // 60 frames. Stepping one frame short and then one more pins the exact end.
    EXPECT_FLOAT_EQ(fade->BeginFade(1, 1.0f), 0.5f);
    StepFrames(29);
    EXPECT_FALSE(fade->IsFinished(1));
    // Has to be an ASSERT, because back() on an empty queue is undefined.
    ASSERT_FALSE(GUI::Queued().empty()) << "drawn while it is not clear";
    EXPECT_EQ(GUI::Queued().back().depth, -1000);
    EXPECT_NEAR(GUI::Queued().back().color.a, fade->m_fAlpha, 1e-6);
    StepFrames(1);
    EXPECT_TRUE(fade->IsFinished(1));
    EXPECT_FLOAT_EQ(fade->BeginFade(-1, 0.5f), 1.0f);
    StepFrames(59);
    EXPECT_FALSE(fade->IsFinished(-1));
    StepFrames(1);
    EXPECT_TRUE(fade->IsFinished(-1));

    // Loaded while clear, faded to black, activated under full black, and left black.
    engine().scenes().Register("Next", [](Scene&) {});
    EXPECT_FLOAT_EQ(fade->LoadScene("Next", 2.0f), 0.5f);
    ASSERT_TRUE(StepUntil([&] { return Loaded("Next"); }, 120));
    EXPECT_GE(fade->m_fAlpha, 0.999f);
    // Half a second passes and the screen is still black: LoadScene does not start clearing by
    // itself. The caller has to ask for the fade back with BeginFade(-1, ...).
    StepFrames(30);
    EXPECT_TRUE(fade->IsFinished(1));
    fade->BeginFade(-1, 1.0f);
    StepFrames(31);
    EXPECT_TRUE(fade->IsFinished(-1));
    EXPECT_EQ(fade->LoadScene("", 1.0f), 0.0f);
}

TEST_F(ServicesStartUp, AnAsyncFadeLoadsOnlyOnceBlack) {
    FadeOutScreen* fade = FadeOutScreen::Instance();
    engine().scenes().Register("Next", [](Scene&) {});
    fade->LoadSceneAsync("Next", 1.0f);
    // At speed 1 the way to black takes 30 frames, so 20 frames fall inside it. Unlike LoadScene,
    // which loads while the screen is still clear, this call must not have the scene loaded yet.
    StepFrames(20);
    EXPECT_FALSE(Loaded("Next")) << "still fading in";
    ASSERT_TRUE(StepUntil([&] { return Loaded("Next"); }, 60));
    EXPECT_TRUE(fade->IsFinished(1));
}

TEST_F(ServicesStartUp, APlatformObjectStaysOnlyForThisPlatform) {
    struct Row {
        const char* name;
        ZevPlatform::OS os;
        bool active;
    };
    for (const Row& r : {Row{"any platform", ZevPlatform::OS::Invalid, true},
                         Row{"this platform", ZevPlatform::OS::Android, true},
                         Row{"another platform", ZevPlatform::OS::iOS, false}}) {
        SCOPED_TRACE(r.name);
        SceneObject* obj = nullptr;
        // The row's label doubles as the scene name, which gives every row a scene of its own.
        LoadScene(r.name, [&](Scene& s) {
            CreationBatch batch(s.engine());
            obj = s.CreateObject("Only");
            obj->AddComponent<ZevPlatform>()->m_osType = r.os;
        });
        // On a mismatch the object is switched off and not destroyed, so obj can still be read
        // after the load.
        EXPECT_EQ(obj->activeSelf(), r.active);
    }
}

TEST_F(ServicesStartUp, TheLoadingSceneCanHandOverUnderTheFade) {
    engine().scenes().Register("IngameScene", [](Scene&) {});
    LoadScene("LoadingScene_Android", [](Scene& s) {
        CreationBatch batch(s.engine());
        s.CreateObject("Loading")->AddComponent<LoadingGame>()->m_fadeToNext = true;
    });
    FadeOutScreen* fade = FadeOutScreen::Instance();
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames, Loaded("IngameScene"); }, 200));
    // The wait of over a second takes more than 60 frames and the fade to black another 30. The
    // bound uses 29 to leave one frame of slack where the two meet.
    EXPECT_GT(frames, 60 + 29) << "over a second, then half a second of fading to black";
    EXPECT_GE(fade->m_fAlpha, 0.999f) << "activated under full black";
    EXPECT_TRUE(fade->IsDir(-1)) << "and clearing from there";
    // Clearing takes 30 frames at this speed, plus one to spare. No BeginFade is needed here, as
    // the hand-over has already turned the fade round.
    StepFrames(31);
    EXPECT_TRUE(fade->IsFinished(-1));
}

}  // namespace
