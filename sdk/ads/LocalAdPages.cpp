#include "sdk/ads/LocalAdPages.h"

#include "engine/core/Clock.h"
#include "sdk/ads/LocalAdNetwork.h"

void LocalAdPages::OnFrame() {
    // A network replaced since (tests swap them) is no longer stepped.
    if (network && &AdMediation::Get() == network) network->Tick(Time::unscaledDeltaTime());
}
