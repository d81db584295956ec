#pragma once
#include <memory>

class Engine;
class Sprite;

/// The loading screen's pictures, each painted when a window first draws it.
namespace LoadingArt {
/// The backdrop: a deep violet at the top easing into a warm plum at the bottom (stretched over
/// the screen; a vertical gradient does not show the stretch).
std::shared_ptr<Sprite> Backdrop(Engine& engine);
/// The emblem: a golden medal with two arrows chasing each other round a star (a trade).
std::shared_ptr<Sprite> Emblem(Engine& engine);
/// The progress bar's fill: a green pill lighter along its top, with a gloss.
std::shared_ptr<Sprite> BarFill(Engine& engine);
/// A soft round glow, clear at its rim: the backdrop's floating lights.
std::shared_ptr<Sprite> Glow(Engine& engine);
}  // namespace LoadingArt
