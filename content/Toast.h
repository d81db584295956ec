#pragma once

class Scene;

/// The lowest the toast's note goes (its middle above the bottom of the screen) and its size, in
/// canvas units: it lies over the refused button, but no lower than the trade hint's band above
/// the toy strip (over the hint while that shows).
inline constexpr float kToastLowest = 344.0f;
inline constexpr float kToastWidth = 820.0f, kToastHeight = 110.0f;

/// Adds the toast (UIToast) on a canvas of its own above every page, kept across scene loads.
void BuildToast(Scene& scene);
