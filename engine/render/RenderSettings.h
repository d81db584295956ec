#pragma once
#include "engine/core/Color.h"

/// How fog thickens with distance.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide look of the current engine: fog and ambient light. Every engine starts with the
/// defaults below.
class RenderSettings {
public:
    /// Whether fog is drawn.
    static bool& fog();
    /// How fog thickens.
    static FogMode& fogMode();
    /// Colour surfaces fade into.
    static Color& fogColor();
    /// Distance where linear fog starts.
    static float& fogStartDistance();
    /// Distance where linear fog is complete.
    static float& fogEndDistance();
    /// Thickness of exponential fog.
    static float& fogDensity();
    /// Light every lit surface receives from all around.
    static Color& ambientLight();
};
