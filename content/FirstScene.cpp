#include "content/FirstScene.h"

#include "engine/core/Scene.h"
#include "game/services/ZevFirstLoader.h"

namespace FirstScene {

void Build(Scene& scene) {
    scene.CreateObject("FirstLoader")->AddComponent<Zev::ZevFirstLoader>();
}

}  // namespace FirstScene
