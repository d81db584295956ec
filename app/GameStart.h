#pragma once

class Engine;

/// How every run of the game starts, shared by the app and the tests that play it for real.
class GameStart {
public:
    /// Puts in what the game needs before any window or scene: desk physics, built-in sounds.
    static void InstallServices(Engine& engine);
    /// Registers the scenes and goes to the first trade: analytics and remote settings, a new
    /// player's starting toys, the screen stack, then the in-game scene.
    static void StartGame(Engine& engine);
};
