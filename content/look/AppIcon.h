#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// The game's icon: two white arrows chasing each other round a gold star (a swap) on a teal
/// rounded square. The window, the desktop's menus and the package all show it; the pictures
/// and the scalable drawing come from the same shapes, so every size looks alike.
namespace AppIcon {

/// The icon as 8-bit RGBA, size x size pixels, top row first.
std::vector<uint8_t> Rgba(int size);
/// The icon as an SVG document.
std::string Svg();

}  // namespace AppIcon
