#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Texture2D;

namespace Zev {

/// Tells when the platform's splash picture is gone: at the end of every frame it samples the
/// screen pixel at the middle of the bottom row, and once that pixel's red is full it raises
/// onSplashScreenHidden and stops.
class SplashGoneDetector : public Component {
    DW_COMPONENT(SplashGoneDetector, Component)
public:
    /// Raised once, when the sampled pixel's red channel is 1.
    std::function<void()> onSplashScreenHidden;
    /// The sampled pixel (1 x 1, opaque).
    std::shared_ptr<Texture2D> tex;

    void OnStart() override;

private:
    Routine Sample();
};

}  // namespace Zev
