#pragma once
#include <string>

class Engine;

/// Registers every scene of the game with the engine's scene manager.
void RegisterGameScenes(Engine& engine);
/// The scene a run starts with.
std::string FirstSceneName();
