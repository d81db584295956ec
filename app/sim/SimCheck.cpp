/*
 * Checks a run's rows against each other and against its settings, stopping at the first
 * contradiction. CheckRun first reads the settings it needs, then indexes players by number and
 * groups the trades under them, and last compares each player's summary with the trades. The later
 * steps rely on the earlier ones: the player lookup needs unique numbers, and the outcome counts
 * need the right number of rows.
 */
#include "app/sim/SimCheck.h"

#include <charconv>
#include <map>
#include <vector>

#include "app/sim/SimFigures.h"
#include "app/sim/SimOptions.h"
#include "app/sim/Strategy.h"

namespace sim {

namespace {

// Accepts only a complete decimal number that fits: "12x", " 12", "+12" and an empty text all
// fail.
bool ReadWhole(const std::string& text, int64_t& out) {
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && stop == text.data() + text.size();
}

std::string Seed(const PlayerRow& p) {
    return "seed " + std::to_string(p.seed);
}

}  // namespace

bool IsRunShape(const std::string& key) {
    for (const char* k : {"version", "date", "players", "trades", "seed", "strategies", "videos"})
        if (key == k) return true;
    return false;
}

std::string Setting(const Run& run, const std::string& key) {
    for (const auto& [k, v] : run.settings)
        if (k == key) return v;
    return "";
}

// Without `whole`, the players may be any part of a run, with gaps in their numbers, as long as
// each one's rows agree.
std::string CheckRun(const Run& run, const std::string& name, bool whole) {
    const std::string at = name + ": ";
    int64_t trades = 0, players = 0, seed = 0;
    if (!ReadWhole(Setting(run, "trades"), trades) || trades < 1)
        return at + "settings.csv has no usable trades";
    std::vector<Strategy> strategies;
    // ReadStrategyList gives a true result when the list cannot be read.
    if (ReadStrategyList(Setting(run, "strategies"), strategies))
        return at + "settings.csv has no usable strategies ('" + Setting(run, "strategies") + "')";
    // Holds pointers into run.players, which stays unchanged during the check.
    std::map<int, const PlayerRow*> byNumber;
    for (const PlayerRow& p : run.players)
        if (!byNumber.emplace(p.player, &p).second)
            return at + "player " + std::to_string(p.player) + " is listed twice in players.csv";
    std::map<int, std::vector<const TradeRow*>> tradesOf;
    for (const TradeRow& t : run.trades) {
        const auto it = byNumber.find(t.player);
        if (it == byNumber.end())
            return at + "trades.csv has trades of player " + std::to_string(t.player) +
                   ", who is not in players.csv";
        // Number, seed and strategy must all agree, which catches rows of another run whose player
        // numbers happen to be the same.
        if (t.seed != it->second->seed || t.strategy != it->second->strategy)
            return at + "a trade of player " + std::to_string(t.player) +
                   " names another seed or strategy than players.csv";
        tradesOf[t.player].push_back(&t);
    }
    for (const PlayerRow& p : run.players) {
        // A player without trades gets an empty list here, which is right only if players.csv says
        // 0 trades.
        const std::vector<const TradeRow*>& rows = tradesOf[p.player];
        if (static_cast<int>(rows.size()) != p.trades)
            return at + Seed(p) + " has " + std::to_string(rows.size()) +
                   " rows in trades.csv but " + std::to_string(p.trades) +
                   " trades in players.csv: is a file cut short?";
        // Indexed like Outcomes::kNames, and compared below as wins, draws, losses, cancels: a
        // change of that order must be made in both places.
        int counts[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows are taken in file order, not sorted, so a swapped, repeated or skipped trade
            // shows up: the row at index 2 must be trade 3.
            if (rows[i]->trade != static_cast<int>(i) + 1)
                return at + Seed(p) + ": trade " + std::to_string(rows[i]->trade) +
                       " where trade " + std::to_string(i + 1) + " should be";
            for (size_t k = 0; k < Outcomes::kNames.size(); ++k)
                counts[k] += rows[i]->outcome == Outcomes::kNames[k];
        }
        if (counts[0] != p.wins || counts[1] != p.draws || counts[2] != p.losses ||
            counts[3] != p.cancels)
            return at + Seed(p) +
                   ": its wins, draws, losses and cancels in players.csv are not "
                   "those of its trades";
        // A failed player may have stopped at any trade, so only the others are held to the run's
        // number.
        if (!p.failed && p.trades != trades)
            return at + Seed(p) + " finished " + std::to_string(p.trades) + " trades of " +
                   std::to_string(trades) + " without failing";
        // The strategy is worked out again from the seed and the list, so a list that was edited
        // or reordered after the run is noticed.
        if (p.strategy != StrategyName(StrategyForSeed(strategies, p.seed)))
            return at + Seed(p) + " played " + p.strategy + ", but the list " +
                   Setting(run, "strategies") + " gives it " +
                   StrategyName(StrategyForSeed(strategies, p.seed));
    }
    if (!whole) return "";
    if (!ReadWhole(Setting(run, "players"), players) || !ReadWhole(Setting(run, "seed"), seed))
        return at + "settings.csv has no usable players or seed";
    if (static_cast<int64_t>(run.players.size()) != players)
        return at + "players.csv has " + std::to_string(run.players.size()) +
               " players, settings.csv says " + std::to_string(players) + ": is a file cut short?";
    for (size_t i = 0; i < run.players.size(); ++i) {
        const PlayerRow& p = run.players[i];
        // Seeds follow the position: with a first seed of 100, the row at index 3 must be player 3
        // with seed 103.
        if (p.player != static_cast<int>(i) || p.seed != static_cast<uint64_t>(seed) + i)
            return at + "player " + std::to_string(i) + " should have seed " +
                   std::to_string(static_cast<uint64_t>(seed) + i) + ", players.csv gives " +
                   Seed(p);
    }
    return "";
}

}  // namespace sim
