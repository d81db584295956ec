#pragma once

class Engine;

/// How every run of the game starts, shared by the app and the tests that play it for real.
class GameStart {
public:
    /// Puts in what the game needs before any window or scene: desk physics, built-in sounds.
    static void InstallServices(Engine& engine);
    /// Registers the scenes and loads the first one; its loader goes on to the loading scene
    /// (services, a new player's starting toys, the screen stack) and then to the first trade.
    static void StartGame(Engine& engine);
    /// Whether the start-up has reached the in-game scene.
    static bool InGame(Engine& engine);
};
