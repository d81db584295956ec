#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// What a balancing run produced, as the simulator's files hold it: one row per trade and one per
/// simulated player, and the settings the run used. The runner fills it from its workers, `merge`
/// from the CSV files of several runs; the report and the summary only read it.
namespace sim {

/// One finished trade of one simulated player (a row of trades.csv).
struct TradeRow {
    int player = 0;        // the player's number in the run, 0-based
    uint32_t seed = 0;     // the player's seed (the run's seed + player)
    std::string strategy;  // greedy, fair, generous, random, stingy or shopper
    int trade = 0;         // the trade number of the player's game, from 1
    int level = 0;         // the stored level after the trade
    std::string outcome;   // win, draw, loss or cancel
    int gave = 0;          // dollars of toys given
    int got = 0;           // dollars of toys received
    int64_t earned = 0;    // money earned in the trade
    int stars = 0;         // stars the trade gave
    int paid = 0;          // stars the trade credited: a doubled reward's extra in, an undone 0
    bool doubled = false;  // the doubling video was granted
    int rank = 0;          // the leaderboard rank once the trade is over
    int balance = 0;       // the star balance once its stars have landed
    bool vip = false;      // a VIP trade
    // The collection's value changes between the end of the trade before (or the start of the
    // game) and the end of this one: value_before + earned + shopBuys + shopSells + unlocks +
    // doubles + other = value. `other` is what no known kind of change explains (0 in a
    // healthy run).
    int64_t valueBefore = 0;  // the collection's value once the trade before was over
    int64_t shopBuys = 0;     // toys bought in the shop
    int64_t shopSells = 0;    // toys sold in the shop (0 or less)
    int64_t unlocks = 0;      // toys won by the unlock spins
    int64_t doubles = 0;      // toys received a second time by the double-collect video
    int64_t other = 0;        // any change none of the above explains
    int64_t value = 0;        // the collection's value once the trade is over
};

/// The failure of a player whose worker was stopped by Ctrl-C (or SIGTERM): `sim --resume`
/// plays it again.
inline constexpr const char* kInterrupted = "interrupted";

/// One simulated player (a row of players.csv).
struct PlayerRow {
    int player = 0;
    uint32_t seed = 0;
    std::string strategy;
    bool failed = false;  // the worker died or stopped before its trades were done
    std::string failure;  // why, in a few words ("" when it did not fail; kInterrupted)
    int trades = 0;       // trades finished
    int64_t value = 0;    // the collection's value at the end
    int stars = 0;        // the star balance at the end
    int rank = 0;         // the leaderboard rank at the end
    int wins = 0, draws = 0, losses = 0, cancels = 0;
    int unlocked = 0;  // toys unlocked at the end
};

/// A whole run, or several merged.
struct Run {
    std::vector<TradeRow> trades;    // ordered by player, then trade
    std::vector<PlayerRow> players;  // ordered by player
    // The settings the run used, in the order given: version, date, players, trades, seed,
    // strategies, videos and every --set override ("freq_vip" -> "1").
    std::vector<std::pair<std::string, std::string>> settings;
};

}  // namespace sim
