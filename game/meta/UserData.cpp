/*
 * Keeps the player's counters and flags in Prefs and gates vibration by a stored switch. Diamonds,
 * the tutorial flag and the star balance also have a cache per engine: a getter reads the store
 * while the cache holds -1, and a setter writes cache and store together so they agree. Increments
 * read through the getter first, so a damaged number is repaired before it is added to.
 */
#include "game/meta/UserData.h"

#include <climits>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/Prefs.h"

namespace {
// The caches belong to the engine: each one reads them again from its own store.
struct Cache {
    // -1 can stand for "not read yet" because ReadAtLeast and the setters keep a real balance at 0
    // or more.
    int diamonds = -1;
    int tutShown = -1;
    int totalStar = -1;
    int starsToShow = 0;
    bool hapticsOn = true;
};
Cache& Current() {
    // Looked up on each call, not held in a static, so the values follow the current engine.
    return Engine::Get().Service<Cache>();
}

// A stored number below what the game ever writes is damage: it is replaced once, with one
// warning that keeps the old value in the log.
int ReadAtLeast(const char* key, int def, int least) {
    // A missing key gives def, so def must not lie below least, or a fresh store would be reported
    // as damaged.
    const int v = Prefs::GetInt(key, def);
    if (v >= least) return v;
    Debug::LogWarning(
        fmt::format("stored {} was {}, which cannot be; it is now {}", key, v, least));
    Prefs::SetInt(key, least);
    return least;
}

// Counters and balances stop at the ends of int instead of wrapping round.
int Plus(int a, int b) {
    int sum = 0;
    // The builtin detects overflow without the undefined behaviour of a plain signed sum. Only
    // operands of the same sign can overflow, so the sign of b tells which end was passed: INT_MAX
    // plus 1 stays INT_MAX.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}
}  // namespace

int& UserData::_diamonds() {
    return Current().diamonds;
}
int& UserData::_tutShown() {
    return Current().tutShown;
}
int& UserData::_totalStar() {
    return Current().totalStar;
}
int& UserData::StarsToShow() {
    return Current().starsToShow;
}
void UserData::ForgetCached() {
    Cache& c = Current();
    // Only marks the values unread; the next getter goes to the store. The stars to show and the
    // haptics switch have no stored copy, so they are left as they are.
    c.diamonds = c.tutShown = c.totalStar = -1;
}
bool& UserData::_hapticsOn() {
    return Current().hapticsOn;
}

void UserData::SwitchVibrate() {
    Prefs::SetInt(ZEV_VIBRATE, Prefs::GetInt(ZEV_VIBRATE, 1) == 1 ? 0 : 1);
    // Must follow the write: Vibrate reads the switch again, so it stays silent when the switch
    // has just gone off.
    Vibrate();
}

bool UserData::IsVibrateOn() {
    return Prefs::GetInt(ZEV_VIBRATE, 1) == 1;
}

void UserData::Vibrate() {
    if (IsVibrateOn()) Vibration::Vibrate();
}

void UserData::Haptic(HapticType type) {
    // There is no editor to run inside, so the gate's third condition always holds.
    if (!IsVibrateOn() || !_hapticsOn()) return;
    Haptics::Get().Pulse(type);
}

// Unlike Vibrate, this also obeys _hapticsOn.
void UserData::HapticDefault() {
    if (!IsVibrateOn() || !_hapticsOn()) return;
    Vibration::Vibrate();
}

void UserData::IncreasePlayGame() {
    Prefs::SetInt(PLAY_GAMES, Plus(GetPlayGamesTime(), 1));
}

int UserData::GetPlayGamesTime() {
    return ReadAtLeast(PLAY_GAMES, 0, 0);
}

void UserData::IncreaseConsecutiveDays() {
    const int days = GetConsecutiveDays();
    // Only 9 wraps: 0 gives 1, 8 gives 9, 9 gives 1.
    Prefs::SetInt(CONSECUTIVE_DAYS, days == 9 ? 1 : days + 1);
}

int UserData::GetConsecutiveDays() {
    return Prefs::GetInt(CONSECUTIVE_DAYS, 0);
}

std::string UserData::GetLastDay() {
    return Prefs::GetString(LAST_DAY, "");
}

void UserData::SetLastDay(const std::string& lastDay) {
    Prefs::SetString(LAST_DAY, lastDay);
}

int UserData::GetBestScore() {
    return Prefs::GetInt(BEST_SCORE, 0);
}

bool UserData::SetBestScore(int score) {
    // Equalling the best does not count as a new one, and with nothing stored a score must be
    // above 0.
    if (GetBestScore() >= score) return false;
    Prefs::SetInt(BEST_SCORE, score);
    return true;
}

int UserData::GetLastLevel() {
    return ReadAtLeast(LAST_LEVEL, 1, 1);
}

void UserData::SetLastLevel(int lvl) {
    Prefs::SetInt(LAST_LEVEL, lvl);
}

void UserData::NextLevel() {
    // A stored level of -5 is first repaired to 1 by GetLastLevel, so the next level is 2.
    SetLastLevel(Plus(GetLastLevel(), 1));
}

int UserData::GetCurrentTrade() {
    return ReadAtLeast(TRADE_COUNTER, 1, 1);
}

void UserData::SetTrade(int trade) {
    Prefs::SetInt(TRADE_COUNTER, trade);
}

void UserData::NextTrade() {
    SetTrade(Plus(GetCurrentTrade(), 1));
}

std::string UserData::GetGALevelID() {
    // Three digits is a minimum width: trade 7 gives "Level-007", trade 1234 gives "Level-1234".
    return fmt::format("Level-{:03d}", GetCurrentTrade());
}

std::string UserData::GetFBLevelID() {
    return std::to_string(GetCurrentTrade());
}

bool UserData::IsFirstTrade() {
    // Rests on its own flag, not the trade number, so NextTrade does not end the first trade;
    // ClearFirstTrade does.
    return Prefs::GetInt(FIRST_TRADE, 0) == 0;
}

void UserData::ClearFirstTrade() {
    Prefs::SetInt(FIRST_TRADE, 1);
}

int UserData::GetDiamonds() {
    if (_diamonds() == -1) _diamonds() = ReadAtLeast(DIAMOND_NUMBER, 0, 0);
    return _diamonds();
}

void UserData::AddDiamonds(int add) {
    SetDiamonds(Plus(GetDiamonds(), add));
}

void UserData::RemoveDiamonds(int remove) {
    // INT_MIN cannot be negated in an int, so it gets its own case with the result Plus would stop
    // at. Removing 8 from a balance of 5 gives -3, which SetDiamonds turns into 0.
    SetDiamonds(remove == INT_MIN ? INT_MAX : Plus(GetDiamonds(), -remove));
}

void UserData::SetDiamonds(int diamonds) {
    _diamonds() = diamonds < 0 ? 0 : diamonds;
    // Stores the cached value, not the argument, so the store gets the clamped balance too.
    Prefs::SetInt(DIAMOND_NUMBER, _diamonds());
}

bool UserData::IsTUTShown() {
    if (_tutShown() == -1) _tutShown() = Prefs::GetInt(TUT_SHOWN, 0);
    return _tutShown() != 0;
}

void UserData::SetTUTShown() {
    _tutShown() = 1;
    Prefs::SetInt(TUT_SHOWN, 1);
}

void UserData::ResetTUTShown() {
    _tutShown() = 0;
    Prefs::SetInt(TUT_SHOWN, 0);
}

int UserData::GetTotalStar() {
    if (_totalStar() == -1) _totalStar() = ReadAtLeast(TOTAL_STARS, 0, 0);
    return _totalStar();
}

void UserData::SetTotalStars(int totalStars) {
    _totalStar() = totalStars < 0 ? 0 : totalStars;
    Prefs::SetInt(TOTAL_STARS, _totalStar());
}

void UserData::AddStars(int stars) {
    SetTotalStars(Plus(GetTotalStar(), stars));
}

bool UserData::RemoveStars(int stars) {
    const int balance = GetTotalStar();
    // All or nothing, unlike RemoveDiamonds: asking 5 of a balance of 3 returns false and changes
    // nothing.
    if (balance < stars) return false;
    SetTotalStars(stars == INT_MIN ? INT_MAX : Plus(balance, -stars));
    return true;
}
