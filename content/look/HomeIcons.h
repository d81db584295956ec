#pragma once
#include <memory>

class Engine;
class Sprite;

/// White icons painted in code for the home, settings and VIP pages (the buttons tint them by
/// their own colour underneath), a disc for the round buttons and the red off-mark laid over a
/// switch. Each is painted once per engine.
namespace HomeIcons {

/// A white disc: the face of a round button.
std::shared_ptr<Sprite> Disc(Engine& engine);
/// A gear: the settings.
std::shared_ptr<Sprite> Gear(Engine& engine);
/// A phone between two wave marks: vibration.
std::shared_ptr<Sprite> Vibration(Engine& engine);
/// A shopping bag: the shop.
std::shared_ptr<Sprite> Bag(Engine& engine);
/// A five-pointed star outline filled white: rate the game.
std::shared_ptr<Sprite> RateStar(Engine& engine);
/// A speaker with sound waves: sound.
std::shared_ptr<Sprite> Speaker(Engine& engine);
/// Two beamed eighth notes: music.
std::shared_ptr<Sprite> MusicNote(Engine& engine);
/// A circular arrow: restart.
std::shared_ptr<Sprite> Restart(Engine& engine);
/// A play triangle in a screen: watch a video.
std::shared_ptr<Sprite> Video(Engine& engine);
/// A red slash with a white rim, drawn over an icon whose switch is off.
std::shared_ptr<Sprite> OffMark(Engine& engine);

}  // namespace HomeIcons
