/*
 * Checks that key and value overrides reach a running engine: remote values through the
 * configuration the game reads, tuning values through the opponent's tuning. The engine's data
 * folder is a temporary one, which holds the served configuration and receives the analytics
 * events.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/sim/Overrides.h"
#include "engine/core/Engine.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/OpponentBrain.h"
#include "sdk/analytics/Analytics.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

class SimOverrides : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        m_dir = fs::temp_directory_path() / ("dw_sim_overrides_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EngineOptions eo;
        eo.dataDir = m_dir.string();
        Restart(eo);
    }
    void TearDown() override {
        EngineHarness::TearDown();
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

// A remote override arrives as the server's value would: the game's own step applies it, the
// server's other values still come through and the events still reach the file.
TEST_F(SimOverrides, ARemoteOverrideReachesTheGameThroughItsRemoteConfiguration) {
    // The file serves freq_vip as 7 and first_ad as 11; the override must win for the first and
    // leave the second alone. The stream closes at the end of the statement, so the text is
    // complete before the game reads it.
    std::ofstream(m_dir / "remote_config.json") << R"({"freq_vip": "7", "first_ad": "11"})";
    sim::ApplyOverrides(engine(), {{"freq_vip", "1"}});
    Analytics::Get().Initialize();
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 1);
    EXPECT_EQ(ZevGARemoteCfgs::GetFirstAd(), 11) << "a value not overridden comes from the file";
    Analytics::Get().AddDesignEvent("probe");
    std::ifstream events(m_dir / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_NE(line.find("probe"), std::string::npos);
}

// Tuning belongs to the engine it was applied to: a second engine plays today's opponent.
TEST_F(SimOverrides, ATuningOverrideChangesOnlyItsOwnEnginesOpponents) {
    sim::ApplyOverrides(engine(), {{"brain_accept_base", "0.5"}, {"vip_refuse", "0.2"}});
    const OpponentBrain::Tuning& tuned = OpponentBrain::CurrentTuning();
    // With an override of 0.5 the accept factor at brain factor 1 is 0.75, against 0.5 in the
    // untuned engine below.
    EXPECT_FLOAT_EQ(OpponentBrain::ForBrainFactor(1.0f, tuned).CanAcceptFactor, 0.75f);
    EXPECT_FLOAT_EQ(OpponentBrain::ForBrainFactor(1.0f, tuned).NoAcceptFactor, 0.2f);
    EXPECT_FLOAT_EQ(OpponentBrain::ForVip(tuned).NoAcceptFactor, 0.2f);
    EXPECT_FLOAT_EQ(OpponentBrain::ForVip(tuned).CanAcceptFactor,
                    OpponentBrain::kVip.CanAcceptFactor);
    {
        // The second engine lives only inside this block. While it does, CurrentTuning() must give
        // its untouched tuning and not the fixture engine's.
        Engine other(EngineOptions{});
        const OpponentBrain::Tuning& plain = OpponentBrain::CurrentTuning();
        EXPECT_FLOAT_EQ(OpponentBrain::ForBrainFactor(1.0f, plain).CanAcceptFactor, 0.5f);
        EXPECT_FLOAT_EQ(OpponentBrain::ForVip(plain).NoAcceptFactor,
                        OpponentBrain::kVip.NoAcceptFactor);
    }
}

TEST_F(SimOverrides, EveryTuningKeyIsKnownAndTakesAFactor) {
    // Walks the key list itself, so a key added there is covered without a change here. For each
    // key 0.3 must parse and -1 must be refused.
    for (const OpponentBrain::TuningKey& k : OpponentBrain::TuningKeys()) {
        SCOPED_TRACE(k.name);
        sim::Override o;
        EXPECT_EQ(sim::ParseOverride(std::string(k.name) + "=0.3", o), "");
        EXPECT_NE(sim::ParseOverride(std::string(k.name) + "=-1", o), "");
        EXPECT_NE(sim::KnownOverrideKeys().find(k.name), std::string::npos);
    }
}

}  // namespace
