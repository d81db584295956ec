#pragma once

class Scene;

/// The scene a run starts in: the first loader on the loading scene's plain background (so the
/// switch to it does not flash), with a pure red line along the bottom edge that the splash
/// detector waits for: once the platform's splash picture is gone, that line is what it sees.
namespace FirstScene {
inline constexpr const char* NAME = "FirstScene";
/// What the splash detector logs, once, when it sees the line.
inline constexpr const char* SPLASH_GONE = "Splash screen gone";
/// Builds it.
void Build(Scene& scene);
}  // namespace FirstScene
