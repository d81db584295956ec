/*
 * Checks that online status belongs to each engine separately. The default service answers from
 * its offline setting without creating a WebRequest, and a fake installed in a second engine takes
 * over there while the first keeps its own answer.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/net/NetworkStatus.h"
#include "engine/net/WebRequest.h"
#include "support/FakeNetworkStatus.h"

namespace {

TEST(NetNetworkStatus, EachEngineAnswersOnlineUntilItsSettingOrAFakeSaysOtherwise) {
    EngineOptions options;
    options.prefsPath = ":memory:";
    Engine first(options);
    first.log().SetEcho(false);
    EXPECT_TRUE(first.Service<NetworkStatus>().IsOnline()) << "online by default";
    EXPECT_EQ(first.TryService<WebRequest>(), nullptr) << "answered without any request";
    first.Service<NetworkStatus>().offline = true;
    EXPECT_FALSE(first.Service<NetworkStatus>().IsOnline());
    {
        // Lives in an inner block so that the newer engine is destroyed before the older.
        Engine second(options);
        second.log().SetEcho(false);
        EXPECT_TRUE(second.Service<NetworkStatus>().IsOnline()) << "a second engine starts afresh";
        auto* fake = second.SetService<NetworkStatus>(std::make_unique<FakeNetworkStatus>(false));
        EXPECT_FALSE(second.Service<NetworkStatus>().IsOnline());
        EXPECT_EQ(static_cast<FakeNetworkStatus*>(fake)->asked, 1);
    }
    EXPECT_FALSE(first.Service<NetworkStatus>().IsOnline());
}

}  // namespace
