#include "app/GameStart.h"

#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "content/IngameUi.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/GameLoader.h"
#include "sdk/analytics/Analytics.h"

void GameStart::InstallServices(Engine& engine) {
    // The desk is physical: the world must be in place before any scene is built.
    InstallBulletPhysics(engine);
    SoundLibrary::RegisterBuiltIn(engine.resources());  // headless too: sounds are found by name
}

void GameStart::StartGame(Engine& engine) {
    RegisterGameScenes(engine);
    engine.scenes().LoadNow(FirstSceneName());
    // Until the loading scene runs the start-up flow, the run itself starts the analytics
    // service with its remote settings, gives a new player the starting toys and goes straight
    // to the game.
    ZevInAppReview::Initialize();
    Analytics::Get().Initialize();
    ZevGARemoteCfgs::Init();
    ZevGARemoteCfgs::UpdateConfigs();
    GameLoader::GiveStartingCollection();
    UseScreenStack(engine.scenes().persistent());
    engine.scenes().LoadNow(IngameScene::NAME);
}
