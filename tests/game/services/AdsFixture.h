#pragma once
#include <memory>

#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevMediationAdsHandler.h"
#include "support/EngineHarness.h"
#include "support/FakeAdMediation.h"
#include "support/FakeAnalytics.h"

/// The ad scheduler with its real adapter over the scriptable ad network, started as the game
/// starts it (remote settings in force: first ad 30 s, then every 20 s), its first frame run.
class AdsFixture : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        Analytics::Set(std::make_unique<FakeAnalytics>());
        auto network = std::make_unique<FakeAdMediation>();
        sdk = network.get();
        AdMediation::Set(std::move(network));
        ZevGARemoteCfgs::Init();
        ads = ZevAdsHandler::Instance();
        adapter = ZevMediationAdsHandler::Instance();
        StepFrames(1);
    }
    /// Runs whole seconds of game time.
    void Seconds(int s) { StepFrames(60 * s); }

    FakeAdMediation* sdk = nullptr;
    ZevAdsHandler* ads = nullptr;
    ZevMediationAdsHandler* adapter = nullptr;
};
