/*
 * Drives the static UserData accessors against the engine's preference store, checking both what
 * they return and what they write under each key. Several values are cached on first use, so a
 * test that plants a stored value must do so before the first read, or restart the engine.
 * Counters and balances are held within range at both ends, and impossible stored values are
 * repaired with a single warning. Haptic calls are counted twice, in LocalHaptics by type and in
 * Vibration as device pulses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/PrefStore.h"
#include "game/meta/UserData.h"
#include "sdk/haptics/LocalHaptics.h"
#include "support/EngineHarness.h"

namespace {

class MetaUserData : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto h = std::make_unique<LocalHaptics>();
        // Haptics takes ownership on the next line; this raw pointer only reads the counts and is
        // valid while that object stays installed.
        haptics = h.get();
        Haptics::Set(std::move(h));
    }
    LocalHaptics* haptics = nullptr;
};

TEST_F(MetaUserData, FirstRunValues) {
    EXPECT_TRUE(UserData::IsVibrateOn());
    EXPECT_EQ(UserData::GetLastLevel(), 1);
    EXPECT_EQ(UserData::GetCurrentTrade(), 1);
    EXPECT_TRUE(UserData::IsFirstTrade());
    EXPECT_EQ(UserData::GetTotalStar(), 0);
    EXPECT_EQ(UserData::GetDiamonds(), 0);
    EXPECT_FALSE(UserData::IsTUTShown());
    EXPECT_EQ(UserData::GetGALevelID(), "Level-001");
    EXPECT_EQ(UserData::GetFBLevelID(), "1");
    EXPECT_EQ(UserData::GetPlayGamesTime(), 0);
    EXPECT_EQ(UserData::GetConsecutiveDays(), 0);
    EXPECT_EQ(UserData::GetLastDay(), "");
    EXPECT_EQ(UserData::GetBestScore(), 0);
    // Reads alone store nothing.
    for (const char* key : {"ZEV_VIBRATE", "LAST_LEVEL", "TRADE_COUNTER", "TOTAL_STARS"})
        EXPECT_FALSE(engine().prefs().HasKey(key)) << key;
}

TEST_F(MetaUserData, VibrationSwitchAndTheHapticGate) {
    engine().prefs().SetInt("ZEV_VIBRATE", 2);
    EXPECT_FALSE(UserData::IsVibrateOn());  // only exactly 1 is on
    UserData::Haptic(HapticType::HeavyImpact);
    UserData::HapticDefault();
    UserData::Vibrate();
    // All three entry points pass the same switch, so none of them may reach the device.
    EXPECT_EQ(Vibration::Count(), 0);

    // The stored 2 counts as off, so switching goes to 1 and not to 0.
    UserData::SwitchVibrate();  // on, with one vibration as feedback
    EXPECT_EQ(engine().prefs().GetInt("ZEV_VIBRATE"), 1);
    EXPECT_EQ(Vibration::Count(), 1);

    const std::vector<HapticType> all = {HapticType::Selection,   HapticType::Success,
                                         HapticType::Warning,     HapticType::Failure,
                                         HapticType::LightImpact, HapticType::MediumImpact,
                                         HapticType::HeavyImpact, HapticType::Vibrate};
    for (HapticType t : all) UserData::Haptic(t);
    for (HapticType t : all) EXPECT_EQ(haptics->Count(t), 1);
    UserData::HapticDefault();
    // One feedback pulse from the switch, eight typed haptics and one default make 10.
    EXPECT_EQ(Vibration::Count(), 1 + 8 + 1);  // every pulse reaches the device

    UserData::SwitchVibrate();  // off: no feedback, and the gate is shut
    EXPECT_EQ(engine().prefs().GetInt("ZEV_VIBRATE"), 0);
    for (HapticType t : all) UserData::Haptic(t);
    UserData::HapticDefault();
    UserData::Vibrate();
    // Still 8 although the device counted 10: the default haptic and the switch's feedback reach
    // the device without being counted by type.
    EXPECT_EQ(haptics->Total(), 8);
    EXPECT_EQ(Vibration::Count(), 10);

    // Turns vibration back on first, so that only the gate's own switch can be what stops the
    // haptic below.
    UserData::SwitchVibrate();
    UserData::_hapticsOn() = false;  // the gate's own switch
    UserData::Haptic(HapticType::Success);
    EXPECT_EQ(haptics->Total(), 8);
}

TEST_F(MetaUserData, CountersAndBoundaries) {
    // Pairs of stored streak and streak after one more day. It runs from 1 to 9 and then starts
    // over, so 8 gives 9 but 9 gives 1.
    const std::vector<std::pair<int, int>> streaks = {{9, 1}, {0, 1}, {3, 4}, {8, 9}};
    for (auto [from, to] : streaks) {
        engine().prefs().SetInt("CONSECUTIVE_DAYS", from);
        UserData::IncreaseConsecutiveDays();
        EXPECT_EQ(UserData::GetConsecutiveDays(), to) << from;
    }
    EXPECT_TRUE(UserData::SetBestScore(10));
    // Equalling the best score is not a new best.
    EXPECT_FALSE(UserData::SetBestScore(10));
    EXPECT_FALSE(UserData::SetBestScore(3));
    EXPECT_EQ(UserData::GetBestScore(), 10);

    UserData::NextTrade();
    UserData::NextLevel();
    EXPECT_EQ(UserData::GetCurrentTrade(), 2);
    EXPECT_EQ(UserData::GetLastLevel(), 2);
    // The number is padded to three digits and simply grows longer beyond 999.
    for (auto [trade, id] : std::vector<std::pair<int, const char*>>{
             {42, "Level-042"}, {999, "Level-999"}, {1000, "Level-1000"}, {1234, "Level-1234"}}) {
        UserData::SetTrade(trade);
        EXPECT_EQ(UserData::GetGALevelID(), id);
    }
    // Built from the same trade, the last one set in the loop, but without prefix or padding.
    EXPECT_EQ(UserData::GetFBLevelID(), "1234");
    UserData::ClearFirstTrade();
    EXPECT_FALSE(UserData::IsFirstTrade());
    UserData::IncreasePlayGame();
    EXPECT_EQ(UserData::GetPlayGamesTime(), 1);
    UserData::SetLastDay("2024-05-01");
    EXPECT_EQ(UserData::GetLastDay(), "2024-05-01");
}

TEST_F(MetaUserData, StarsAndDiamondsNeverGoNegative) {
    UserData::SetTotalStars(5);
    // Spending the exact balance is allowed; one star more is refused and leaves the balance
    // untouched.
    EXPECT_TRUE(UserData::RemoveStars(5));
    EXPECT_EQ(UserData::GetTotalStar(), 0);
    UserData::SetTotalStars(4);
    EXPECT_FALSE(UserData::RemoveStars(5));
    EXPECT_EQ(UserData::GetTotalStar(), 4);
    UserData::SetTotalStars(-3);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine().prefs().GetInt("TOTAL_STARS", -1), 0);

    UserData::SetDiamonds(3);
    // Unlike RemoveStars, this does not refuse an amount above the balance: 3 minus 10 ends at 0.
    UserData::RemoveDiamonds(10);
    EXPECT_EQ(UserData::GetDiamonds(), 0);
    EXPECT_EQ(engine().prefs().GetInt("DIAMOND_NUMBER", -1), 0);
    UserData::AddDiamonds(7);
    EXPECT_EQ(engine().prefs().GetInt("DIAMOND_NUMBER"), 7);

    UserData::SetTUTShown();
    EXPECT_TRUE(UserData::IsTUTShown());
    UserData::ResetTUTShown();
    EXPECT_FALSE(UserData::IsTUTShown());
    EXPECT_EQ(engine().prefs().GetInt("TUT_SHOWN", -1), 0);
}

TEST_F(MetaUserData, CachedValuesAreReadOncePerRun) {
    engine().prefs().SetInt("TOTAL_STARS", 5);
    // The cache is filled from the store before adding, 5 + 1 = 6; starting from an empty cache
    // would store 1 and lose the five.
    UserData::AddStars(1);  // first star operation of the run: adds to what is stored
    EXPECT_EQ(engine().prefs().GetInt("TOTAL_STARS"), 6);
    // Only this class writes the key, so the cache answers from memory from now on.
    engine().prefs().SetInt("TOTAL_STARS", 50);
    EXPECT_EQ(UserData::GetTotalStar(), 6);
    engine().prefs().SetInt("DIAMOND_NUMBER", 2);
    engine().prefs().SetInt("TUT_SHOWN", 1);

    Restart({});  // a new run reads the store again
    // Planted after the restart but before the first read, which is the one that fills the cache.
    engine().prefs().SetInt("TOTAL_STARS", 50);
    engine().prefs().SetInt("DIAMOND_NUMBER", 2);
    engine().prefs().SetInt("TUT_SHOWN", 1);
    EXPECT_EQ(UserData::GetTotalStar(), 50);
    EXPECT_EQ(UserData::GetDiamonds(), 2);
    EXPECT_TRUE(UserData::IsTUTShown());
}

}  // namespace

namespace {

struct StoredValue {
    const char* key;
    int stored;
    // Points at a static UserData getter, so one loop can cover every key.
    int (*read)();
    int expected;
};

}  // namespace

TEST_F(MetaUserData, ImpossibleStoredValuesAreSetRightOnceWithAWarning) {
    const std::vector<StoredValue> cases = {
        {"DIAMOND_NUMBER", -5, &UserData::GetDiamonds, 0},
        {"TOTAL_STARS", -1, &UserData::GetTotalStar, 0},
        {"TRADE_COUNTER", 0, &UserData::GetCurrentTrade, 1},
        {"TRADE_COUNTER", INT_MIN, &UserData::GetCurrentTrade, 1},
        {"LAST_LEVEL", -3, &UserData::GetLastLevel, 1},
        {"PLAY_GAMES", -2, &UserData::GetPlayGamesTime, 0},
    };
    for (const StoredValue& c : cases) {
        // Each row needs a new run: it drops cached values and the log captured so far, on which
        // the count of exactly one warning depends.
        Restart({});
        engine().prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key;
        // The second read must give the same value without logging again.
        EXPECT_EQ(c.read(), c.expected) << c.key;
        // The repaired value is also written back, so the next run finds nothing to repair.
        EXPECT_EQ(engine().prefs().GetInt(c.key), c.expected) << c.key;
        EXPECT_TRUE(Logged(fmt::format("stored {} was {}, which cannot be; it is now {}", c.key,
                                       c.stored, c.expected)))
            << c.key;
        EXPECT_EQ(Debug::Get().Captured().size(), 1u) << c.key << ": one warning, not one a read";
    }
}

TEST_F(MetaUserData, CountersAndBalancesStopAtTheTopInsteadOfWrapping) {
    // Written straight to the store, as nothing has read this key yet in this run.
    engine().prefs().SetInt("TRADE_COUNTER", INT_MAX);
    UserData::NextTrade();
    EXPECT_EQ(UserData::GetCurrentTrade(), INT_MAX);
    engine().prefs().SetInt("LAST_LEVEL", INT_MAX);
    UserData::NextLevel();
    EXPECT_EQ(UserData::GetLastLevel(), INT_MAX);
    engine().prefs().SetInt("PLAY_GAMES", INT_MAX);
    UserData::IncreasePlayGame();
    EXPECT_EQ(UserData::GetPlayGamesTime(), INT_MAX);
    UserData::SetDiamonds(INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow an int, so the sum is held at INT_MAX.
    UserData::AddDiamonds(5);
    EXPECT_EQ(UserData::GetDiamonds(), INT_MAX);
    // Removing a negative amount adds, and INT_MIN has no positive counterpart in an int, so
    // negating it would overflow. The balance has to stay at the top.
    UserData::RemoveDiamonds(INT_MIN);
    EXPECT_EQ(UserData::GetDiamonds(), INT_MAX);
    UserData::SetTotalStars(INT_MAX);
    UserData::AddStars(INT_MAX);
    EXPECT_EQ(UserData::GetTotalStar(), INT_MAX);
}
