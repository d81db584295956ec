#pragma once

class LevelManager;
class Scene;
class Transform;

/// Builds the in-game canvas for a round director whose round set-up and catalogue are
/// already assigned: the inventory strip along the bottom (its nodes with icon, rarity frame,
/// price, count, new badge and locked overlay, and the special-toy node), the trade meter, the
/// money counters over the bins, the first trades' hint above the strip, and on the desk its two
/// glow surfaces (unless the desk has its own) and the counters of toys put down. Assigns the
/// strip, the meter and the counters to the director. Makes an event system when none exists, so
/// the strip takes touches in a scene loaded on its own. `deskSurfaceZ` is the desk-local depth of
/// the desk's top, where the glows and counters lie. Call it inside the scene's creation batch,
/// before it closes.
void BuildIngameUi(Scene& scene, LevelManager& lm, float deskSurfaceZ = 0.0f);

/// Builds the screen stack when none exists and lets the round reach it: the round's screens
/// then close every page at the start, and the closing sequence opens the result page instead
/// of reloading the scene by itself.
void UseScreenStack(Scene& scene);
