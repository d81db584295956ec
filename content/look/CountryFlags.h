#pragma once
#include <memory>

class Texture2D;

/// The leaderboard's seven country flags, drawn in code as simplified but recognisable flags in
/// a 3:2 picture with a thin dark rim (the square Swiss flag sits in the middle of it).
class CountryFlags {
public:
    /// In the leaderboard's country order.
    enum Country { US, France, Japan, Germany, Sweden, Vietnam, Switzerland, Count };
    /// Picture size in pixels.
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 80;

    /// Paints one flag; an id outside the list gives the US flag, as the leaderboard does.
    static std::shared_ptr<Texture2D> Draw(int country);
};
