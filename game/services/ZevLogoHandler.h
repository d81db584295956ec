#pragma once
#include <string>

#include "engine/core/Component.h"

/// A logo scene's hand-over: before its first frame it switches to the next scene behind the
/// fade overlay.
class ZevLogoHandler : public Component {
    DW_COMPONENT(ZevLogoHandler, Component)
public:
    /// The scene that follows the logo (a scene value).
    std::string m_nextScene = "IngameScene";

    void OnStart() override;
};
