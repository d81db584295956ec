#pragma once
#include <memory>

class Texture2D;

/// The VIP crown: a gold crown shaded from a bright top to a deep base, with pearls on its five
/// points, jewels set in its band, a dark rim and a gloss, all with smooth edges.
namespace CrownPicture {
/// Pixels across the picture: the largest crown shows 360 canvas units wide, about 450 screen
/// pixels on a 1080 x 2400 phone, so it is painted larger than that and only ever shrinks.
inline constexpr int WIDTH = 512;
/// Pixels up the picture (the crown's 4 : 3 shape).
inline constexpr int HEIGHT = 384;
/// Paints it: WIDTH x HEIGHT, clear around the crown.
std::shared_ptr<Texture2D> Paint();
}  // namespace CrownPicture
