#include "content/FirstScene.h"

#include "content/LoadingScene.h"
#include "content/ScreenStackWidgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/services/SplashGoneDetector.h"
#include "game/services/ZevFirstLoader.h"

using namespace ScreenStackWidgets;

namespace FirstScene {

void Build(Scene& scene) {
    CreationBatch batch(scene.engine());
    Transform* root = LoadingScene::AddLoadingBackdrop(scene, "FirstCanvas");
    // Exactly red, the whole width: the detector samples the bottom row's middle pixel.
    Image* mark = AddImage(scene, root, "SplashMark", Vector2(0.0f), Vector2(0.0f, 8.0f),
                           Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto* markRect = static_cast<RectTransform*>(mark->transform());
    markRect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f));
    markRect->SetPivot(Vector2(0.5f, 0.0f));
    markRect->SetAnchoredPosition(Vector2(0.0f));

    // Nothing waits for it: the loader goes on at once, and a headless run never sees a pixel.
    auto* splash = scene.CreateObject("SplashGone")->AddComponent<Zev::SplashGoneDetector>();
    splash->onSplashScreenHidden = [] { Debug::Log(SPLASH_GONE); };
    scene.CreateObject("FirstLoader")->AddComponent<Zev::ZevFirstLoader>();
}

}  // namespace FirstScene
