/*
 * Checks that a second engine, created and destroyed while a first is running, gets its own
 * analytics service, and that the service installed for the first is the current one again
 * afterwards.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace {

EngineOptions Quiet() {
    EngineOptions o;
    o.prefsPath = ":memory:";
    return o;
}

TEST(SdkAnalyticsService, ASecondEngineLeavesTheFirstOnesInstalledServiceAlone) {
    Engine first(Quiet());
    auto installed = std::make_unique<LocalAnalytics>("");
    Analytics* fake = installed.get();
    Analytics::Set(std::move(installed));
    {
        Engine second(Quiet());
        EXPECT_NE(&Analytics::Get(), fake) << "the second engine makes its own";
    }
    EXPECT_EQ(&Analytics::Get(), fake);
}

}  // namespace
