/*
 * Builds the loading canvas, then two objects that do the work: a GameLoader, given a callback
 * that supplies the screen stack, and a LoadingGame, given the bar's fill image.
 */
#include "content/LoadingScene.h"

#include "content/IngameUi.h"
#include "content/ScreenStackWidgets.h"
#include "engine/ui/Image.h"
#include "game/services/LoadingGame.h"
#include "game/trading/GameLoader.h"
#include "game/ui/UIHandler.h"

using namespace ScreenStackWidgets;

namespace LoadingScene {

namespace {
constexpr Vector2 kBarSize(760.0f, 44.0f);
}  // namespace

void Build(Scene& scene) {
    CreationBatch batch(scene.engine());
    Transform* root = AddBackdropCanvas(scene, "LoadingCanvas");
    AddLabel(scene, root, "Title", "DEALWICK 3D", Vector2(0.0f, 220.0f), Vector2(900.0f, 200.0f),
             120.0f, kInk);
    AddImage(scene, root, "BarBack", Vector2(0.0f, -260.0f), kBarSize, kGrey);
    // Same place and size as the grey bar, so the two line up: at fillAmount 0.5 the green covers
    // 380 of the 760 units.
    Image* fill = AddImage(scene, root, "BarFill", Vector2(0.0f, -260.0f), kBarSize, kGreen);
    fill->type = ImageType::Filled;
    fill->fillMethod = ImageFillMethod::Horizontal;
    fill->fillAmount = 0.0f;

    auto* loader = scene.CreateObject("GameLoader")->AddComponent<GameLoader>();
    // On a desktop standard error is where players and scripts read the game's warnings.
    loader->m_keepDebugLog = true;
    // Builds the stack only when no UIHandler exists, then looks it up again because
    // UseScreenStack's result is not used; the answer is null if there is still none.
    loader->m_uiHandlerTemplate = [](Scene& s) -> SceneObject* {
        if (!UIHandler::I()) UseScreenStack(s);
        return UIHandler::I() ? UIHandler::I()->gameObject() : nullptr;
    };
    auto* loading = scene.CreateObject("LoadingGame")->AddComponent<LoadingGame>();
    loading->m_bar = fill;
    loading->m_fadeToNext = true;
}

}  // namespace LoadingScene
