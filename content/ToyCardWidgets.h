#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenStackWidgets.h"

class FidgetNode;
class Scene;
class Sprite;
class Transform;

/// The toy card of the strip and the shop grids: a rarity frame, the icon (which takes the
/// touches), price, count, a "NEW" badge, a locked overlay with a padlock, a band for a toy
/// whose every unit is on the desk ("ON DESK") or that is gone ("SOLD OUT"), and the pictures
/// they are drawn with.
namespace ToyCardWidgets {

/// Size of a card on the reference canvas.
inline const Vector2 kCell(180.0f, 240.0f);
/// Rarity frames, cheapest first.
inline constexpr std::array<Color, 4> kRarityColors = {
    Color(0.86f, 0.88f, 0.91f, 1.0f), Color(0.58f, 0.86f, 0.56f, 1.0f),
    Color(0.49f, 0.68f, 1.00f, 1.0f), Color(1.00f, 0.80f, 0.30f, 1.0f)};
/// The special offer's frame.
inline constexpr Color kSpecialColor(0.76f, 0.52f, 0.98f, 1.0f);

/// A rounded frame of one colour, nine-sliced, kept under `name`.
std::shared_ptr<Sprite> FrameSprite(Engine& engine, const std::string& name, Color c);
/// The four rarity frames, cheapest first.
std::vector<std::shared_ptr<Sprite>> RaritySprites(Engine& engine);
/// What a card shows for a toy without an icon of its own: a soft disc.
std::shared_ptr<Sprite> IconPlaceholder(Engine& engine);
/// A padlock: a shackle over a rounded body.
std::shared_ptr<Sprite> PadlockSprite(Engine& engine);

/// Builds one card under `parent` in its own creation batch; Node is FidgetNode or one of its
/// kinds (FidgetNodeDrag for the strip, FidgetSpecialNode for the special offer, which gets the
/// special frame and a "FREE" video label).
template <class Node>
Node* BuildToyCard(Scene& scene, Transform* parent, const std::string& name, bool special);

}  // namespace ToyCardWidgets
