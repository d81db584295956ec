#include "content/GameContent.h"

#include "content/IngameScene.h"
#include "engine/core/Engine.h"

void RegisterGameScenes(Engine& engine) {
    // The start-up scene; its loaders join it with the start-up flow.
    engine.scenes().Register("LoadingScene_Android", [](Scene&) {});
    engine.scenes().Register(IngameScene::NAME, IngameScene::Build);
}

std::string FirstSceneName() {
    return "LoadingScene_Android";
}
