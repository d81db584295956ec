/*
 * Checks that remote settings which are ready before the loader exists neither move the service
 * objects out of their start-up order nor bring the ad scheduler into being. Both tests install a
 * FakeAnalytics holding the answers before anything asks for them. One then lets a loader run and
 * compares places among the persistent root objects, while the other calls ZevGARemoteCfgs
 * directly, with no loader in the scene.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevGameLoader.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

class ServicesStartUpOrder : public EngineHarness {
protected:
    // Where each service's object stands among the objects that outlive scenes (-1: absent).
    int Place(const std::string& name) {
        std::vector<std::string> names;
        for (SceneObject* obj : engine().scenes().persistent().GetRootObjects())
            names.push_back(obj->name());
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
};

TEST_F(ServicesStartUpOrder, RemoteSettingsReadyBeforeTheLoaderLeaveTheStartUpOrderAlone) {
    struct Row {
        const char* name;
        const char* storedAdOn;  // before the run; "" leaves the store empty
        const char* remoteAdOn;
        bool adsOff;
    };
    const Row rows[] = {
        {"remote turns ads off", "", "0", true},
        {"remote keeps ads on", "", "1", false},
        {"a stored off, turned on remotely", "0", "1", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The services looked up below outlive scenes, so loading another scene would not be
        // enough to give a row its own start-up.
        Restart(EngineOptions{});
        if (*r.storedAdOn) Prefs::SetInt("ad_on", std::stoi(r.storedAdOn));
        auto fake = std::make_unique<FakeAnalytics>();
        fake->remoteReady = true;
        fake->remote = {{"ad_on", r.remoteAdOn}};
        Analytics::Set(std::move(fake));

        LoadScene("LoadingScene_Android", [](Scene& s) {
            s.CreateObject("Loader")->AddComponent<Zev::ZevGameLoader>()->m_keepDebugLog = true;
        });
        EXPECT_TRUE(ZevGARemoteCfgs::m_isUpdate()) << "applied during the loader's creation";
        const int review = Place("ZevInAppReview(Singleton)");
        const int promo = Place("Zev::ZevCrossPromotionHandler(Singleton)");
        const int ads = Place("ZevAdsHandler(Singleton)");
        // Place answers -1 for an absent object, and -1 would pass the "less than" checks below. A
        // missing review object has to stop the test here.
        ASSERT_GE(review, 0);
        ASSERT_GE(promo, 0);
        ASSERT_GE(ads, 0);
        EXPECT_LT(review, promo);
        EXPECT_LT(promo, ads) << "the ad scheduler comes after cross-promotion";

        // The scheduler, made after the settings came in, still follows them.
        ZevAdsHandler* handler = ZevAdsHandler::Existing();
        ASSERT_NE(handler, nullptr);
        // The remote value decides: "0" sets both flags, and in the last row a remote "1"
        // overrides the stored 0. NoVideo stays false either way.
        EXPECT_EQ(handler->NoBanner, r.adsOff);
        EXPECT_EQ(handler->NoInterstitial, r.adsOff);
        EXPECT_FALSE(handler->NoVideo);
    }
}

TEST_F(ServicesStartUpOrder, TheRemoteSettingsMakeNoSchedulerOfTheirOwn) {
    auto fake = std::make_unique<FakeAnalytics>();
    fake->remoteReady = true;
    fake->remote = {{"ad_on", "0"}};
    Analytics::Set(std::move(fake));
    ZevGARemoteCfgs::Init();
    ZevGARemoteCfgs::UpdateConfigs();
    EXPECT_FALSE(ZevGARemoteCfgs::IsAdOn());
    // The singleton's own pointer and a search of the live objects are checked separately, so a
    // scheduler known to just one of them is still noticed.
    EXPECT_EQ(ZevAdsHandler::Existing(), nullptr);
    EXPECT_TRUE(engine().FindObjectsOfType<ZevAdsHandler>().empty());
}

}  // namespace
