#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

/// A directional light shining along its object's forward (+z) axis. The brightest enabled
/// light lights the scene.
class Light : public Component {
    DW_COMPONENT(Light, Component)
public:
    /// Colour of the light.
    Color color = Color::White();
    /// Brightness multiplier.
    float intensity = 1.0f;
};
