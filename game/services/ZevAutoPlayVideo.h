#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Zev {

/// Starts a set clip, looping, on its object's ZevStreamVideo each time it is enabled: a screen
/// that shows a fixed video needs no code of its own.
class ZevAutoPlayVideo : public Component {
    DW_COMPONENT(ZevAutoPlayVideo, Component)
public:
    /// The video file to play ("" plays nothing).
    std::string m_clip;

    void OnEnable() override;
};

}  // namespace Zev
