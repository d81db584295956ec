#pragma once
#include "engine/core/Ref.h"
#include "game/ui/OnScreenResize.h"

class Camera;

/// Widens its camera's view on screens taller than 9:16, so a tall phone still shows the desk.
class CameraSizeHelper : public OnScreenResize {
    DW_COMPONENT(CameraSizeHelper, OnScreenResize)
public:
    /// The aspect (width / height) at and above which the base view is kept.
    static constexpr float BASE_ASPECT = 0.5625f;
    /// How much narrower than BASE_ASPECT the whole factor is reached.
    static constexpr float ASPECT_RANGE = 0.10044643f;

    Ref<Camera> m_camera;
    float m_baseSize = 60.0f;
    float m_factor = 10.0f;

    /// The field of view for a screen aspect.
    static float FieldOfView(float aspect, float baseSize, float factor);
    void OnResize() override;
};
