#pragma once

class Scene;

/// The in-game scene: the round director, the round set-up with the desk and its areas, both
/// traders with their buttons, hands, emotes and bins, the camera and its framings, the money
/// counters, the inventory strip, the trade meter and the effects, over the process's toy
/// catalogue. One trade is one load of it.
class IngameScene {
public:
    /// The scene's name.
    static constexpr const char* NAME = "IngameScene";
    /// Builds the scene's objects.
    static void Build(Scene& scene);
};
