#include "content/GameContent.h"

#include "content/FirstScene.h"
#include "content/IngameScene.h"
#include "content/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "game/base/Needs.h"
#include "game/services/FadeOutScreen.h"
#include "game/services/LoadingGame.h"

namespace {

// A scene's builder, then the check that it set every reference its components need.
template <void (*Build)(Scene&)>
void BuildChecked(Scene& scene) {
    Build(scene);
    Needs::Check(scene);
}

}  // namespace

void RegisterGameScenes(Engine& engine) {
    engine.resources().Register(FadeOutScreen::TEXTURE_PATH,
                                Texture2D::Solid(4, 4, Color::Black()));
    engine.scenes().Register(FirstScene::NAME, BuildChecked<FirstScene::Build>);
    engine.scenes().Register(LoadingScene::NAME, BuildChecked<LoadingScene::Build>);
    engine.scenes().Register(IngameScene::NAME, BuildChecked<IngameScene::Build>);
    // The loading scene's second entry, for a run that reached the game some other way.
    engine.scenes().Register(LoadingGame::FALLBACK_SCENE, BuildChecked<LoadingScene::Build>);
}

std::string FirstSceneName() {
    return FirstScene::NAME;
}
