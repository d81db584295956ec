#include <memory>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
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

}  // namespace
