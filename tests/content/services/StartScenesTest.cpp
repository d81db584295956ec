#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/services/LoadingGame.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevInAppReview.h"
#include "game/services/theLocalizer.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"
#include "sdk/analytics/FakeAnalytics.h"
#include "support/EngineHarness.h"

namespace {

class ServicesStartScenes : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        InstallBulletPhysics(engine());
        auto fake = std::make_unique<FakeAnalytics>();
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
    EXPECT_EQ(loading->Find("Title")->GetComponent<ZevText>()->text(), "DEALWICK 3D");
    Image* bar = loading->Find("BarFill")->GetComponent<Image>();
    StepFrames(30);
    EXPECT_GT(bar->fillAmount, 0.3f) << "the bar fills while the game loads";
    EXPECT_LT(bar->fillAmount, 0.7f);
    ASSERT_TRUE(StepUntil([&] { return InGame(); }, 120));

    EXPECT_NE(UIHandler::I(), nullptr);
    EXPECT_TRUE(theLocalizer::I());
    EXPECT_EQ(engine().FindObjectsOfType<ZevInAppReview>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<ZevAdsHandler>().size(), 1u);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(CharacterEntitySaveData::GetNumberOfObjs(CharacterEntitySaveData::I()._objs), 10);
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600));

    // The loading scene's second entry runs the loaders again: nothing is made twice.
    engine().scenes().LoadScene(LoadingGame::FALLBACK_SCENE);
    StepFrames(2);
    ASSERT_FALSE(InGame());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }, 120));
    EXPECT_EQ(engine().FindObjectsOfType<UIHandler>(true).size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<ZevAdsHandler>().size(), 1u);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(CharacterEntitySaveData::GetNumberOfObjs(CharacterEntitySaveData::I()._objs), 10);
}

// Pictures are painted when a window first draws them: a run without one (the simulator's every
// worker) builds the loading screen, the pages and the room without painting a pixel.
TEST_F(ServicesStartScenes, AHeadlessRunToTheHomePagePaintsNoPictureItShows) {
    engine().scenes().LoadNow(FirstSceneName());
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 900));
    std::set<const Texture2D*> shown;
    std::set<std::string> painted;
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
    EXPECT_GT(shown.size(), 40u) << "the pages, the room and the effects show pictures";
    for (const std::string& p : painted) ADD_FAILURE() << "painted without a window: " << p;
}

}  // namespace
