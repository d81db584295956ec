#pragma once

class Scene;

/// The loading scene: the game's title and a progress bar on a canvas, the game loader (which
/// starts the services and builds the screen stack) and the scene loader that goes on to the
/// in-game scene.
namespace LoadingScene {
inline constexpr const char* NAME = "LoadingScene_Android";
/// Builds it.
void Build(Scene& scene);
}  // namespace LoadingScene
