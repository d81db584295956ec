#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

/// The air of a room look: fog, ambient light and the camera's clear colour. It sits on a
/// background holder and applies itself while the holder is shown, so switching the room's
/// look (normal or VIP) switches its air with it.
class RoomAtmosphere : public Component {
    DW_COMPONENT(RoomAtmosphere, Component)
public:
    /// Linear fog colour; the camera clears to it too, so the far floor melts into it.
    Color m_fogColor = Color(0.5f, 0.5f, 0.5f);
    /// Distance where the fog starts.
    float m_fogStart = 15.0f;
    /// Distance where the fog is complete.
    float m_fogEnd = 50.0f;
    /// Light every lit surface gets from all around.
    Color m_ambient = Color(0.4f, 0.4f, 0.45f);

    /// Puts this air into the render settings and the main camera.
    void Apply() const;
    void OnEnable() override;
    void OnFrame() override;
};
