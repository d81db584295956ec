#pragma once
#include "engine/core/Component.h"

class LocalAdNetwork;

/// The local ad network's hold on the frame loop: a component on the network's pages that
/// steps the network once a frame on unscaled time, while that network is the engine's current
/// one.
class LocalAdPages : public Component {
    DW_COMPONENT(LocalAdPages, Component)
public:
    /// The network this drives.
    LocalAdNetwork* network = nullptr;

    void OnFrame() override;
};
