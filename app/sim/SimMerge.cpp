/*
 * Joins slices of one run into a single run and swaps its failed players for replayed ones.
 * MergeRuns demands like settings and checked inputs, lines the players up by seed, insists on an
 * unbroken chain of seeds and numbers them anew from 0. ReplacePlayers then works on such a result
 * and matches players by seed, because player numbers in a rerun are its own. Both return "" or
 * the reason for refusing.
 */
#include "app/sim/SimMerge.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/sim/SimCheck.h"

namespace sim {

namespace {

// Holds the settings IsRunShape does not claim, such as freq_vip. Being a map, it compares equal
// whatever order they were given in; a repeated key keeps its last value.
std::map<std::string, std::string> Overrides(const Run& run) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : run.settings)
        if (!IsRunShape(k)) out[k] = v;
    return out;
}

// One override gives "freq_vip=1", several are parted by spaces.
std::string Describe(const std::map<std::string, std::string>& overrides) {
    std::string out;
    for (const auto& [k, v] : overrides) {
        if (!out.empty()) out += ' ';
        out.append(k).append("=").append(v);
    }
    return out.empty() ? "none" : out;
}

// "" when runs a and b were played alike (all but which players and when), else why not.
std::string SameSettings(const Run& a, const std::string& nameA, const Run& b,
                         const std::string& nameB) {
    if (Setting(b, "version") != Setting(a, "version"))
        return nameB + " was played by version " + Setting(b, "version") + ", " + nameA + " by " +
               Setting(a, "version") + ": runs of different versions do not merge";
    if (Setting(b, "trades") != Setting(a, "trades"))
        return nameB + " played " + Setting(b, "trades") + " trades a player, " + nameA + " " +
               Setting(a, "trades") + ": runs of different lengths do not merge";
    // Compared as text, so the same strategies in another order count as different.
    if (Setting(b, "strategies") != Setting(a, "strategies"))
        return nameB + " played the strategies " + Setting(b, "strategies") + ", " + nameA + " " +
               Setting(a, "strategies") + ": runs with different strategy lists do not merge";
    if (Setting(b, "videos") != Setting(a, "videos"))
        return nameB + " and " + nameA +
               " differ in --videos: runs with different settings do not merge";
    if (Overrides(b) != Overrides(a))
        return nameB + " ran with --set " + Describe(Overrides(b)) + ", " + nameA + " with " +
               Describe(Overrides(a)) + ": runs with different settings do not merge";
    return "";
}

}  // namespace

