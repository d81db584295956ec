#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Sprite;

/// Keeps an image's picture undistorted in a square slot: when enabled with a new sprite, the
/// object's scale becomes its creation scale narrowed along the sprite's short side.
class UIFixedSize : public Component {
    DW_COMPONENT(UIFixedSize, Component)
public:
    /// The scale for a sprite of w x h pixels, from the creation scale.
    static Vector3 ScaleFor(const Vector3& baseScale, float w, float h);

    void OnCreate() override;
    void OnEnable() override;

private:
    Vector3 m_baseScale{1.0f};
    const Sprite* m_lastSprite = nullptr;
};
