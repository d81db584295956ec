#include "content/GameContent.h"

#include "engine/core/Engine.h"

void RegisterGameScenes(Engine& engine) {
    // The start-up scene; the loaders and the trading scene register beside it as they land.
    engine.scenes().Register("LoadingScene_Android", [](Scene&) {});
}

std::string FirstSceneName() { return "LoadingScene_Android"; }
