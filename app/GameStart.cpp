#include "app/GameStart.h"

#include "content/GameContent.h"
#include "content/IngameScene.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

void GameStart::InstallServices(Engine& engine) {
    // The desk is physical: the world must be in place before any scene is built.
    InstallBulletPhysics(engine);
    SoundLibrary::RegisterBuiltIn(engine.resources());  // headless too: sounds are found by name
}

void GameStart::StartGame(Engine& engine) {
    RegisterGameScenes(engine);
    // The scenes' loaders do the rest: the loading scene starts the services and goes on to
    // the in-game scene.
    engine.scenes().LoadNow(FirstSceneName());
}

bool GameStart::InGame(Engine& engine) {
    return engine.scenes().GetSceneByName(IngameScene::NAME) != nullptr;
}
