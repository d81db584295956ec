#pragma once

class ParticleSystem;
class SceneObject;

/// The round's big particle effects, each built as particle systems under an effect object so
/// its combined effect plays them as one. Every builder returns the seconds one play lasts.
/// Sizes are in world units at the desk (a toy is about one unit).
class EffectPresets {
public:
    /// The win: a confetti burst in many colours, a ring of gold stars and a flash.
    static float Win(SceneObject& effect);
    /// Played over Win for a three-star win: three waves of bigger, longer-lived confetti in
    /// gold and party colours, a shower of large gold stars and a wider flash. Its systems draw
    /// from seeds of their own, so playing it leaves every other effect's particles as they were.
    static float BigWin(SceneObject& effect);
    /// The VIP trader's arrival: a gold flash, a crown that pops up, a ring of sparkles and
    /// rising gold dust.
    static float VipArrival(SceneObject& effect);
    /// A toy the player has never owned, while it is carried: a pulsing halo and sparkles that
    /// trail behind it. Emits until stopped (or for 30 s).
    static float NewUnlock(SceneObject& effect);
    /// That toy landing: a burst of stars and sparkles.
    static float NewUnlockDrop(SceneObject& effect);
    /// Shared settings of a system that plays once, when its effect plays.
    static void OneShot(ParticleSystem& ps, float duration);
};
