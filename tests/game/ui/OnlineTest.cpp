/*
 * Checks that ZevHelper::IsOnline takes its answer from the engine's NetworkStatus service on each
 * call, through the run's offline setting first and then through a fake put in its place.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/net/NetworkStatus.h"
#include "engine/net/WebRequest.h"
#include "game/ui/ZevHelper.h"
#include "support/EngineHarness.h"
#include "support/FakeNetworkStatus.h"

namespace {

class UiOnline : public EngineHarness {};

TEST_F(UiOnline, TheHelperAsksTheEnginesNetworkStatusEachTime) {
    EXPECT_TRUE(ZevHelper::IsOnline()) << "a default run counts as online";
    EXPECT_EQ(engine().TryService<WebRequest>(), nullptr) << "and finds that out without a request";
    engine().Service<NetworkStatus>().offline = true;
    EXPECT_FALSE(ZevHelper::IsOnline()) << "the run's offline setting";

    // The engine owns the fake once it is set; the raw pointer only lets the test switch its
    // answer.
    auto* fake = static_cast<FakeNetworkStatus*>(
        engine().SetService<NetworkStatus>(std::make_unique<FakeNetworkStatus>(false)));
    EXPECT_FALSE(ZevHelper::IsOnline());
    fake->online = true;
    EXPECT_TRUE(ZevHelper::IsOnline()) << "a network coming back is seen at once";
    // One question for each of the two calls since the swap, so no answer was cached.
    EXPECT_EQ(fake->asked, 2);
}

}  // namespace
