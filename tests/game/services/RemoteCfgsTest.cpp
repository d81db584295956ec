#include <memory>

#include "engine/prefs/Prefs.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevRemoteCfgs.h"
#include "sdk/analytics/FakeAnalytics.h"
#include "support/EngineHarness.h"

namespace {

class ServicesRemoteCfgs : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto f = std::make_unique<FakeAnalytics>();
        fake = f.get();
        Analytics::Set(std::move(f));
    }
    FakeAnalytics* fake = nullptr;
};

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
    EXPECT_EQ(ZevRemoteCfgs::GetFirstAdSeconds(), 12);
    EXPECT_EQ(ZevRemoteCfgs::GetAdFequencySeconds(), 7);
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 3);
    EXPECT_FALSE(ZevGARemoteCfgs::IsAdOn());
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->NoBanner);
    EXPECT_TRUE(ads->NoInterstitial);
    EXPECT_FALSE(ads->NoVideo);
    EXPECT_TRUE(Logged("ad_on 0"));
    fake->remote["freq_vip"] = "9";
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 3) << "only the first ready call applies";
}

TEST_F(ServicesRemoteCfgs, ABadValueStoresNothing) {
    fake->remoteReady = true;
    fake->remote = {{"first_ad", "12"}, {"freq_vip", "often"}};
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_FALSE(ZevGARemoteCfgs::m_isUpdate());
    EXPECT_EQ(ZevGARemoteCfgs::GetFirstAd(), 30);
    fake->remote["freq_vip"] = "5";
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetFirstAd(), 12);
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 5);
}

TEST_F(ServicesRemoteCfgs, VipFrequencyNeverBelowOne) {
    // Refused when it would be stored, and read as the default when the store holds one anyway.
    ZevGARemoteCfgs::SetVipFreq(0);
    EXPECT_FALSE(Prefs::HasKey("freq_vip"));
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
    Prefs::SetInt("freq_vip", -2);
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
    fake->remoteReady = true;
    fake->remote = {{"freq_vip", "0"}};
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_EQ(ZevGARemoteCfgs::GetVipFreq(), 4);
}

TEST_F(ServicesRemoteCfgs, InterstitialClock) {
    ZevGARemoteCfgs::Init();
    ZevAdsHandler* ads = ZevAdsHandler::Instance();
    StepFrames(1);
    ads->ResetTimer(0);
    StepFrames(60 * 29);
    EXPECT_FALSE(ads->ShouldShowInsterstitial());
    StepFrames(60);
    EXPECT_TRUE(ads->ShouldShowInsterstitial());
    ads->OnShowAd();
    StepFrames(60 * 20);
    EXPECT_TRUE(ads->ShouldShowInsterstitial()) << "after the first ad the frequency (20 s) counts";
    ads->IgnoreInterstitial = true;
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_FALSE(ads->IgnoreInterstitial);
}

}  // namespace
