/*
 * Runs the registered scenes from the first one on without a window, with physics installed and
 * analytics faked. The tests step the engine until a scene or the level manager is there, then
 * look at what was built: services and saved toys, the loading screen's bar and drawing order, and
 * which textures were painted. The fixture keeps a view of the fake, so a test can tell whether a
 * second pass through the loaders initialised analytics again.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "content/LoadingScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawList.h"
#include "game/services/LoadingGame.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevInAppReview.h"
#include "game/services/theLocalizer.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

class ServicesStartScenes : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        InstallBulletPhysics(engine());
        auto fake = std::make_unique<FakeAnalytics>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        // Analytics owns the fake from then on, so this pointer is good only while that fake stays
        // installed.
        analytics = fake.get();
        Analytics::Set(std::move(fake));
        RegisterGameScenes(engine());
    }
    bool InGame() { return engine().scenes().GetSceneByName(IngameScene::NAME) != nullptr; }
    FakeAnalytics* analytics = nullptr;
};

TEST_F(ServicesStartScenes, TheFirstSceneLeadsThroughTheLoadingSceneToTheGameWithEveryService) {
    engine().scenes().LoadNow(FirstSceneName());
    ASSERT_TRUE(
        StepUntil([&] { return engine().scenes().GetSceneByName("LoadingScene_Android"); }, 10));
    Scene* loading = engine().scenes().GetSceneByName("LoadingScene_Android");
    ASSERT_NE(loading->Find("Title"), nullptr);
    EXPECT_EQ(loading->Find("Title")->GetComponent<ZevText>()->text(),
              "DEALWICK <color=#FFD94D>3D</color>");
    Image* bar = loading->Find("BarFill")->GetComponent<Image>();
    StepFrames(30);
    // Both bounds matter: the lower one catches a bar that never starts, the upper one a bar that
    // jumps ahead instead of following the load.
    EXPECT_GT(bar->fillAmount, 0.3f) << "the bar fills while the game loads";
    EXPECT_LT(bar->fillAmount, 0.7f);
    ASSERT_TRUE(StepUntil([&] { return InGame(); }, 120));

    EXPECT_NE(UIHandler::I(), nullptr);
    EXPECT_TRUE(theLocalizer::I());
    EXPECT_EQ(engine().FindObjectsOfType<ZevInAppReview>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<ZevAdsHandler>().size(), 1u);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(CharacterEntitySaveData::GetNumberOfObjs(CharacterEntitySaveData::I()._objs), 10);
    // I() is tested first because the condition is also run on steps when no level manager exists
    // yet.
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600));

    // The loading scene's second entry runs the loaders again: nothing is made twice.
    engine().scenes().LoadScene(LoadingGame::FALLBACK_SCENE);
    // The game scene has to be seen gone first. Otherwise the wait below could succeed at once on
    // the old scene, and the counts would say nothing about a second load.
    StepFrames(2);
    ASSERT_FALSE(InGame());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }, 120));
    EXPECT_EQ(engine().FindObjectsOfType<UIHandler>(true).size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<ZevAdsHandler>().size(), 1u);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(CharacterEntitySaveData::GetNumberOfObjs(CharacterEntitySaveData::I()._objs), 10);
}

// The loading screen: its bar and its "LOADING n%" move forward with the load, and nothing of the
// game built beneath it (the star counter, the pages) is drawn over it while it shows.
TEST_F(ServicesStartScenes, TheLoadingScreenShowsItsBarMovingWithTheLoadAndNoHudOverIt) {
    engine().scenes().LoadNow(FirstSceneName());
    ASSERT_TRUE(
        StepUntil([&] { return engine().scenes().GetSceneByName(LoadingScene::NAME); }, 10));
    Scene* loading = engine().scenes().GetSceneByName(LoadingScene::NAME);
    Image* bar = loading->Find("BarFill")->GetComponent<Image>();
    const RichText* percent = loading->Find("BarLabel")->GetComponent<RichText>();
    ASSERT_NE(loading->Find("Emblem"), nullptr);
    EXPECT_GE(loading->Find("Toys")->transform()->childCount(), 3u) << "a few of the game's toys";
    // Starting below zero lets an empty bar pass the first comparison. After that each ten frames
    // must show a strictly larger fill, so a bar that stalls or is already full before the fifth
    // look fails.
    float last = -1.0f;
    for (int step = 0; step < 5; ++step) {
        StepFrames(10);
        EXPECT_GT(bar->fillAmount, last) << "step " << step;
        last = bar->fillAmount;
        // The cast cuts the fraction off rather than rounding: a fill of 0.437 must read "LOADING
        // 43%". Label and bar are read after the same frame, so a label one update behind fails
        // once the whole percent differs.
        EXPECT_EQ(percent->text,
                  "LOADING " + std::to_string(static_cast<int>(bar->fillAmount * 100.0f)) + "%");
        // Drawing order: the loading canvas and what follows it are all the loading scene's.
        bool seen = false, starBarBeneath = false;
        // Relies on the list running from back to front. Once the loading canvas is met, seen
        // stays true, so that canvas and each one after it are checked, while a StarBar counts as
        // beneath only if it comes earlier.
        for (const CanvasDrawBatch& c : CollectDrawList(engine())) {
            if (c.canvas->gameObject()->name() == "LoadingCanvas") seen = true;
            if (!seen && c.canvas->gameObject()->name() == "StarBar") starBarBeneath = true;
            if (!seen) continue;
            // Another scene's graphic may follow the loading canvas only when its alpha is zero,
            // as it then leaves nothing visible.
            for (Graphic* g : c.graphics)
                EXPECT_TRUE(g->gameObject()->scene() == loading || g->drawColor().a <= 0.0f)
                    << g->gameObject()->name() << " of canvas " << c.canvas->gameObject()->name()
                    << " shows over the loading screen";
        }
        ASSERT_TRUE(seen) << "the loading canvas is drawn";
        // The first look, after ten frames, may come before the game is built. From the second on
        // the star counter must exist, or the check for graphics drawn on top could pass merely
        // because there was nothing to draw.
        if (step > 0) {
            EXPECT_TRUE(starBarBeneath) << "the star counter is built, beneath it";
        }
    }
}

// Pictures are painted when a window first draws them: a run without one (the simulator's every
// worker) builds the loading screen, the pages and the room without painting a pixel.
TEST_F(ServicesStartScenes, AHeadlessRunToTheHomePagePaintsNoPictureItShows) {
    engine().scenes().LoadNow(FirstSceneName());
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 900));
    std::set<const Texture2D*> shown;
    std::set<std::string> painted;
    // Textures are gathered by pointer, so one shared by several objects counts once in shown.
    // Painted entries are keyed by object and texture name, so each differently named user of a
    // painted texture is reported.
    const auto check = [&](const std::shared_ptr<Texture2D>& t, const std::string& where) {
        if (!t) return;
        shown.insert(t.get());
        if (t->painted()) painted.insert(where + " " + t->name);
    };
    for (Image* image : engine().FindObjectsOfType<Image>(true))
        if (image->sprite) check(image->sprite->texture, image->gameObject()->name());
    for (ParticleSystem* ps : engine().FindObjectsOfType<ParticleSystem>(true))
        if (ps->material) check(ps->material->mainTexture, ps->gameObject()->name());
    for (MeshRenderer* mesh : engine().FindObjectsOfType<MeshRenderer>(true))
        if (mesh->sharedMaterial)
            check(mesh->sharedMaterial->mainTexture, mesh->gameObject()->name());
    // Without this floor an empty scene would pass, having no painted textures to report.
    EXPECT_GT(shown.size(), 40u) << "the pages, the room and the effects show pictures";
    for (const std::string& p : painted) ADD_FAILURE() << "painted without a window: " << p;
}

}  // namespace
