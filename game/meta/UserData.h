#pragma once
#include <string>

#include "sdk/haptics/Haptics.h"

/// The player's counters and flags, kept in the preference store (static only). Also the gate
/// of every vibration and haptic pulse: they play only while the vibration switch is on.
/// A stored count or balance below what the game ever writes (a negative balance, a trade
/// number below 1) is set right once, with a warning; sums stop at the ends of int.
class UserData {
public:
    UserData() = delete;

    /// Vibration switch: exactly 1 is on (default 1).
    static constexpr const char* ZEV_VIBRATE = "ZEV_VIBRATE";
    /// Games played (default 0).
    static constexpr const char* PLAY_GAMES = "PLAY_GAMES";
    /// Day streak, 1 to 9 (default 0).
    static constexpr const char* CONSECUTIVE_DAYS = "CONSECUTIVE_DAYS";
    /// Day of the last visit, as the caller formats it (string, default "").
    static constexpr const char* LAST_DAY = "LAST_DAY";
    /// Best score (default 0).
    static constexpr const char* BEST_SCORE = "BEST_SCORE";
    /// Level counter (default 1).
    static constexpr const char* LAST_LEVEL = "LAST_LEVEL";
    /// Number of the current trade (default 1).
    static constexpr const char* TRADE_COUNTER = "TRADE_COUNTER";
    /// 0 while the first trade is ahead, 1 after it.
    static constexpr const char* FIRST_TRADE = "FIRST_TRADE";
    /// Diamond balance, never negative.
    static constexpr const char* DIAMOND_NUMBER = "DIAMOND_NUMBER";
    /// Tutorial seen: 0 no, 1 yes.
    static constexpr const char* TUT_SHOWN = "TUT_SHOWN";
    /// Star balance, never negative.
    static constexpr const char* TOTAL_STARS = "TOTAL_STARS";
    /// Analytics level id format.
    static constexpr const char* LEVEL_PREFIX = "Level-{0}";

    /// Toggles the vibration switch; turning it on vibrates once as feedback.
    static void SwitchVibrate();
    /// Whether the vibration switch is on.
    static bool IsVibrateOn();
    /// One plain device vibration, while the switch is on.
    static void Vibrate();
    /// One haptic pulse through the gate: played only while the switch is on.
    static void Haptic(HapticType type);
    /// The gate's default pulse: the device's plain vibration, through the gate.
    static void HapticDefault();
    /// The gate's own switch (on when an engine starts).
    static bool& _hapticsOn();

    /// Games played + 1.
    static void IncreasePlayGame();
    /// Games played.
    static int GetPlayGamesTime();
    /// Day streak + 1, back to 1 after 9.
    static void IncreaseConsecutiveDays();
    /// The day streak.
    static int GetConsecutiveDays();
    /// The day of the last visit.
    static std::string GetLastDay();
    /// Stores the day of the last visit as given.
    static void SetLastDay(const std::string& lastDay);
    /// The best score.
    static int GetBestScore();
    /// Stores a score above the best; true when it became the new best.
    static bool SetBestScore(int score);
    /// The level counter.
    static int GetLastLevel();
    /// Stores the level counter.
    static void SetLastLevel(int lvl);
    /// Level counter + 1.
    static void NextLevel();
    /// The number of the current trade.
    static int GetCurrentTrade();
    /// Stores the trade counter.
    static void SetTrade(int trade);
    /// Trade counter + 1.
    static void NextTrade();
    /// "Level-" and the trade number with at least three digits ("Level-001").
    static std::string GetGALevelID();
    /// The trade number in plain digits.
    static std::string GetFBLevelID();
    /// True while the first trade is still ahead.
    static bool IsFirstTrade();
    /// Marks the first trade done.
    static void ClearFirstTrade();
    /// The diamond balance (read once, then cached).
    static int GetDiamonds();
    /// Adds diamonds.
    static void AddDiamonds(int add);
    /// Removes diamonds; the balance stops at 0.
    static void RemoveDiamonds(int remove);
    /// Sets the balance (a negative one becomes 0).
    static void SetDiamonds(int diamonds);
    /// Whether the tutorial was seen (read once, then cached).
    static bool IsTUTShown();
    /// Marks the tutorial seen.
    static void SetTUTShown();
    /// Marks the tutorial not seen.
    static void ResetTUTShown();

    /// The star balance (read once, then cached).
    static int GetTotalStar();
    /// Replaces the balance (a negative one becomes 0).
    static void SetTotalStars(int totalStars);
    /// Adds to the balance.
    static void AddStars(int stars);
    /// Spends stars if the balance covers them; true on success.
    static bool RemoveStars(int stars);
    /// Stars already in the balance that are still to fly into the star counter, which
    /// shows the balance less these (not stored). Stars are credited when they are earned,
    /// so a game stopped before they land loses none.
    static int& StarsToShow();
    /// Reads the cached values from the store again (after a change that was not stored).
    static void ForgetCached();

private:
    // The current engine's cached values; -1 until read from its store.
    static int& _diamonds();
    static int& _tutShown();
    static int& _totalStar();
};
