#pragma once
#include "engine/core/Component.h"

/// Keeps the cross-promotion banner's video on this marker: every frame the video holder takes
/// the marker's position (as a screen point through its canvas's camera, when it has one), its
/// rotation and its scale.
class ZevCPVideoMarker : public Component {
    DW_COMPONENT(ZevCPVideoMarker, Component)
public:
    void OnFrame() override;
};
