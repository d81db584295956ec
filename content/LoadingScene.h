#pragma once
#include <string>

class Scene;
class Transform;

/// The loading scene: the game's emblem and title over a gradient, a row of its toys, a
/// progress bar with the share loaded, the game loader (which starts the services and builds
/// the screen stack) and the scene loader that goes on to the in-game scene.
namespace LoadingScene {
inline constexpr const char* NAME = "LoadingScene_Android";
/// The loading canvas's sorting order: above every overlay of the screen stack.
inline constexpr int SORTING_ORDER = 5000;
/// Builds it.
void Build(Scene& scene);
/// A canvas of its own with the loading screen's backdrop, sorted over the screen stack
/// (the first scene shows it too, so the switch does not flash). Answers the canvas root.
Transform* AddLoadingBackdrop(Scene& scene, const std::string& name);
}  // namespace LoadingScene