// names[i] must belong to runs[i]. `out` is emptied first and filled only after the last refusal,
// so it stays empty on an error; it must not be one of `runs`, which the pointers below refer to.
std::string MergeRuns(const std::vector<Run>& runs, const std::vector<std::string>& names,
                      Run& out) {
    out = Run{};
    if (runs.empty()) return "nothing to merge";
    // Comparing each run with the first is enough: if two equal the first, they equal each other.
    for (size_t i = 1; i < runs.size(); ++i)
        if (std::string error = SameSettings(runs[0], names[0], runs[i], names[i]); !error.empty())
            return error;
    for (size_t i = 0; i < runs.size(); ++i)
        if (std::string error = CheckRun(runs[i], names[i], true); !error.empty()) return error;
    // Every player once, by seed; where it came from for the messages and the trades.
    struct Source {
        size_t run;
        const PlayerRow* row;
    };
    std::vector<Source> players;
    for (size_t i = 0; i < runs.size(); ++i)
        for (const PlayerRow& p : runs[i].players) players.push_back({i, &p});
    // On equal seeds the stable sort keeps input order, so the message below names the folders as
    // they were given.
    std::stable_sort(players.begin(), players.end(),
                     [](const Source& a, const Source& b) { return a.row->seed < b.row->seed; });
    for (size_t i = 1; i < players.size(); ++i) {
        const Source &a = players[i - 1], &b = players[i];
        if (b.row->seed == a.row->seed)
            return "seed " + std::to_string(b.row->seed) + " is in both " + names[a.run] + " and " +
                   names[b.run] + ": merged runs must cover different seeds";
        // Seeds are sorted and differ by now, so this can only be a gap: 104 followed by 108
        // reports 105 to 107.
        if (b.row->seed != a.row->seed + 1)
            return "seeds " + std::to_string(a.row->seed + 1) + " to " +
                   std::to_string(b.row->seed - 1) + " are missing between " + names[a.run] +
                   " and " + names[b.run] + ": merge every slice of the run";
    }
    // The trades of each run by its own player number.
    std::vector<std::map<int, std::vector<const TradeRow*>>> tradesOf(runs.size());
    // Kept apart per run, because two slices can both have a player 0.
    for (size_t i = 0; i < runs.size(); ++i)
        for (const TradeRow& t : runs[i].trades) tradesOf[i][t.player].push_back(&t);
    // With slices of seeds 100 to 102 and 103 to 105, player 1 of the second (seed 104) becomes
    // player 4. Adding trades player by player keeps `out` in player order.
    for (size_t n = 0; n < players.size(); ++n) {
        PlayerRow p = *players[n].row;
        const int old = p.player;
        p.player = static_cast<int>(n);
        out.players.push_back(p);
        // A player without trades gets an empty list from the map and adds nothing.
        for (const TradeRow* t : tradesOf[players[n].run][old]) {
            out.trades.push_back(*t);
            out.trades.back().player = p.player;
        }
    }
    // The run holding the first seed gives the date.
    const Run& first = players.empty() ? runs[0] : runs[players[0].run];
    // The lowest seed becomes the run's seed, so each row's seed is again that seed plus the
    // player's number.
    out.settings = {
        {"version", Setting(runs[0], "version")},
        {"date", Setting(first, "date")},
        {"players", std::to_string(out.players.size())},
        {"trades", Setting(runs[0], "trades")},
        {"seed", players.empty() ? Setting(runs[0], "seed") : std::to_string(players[0].row->seed)},
        {"strategies", Setting(runs[0], "strategies")},
        {"videos", Setting(runs[0], "videos")}};
    for (const auto& [k, v] : runs[0].settings)
        if (!IsRunShape(k)) out.settings.emplace_back(k, v);
    return "";
}

// Changes `run` in place, one player at a time. A refusal can come after earlier players were
// replaced, so the caller must then discard `run`.
std::string ReplacePlayers(Run& run, const Run& rerun, const std::string& name) {
    if (std::string error = SameSettings(run, "the merged runs", rerun, name); !error.empty())
        return error;
    if (std::string error = CheckRun(rerun, name, true); !error.empty()) return error;
    for (const PlayerRow& fresh : rerun.players) {
        const auto refuse = [&](const std::string& why) {
            return std::string(name)
                .append(": seed ")
                .append(std::to_string(fresh.seed))
                .append(" " + why);
        };
        const auto old = std::find_if(run.players.begin(), run.players.end(),
                                      [&](const PlayerRow& p) { return p.seed == fresh.seed; });
        if (old == run.players.end())
            return refuse("is not in the merged runs: nothing to replace");
        // Protects finished results, and also stops a seed from being replaced twice.
        if (!old->failed)
            return refuse("finished in the merged runs: only a failed player is replaced");
        if (fresh.failed) return refuse("failed there too (" + fresh.failure + ")");
        // Saved before the row is overwritten: the fresh row brings the rerun's own number, while
        // the trades must be filed under the merged one.
        const int number = old->player;
        *old = fresh;
        old->player = number;
        // Its trades go where the failed player's were, in player order.
        std::erase_if(run.trades, [number](const TradeRow& t) { return t.player == number; });
        for (const TradeRow& t : rerun.trades)
            if (t.player == fresh.player) {
                run.trades.push_back(t);
                run.trades.back().player = number;
            }
        // The new trades sit at the end; the stable sort moves them to their player's place and
        // keeps their own order.
        std::stable_sort(run.trades.begin(), run.trades.end(),
                         [](const TradeRow& x, const TradeRow& y) { return x.player < y.player; });
    }
    return "";
}

}  // namespace sim
