#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Scales a root canvas to the window: a layout authored at the reference resolution fits any
/// screen size.
class CanvasScaler : public Component {
    DW_COMPONENT(CanvasScaler, Component)
public:
    /// How the scale is chosen.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How width and height are weighed when the screen's shape differs from the reference.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    /// How the scale is chosen (with the screen size by default).
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was authored for.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// Expand keeps the whole reference area on screen, whatever the window's shape.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// With MatchWidthOrHeight: 0 follows the width, 1 the height, between blends them.
    float matchWidthOrHeight = 0.0f;
    /// The scale with ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// Canvas units to pixels for a screen of w x h pixels.
    float ScaleFactorFor(int w, int h) const;
};
