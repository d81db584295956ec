/*
 * Checks that the local haptics service counts each kind of feedback and passes it on to the
 * vibration motor, and that both counts start again with a new engine. A fake motor records
 * strength and duration, which are compared with each other rather than with fixed numbers, so
 * they can be tuned as long as their order holds.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/platform/Vibration.h"
#include "sdk/haptics/LocalHaptics.h"
#include "support/EngineHarness.h"

namespace {

class SdkHaptics : public EngineHarness {};

TEST_F(SdkHaptics, CountsEachKindAndPlaysItOnTheMotor) {
    std::vector<std::pair<float, float>> played;
    Vibration::SetDevice(
        [&](float strength, float seconds) { played.emplace_back(strength, seconds); });
    LocalHaptics h;
    h.Selection();
    h.LightImpact();
    h.HeavyImpact();
    h.HeavyImpact();
    h.Vibrate();
    EXPECT_EQ(h.Count(HapticType::HeavyImpact), 2);
    EXPECT_EQ(h.Count(HapticType::Success), 0);
    EXPECT_EQ(h.Total(), 5);
    EXPECT_EQ(Vibration::Count(), 5);
    ASSERT_EQ(played.size(), 5u);
    EXPECT_LT(played[0].first, played[1].first);    // a tick is softer than a knock
    EXPECT_LT(played[1].first, played[2].first);    // light below heavy
    EXPECT_GT(played[4].second, played[2].second);  // a plain vibration lasts longest
    // The device holds a reference to the local list, so it is removed before the list goes away.
    // Without a device a vibration is still counted but plays nowhere.
    Vibration::SetDevice(nullptr);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 6);
    EXPECT_EQ(played.size(), 5u);
}

TEST_F(SdkHaptics, CurrentServiceIsLocalAndNewPerEngine) {
    Haptics& first = Haptics::Get();
    EXPECT_NE(dynamic_cast<LocalHaptics*>(&first), nullptr);
    first.Success();
    EXPECT_EQ(Vibration::Count(), 1);
    Restart({});
    EXPECT_EQ(Vibration::Count(), 0);
    EXPECT_EQ(dynamic_cast<LocalHaptics&>(Haptics::Get()).Total(), 0);
}

}  // namespace
