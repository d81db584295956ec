/*
 * Checks how remote settings are fetched, checked, stored and read back. Values come from the
 * analytics service as text, are checked together, and are stored only when all four are good; the
 * getters then read the stored values or fall back to defaults. A successful update is applied
 * once, while one that is not ready or holds a bad value leaves the way open for another call.
 * Further tests cover the settings file behind LocalAnalytics, the lower bound of the VIP
 * frequency and the interstitial clock that uses these settings.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevRemoteCfgs.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

class ServicesRemoteCfgs : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto f = std::make_unique<FakeAnalytics>();
        // Taken before the move, because Analytics owns the fake afterwards.
        fake = f.get();
        Analytics::Set(std::move(f));
    }
    FakeAnalytics* fake = nullptr;
};

// Nothing has been stored yet, so the values put in force are the defaults.
TEST_F(ServicesRemoteCfgs, InitPutsTheLastValuesInForce) {
    ZevGARemoteCfgs::Init();
    EXPECT_EQ(ZevRemoteCfgs::GetFirstAdSeconds(), 30);
    EXPECT_EQ(ZevRemoteCfgs::GetAdFequencySeconds(), 20);
    EXPECT_EQ(ZevRemoteCfgs::GetFirstAdLevel(), 1000000);
    EXPECT_TRUE(ZevGARemoteCfgs::IsAdOn());
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
}

TEST_F(ServicesRemoteCfgs, RemoteValuesApplyOnceWhenReady) {
    fake->remote = {{"ad_on", "0"}, {"first_ad", "12"}, {"freq_ad", "7"}, {"freq_vip", "3"}};
    ZevGARemoteCfgs::UpdateConfigs();  // not ready yet: nothing, and a later call still works
    EXPECT_FALSE(ZevGARemoteCfgs::m_isUpdate());
    fake->remoteReady = true;
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_TRUE(ZevGARemoteCfgs::m_isUpdate());
    EXPECT_EQ(ZevGARemoteCfgs::GetFirstAd(), 12);
    // The same value is read through both classes: the update stores it and also puts it in force
    // for the ad clock.
    EXPECT_EQ(ZevRemoteCfgs::GetFirstAdSeconds(), 12);
    EXPECT_EQ(ZevRemoteCfgs::GetAdFequencySeconds(), 7);
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 3);
    EXPECT_FALSE(ZevGARemoteCfgs::IsAdOn());
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    ASSERT_NE(ads, nullptr);
    // Switching ads off stops banners and interstitials but leaves rewarded videos, which the
    // player asks for, available.
    EXPECT_TRUE(ads->NoBanner);
    EXPECT_TRUE(ads->NoInterstitial);
    EXPECT_FALSE(ads->NoVideo);
    EXPECT_TRUE(Logged("ad_on 0"));
    // The update flag is already set, so this new value is not even looked at.
    fake->remote["freq_vip"] = "9";
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 3) << "only the first ready call applies";
}

// One bad value for one key, with the full text of the warning it must cause.
struct BadSetting {
    const char* what;
    const char* key;
    const char* value;
    const char* warning;
};

TEST_F(ServicesRemoteCfgs, ABadValueKeepsAllFourAsStoredWithOneWarningAndIsTriedAgain) {
    const std::vector<BadSetting> cases = {
        {"a fraction", "first_ad", "2.5",
         "remote setting first_ad: expected a whole number, got '2.5'; no setting changes until "
         "all four are good"},
        {"text", "freq_ad", "abc",
         "remote setting freq_ad: expected a whole number, got 'abc'; no setting changes until all "
         "four are good"},
        {"null", "ad_on", "null",
         "remote setting ad_on: expected a whole number, got 'null'; no setting changes until all "
         "four are good"},
        {"negative seconds", "first_ad", "-5",
         "remote setting first_ad: expected at least 0, got -5; no setting changes until all four "
         "are good"},
        {"negative frequency", "freq_ad", "-1",
         "remote setting freq_ad: expected at least 0, got -1; no setting changes until all four "
         "are good"},
        {"no VIP frequency", "freq_vip", "0",
         "remote setting freq_vip: expected at least 1, got 0; no setting changes until all four "
         "are good"},
    };
    for (const BadSetting& c : cases) {
        Restart({});
        auto f = std::make_unique<FakeAnalytics>();
        f->remoteReady = true;
        f->remote = {{"ad_on", "0"}, {"first_ad", "12"}, {"freq_ad", "7"}, {"freq_vip", "3"}};
        // Only one of the four is spoilt. The other three stay good and differ from the defaults,
        // so the checks below show that good values are held back along with the bad one.
        f->remote[c.key] = c.value;
        // This replaces the fixture's own fake, so the member pointer must not be used in this
        // test any more; the new one is reached through Analytics::Get().
        Analytics::Set(std::move(f));
        // Only warnings from the two updates that follow may count.
        Debug::Get().ClearCaptured();
        ZevGARemoteCfgs::UpdateConfigs();
        ZevGARemoteCfgs::UpdateConfigs();  // tried again, said once
        EXPECT_FALSE(ZevGARemoteCfgs::m_isUpdate()) << c.what;
        int warnings = 0;
        for (const LogLine& l : Debug::Get().Captured())
            if (l.level == LogLevel::Warning) {
                ++warnings;
                EXPECT_EQ(l.text, c.warning) << c.what;
            }
        EXPECT_EQ(warnings, 1) << c.what;
        // No key changes: every one keeps its stored (here default) value.
        EXPECT_EQ(ZevGARemoteCfgs::GetFirstAd(), 30) << c.what;
        EXPECT_EQ(ZevGARemoteCfgs::GetFreqAd(), 20) << c.what;
        EXPECT_TRUE(ZevGARemoteCfgs::IsAdOn()) << c.what;
        EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4) << c.what;
        // Mended, the configuration is applied whole at the next call.
        static_cast<FakeAnalytics&>(Analytics::Get()).remote[c.key] =
            c.key == std::string("ad_on") ? "0" : "9";
        ZevGARemoteCfgs::UpdateConfigs();
        EXPECT_TRUE(ZevGARemoteCfgs::m_isUpdate()) << c.what;
        EXPECT_FALSE(ZevGARemoteCfgs::IsAdOn()) << c.what;
        // The mended key gets 9, or 0 for ad_on. With freq_ad spoilt, for example, freq_ad becomes
        // 9 and the VIP frequency is the 3 sent from the start; only where freq_vip was the spoilt
        // key is it 9.
        EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), c.key == std::string("freq_vip") ? 9 : 3)
            << c.what;
    }
}

struct BadConfigFile {
    const char* what;
    std::string text;
    const char* warning;
};

// Text nested too deeply is reported as such even when it is also no object: the first case is a
// list at the top, yet gets the warning about depth. The second has 17 lists inside the object,
// more than the 16 levels allowed.
TEST_F(ServicesRemoteCfgs, ABrokenSettingsFileFallsBackToTheDefaultsWithOneWarning) {
    const std::vector<BadConfigFile> cases = {
        {"nested 30,000 deep", std::string(30000, '[') + std::string(30000, ']'),
         "remote_config.json nests deeper than 16 levels; using the defaults"},
        {"a deep value", "{\"first_ad\":" + std::string(17, '[') + std::string(17, ']') + "}",
         "remote_config.json nests deeper than 16 levels; using the defaults"},
        {"cut off", "{\"first_ad\": 12",
         "remote_config.json is not a JSON object; using the defaults"},
        {"a list", "[1, 2]", "remote_config.json is not a JSON object; using the defaults"},
    };
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("dw-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const BadConfigFile& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is read below.
        std::ofstream(dir / "remote_config.json", std::ios::binary) << c.text;
        Debug::Get().ClearCaptured();
        LocalAnalytics local(dir.string());
        local.Initialize();
        EXPECT_EQ(local.GetRemoteConfigsValueAsString("first_ad", "30"), "30") << c.what;
        // Has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(Debug::Get().Captured().size(), 1u) << c.what;
        EXPECT_EQ(Debug::Get().Captured()[0].text, c.warning) << c.what;
    }
    // The shallow nesting a value may have, and a byte-order mark, still load.
    std::ofstream(dir / "remote_config.json", std::ios::binary)
        << "\xEF\xBB\xBF{\"first_ad\": 12, \"extra\": [[1]]}";
    LocalAnalytics local(dir.string());
    local.Initialize();
    EXPECT_EQ(local.GetRemoteConfigsValueAsString("first_ad", "30"), "12");
    // A nested value is handed back as its JSON text.
    EXPECT_EQ(local.GetRemoteConfigsValueAsString("extra", ""), "[[1]]");
    std::filesystem::remove_all(dir);
}

TEST_F(ServicesRemoteCfgs, VipFrequencyNeverBelowOne) {
    // Refused when it would be stored, and read as the default when the store holds one anyway.
    ZevGARemoteCfgs::SetVipFreq(0);
    EXPECT_FALSE(Prefs::HasKey("freq_vip"));
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
    // Written straight to the store to get past the check in SetVipFreq, as a value already on the
    // device would be.
    Prefs::SetInt("freq_vip", -2);
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
    fake->remoteReady = true;
    fake->remote = {{"freq_vip", "0"}};
    // The remote way in refuses 0 as well, so the getter still answers with the default.
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
}

TEST_F(ServicesRemoteCfgs, InterstitialClock) {
    ZevGARemoteCfgs::Init();
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    StepFrames(1);
    ads->ResetTimer(0);
    // At 60 frames a second this is 29 s, one short of the 30 for a first ad; the next 60 frames
    // complete it.
    StepFrames(60 * 29);
    EXPECT_FALSE(ads->ShouldShowInsterstitial());
    StepFrames(60);
    EXPECT_TRUE(ads->ShouldShowInsterstitial());
    // Counts as the first ad shown and restarts the clock, so from here the 20 s frequency
    // applies.
    ads->OnShowAd();
    StepFrames(60 * 20);
    EXPECT_TRUE(ads->ShouldShowInsterstitial()) << "after the first ad the frequency (20 s) counts";
    ads->IgnoreInterstitial = true;
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_FALSE(ads->IgnoreInterstitial);
}

}  // namespace
