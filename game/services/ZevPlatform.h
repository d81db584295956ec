#pragma once
#include <cstdint>

#include "engine/core/Component.h"

/// Keeps its object only on the platform it was meant for: objects for no platform in
/// particular, or for this game's platform, stay; the others are switched off on creation.
class ZevPlatform : public Component {
    DW_COMPONENT(ZevPlatform, Component)
public:
    enum class OS : int32_t { Invalid = 0, iOS = 1, Android = 2 };

    /// The platform its object belongs to (a scene value).
    OS m_osType = OS::Invalid;

    void OnCreate() override;
};
