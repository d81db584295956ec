#pragma once

class Scene;

/// The scene a run starts in: the first loader on a plain dark screen.
namespace FirstScene {
inline constexpr const char* NAME = "FirstScene";
/// Builds it.
void Build(Scene& scene);
}  // namespace FirstScene
