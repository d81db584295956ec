/*
 * Joins runs over separate seeds into one run, in memory. MergeRuns first checks that the runs
 * share their trade count, videos setting and overrides, then sorts the players of the runs by
 * seed and refuses a seed found twice. Only after these checks does it fill the result: players
 * get new numbers, their trades follow them, and the settings are rebuilt from the merged players
 * and the first run.
 */
#include "app/sim/SimMerge.h"

#include <algorithm>
#include <map>
#include <utility>

namespace sim {

namespace {

// The settings every run has; any other is an override.
bool IsRunShape(const std::string& key) {
    return key == "players" || key == "trades" || key == "seed" || key == "strategies" ||
           key == "videos";
}

std::string Setting(const Run& run, const std::string& key) {
    for (const auto& [k, v] : run.settings)
        if (k == key) return v;
    return "";
}

// A map sorts by key, so two runs that list the same overrides in a different order still compare
// equal.
std::map<std::string, std::string> Overrides(const Run& run) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : run.settings)
        if (!IsRunShape(k)) out[k] = v;
    return out;
}

std::string Describe(const std::map<std::string, std::string>& overrides) {
    std::string out;
    for (const auto& [k, v] : overrides) {
        if (!out.empty()) out += ' ';
        out.append(k).append("=").append(v);
    }
    return out.empty() ? "none" : out;
}

}  // namespace

std::string MergeRuns(const std::vector<Run>& runs, const std::vector<std::string>& names,
                      Run& out) {
    // Cleared before anything is read, so out must not be one of the runs. The checks below return
    // before anything is added, so a refused merge leaves it empty.
    out = Run{};
    if (runs.empty()) return "nothing to merge";
    const std::string trades = Setting(runs[0], "trades");
    const auto overrides = Overrides(runs[0]);
    // Run 0 is the reference the others are compared with; a single run passes straight through.
    // names needs an entry for each run.
    for (size_t i = 1; i < runs.size(); ++i) {
        if (Setting(runs[i], "trades") != trades)
            return names[i] + " played " + Setting(runs[i], "trades") + " trades a player, " +
                   names[0] + " " + trades + ": runs of different lengths do not merge";
        if (Setting(runs[i], "videos") != Setting(runs[0], "videos"))
            return names[i] + " and " + names[0] +
                   " differ in --videos: runs with different settings do not merge";
        if (Overrides(runs[i]) != overrides)
            return names[i] + " ran with --set " + Describe(Overrides(runs[i])) + ", " + names[0] +
                   " with " + Describe(overrides) + ": runs with different settings do not merge";
    }
    // Every player once, by seed; where it came from for the messages and the trades.
    struct Source {
        // Index into both runs and names. row points into runs, which stays unchanged here, so the
        // pointers hold through the sort.
        size_t run;
        const PlayerRow* row;
    };
    std::vector<Source> players;
    for (size_t i = 0; i < runs.size(); ++i)
        for (const PlayerRow& p : runs[i].players) players.push_back({i, &p});
    std::stable_sort(players.begin(), players.end(),
                     [](const Source& a, const Source& b) { return a.row->seed < b.row->seed; });
    // After the sort equal seeds are neighbours, so comparing each player with the one before
    // finds any duplicate.
    for (size_t i = 1; i < players.size(); ++i)
        if (players[i].row->seed == players[i - 1].row->seed)
            return "seed " + std::to_string(players[i].row->seed) + " is in both " +
                   names[players[i - 1].run] + " and " + names[players[i].run] +
                   ": merged runs must cover different seeds";
    // The trades of each run by its own player number.
    std::vector<std::map<int, std::vector<const TradeRow*>>> tradesOf(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        for (const TradeRow& t : runs[i].trades) tradesOf[i][t.player].push_back(&t);
    std::string strategies;
    for (size_t n = 0; n < players.size(); ++n) {
        PlayerRow p = *players[n].row;
        // Trades are filed under the number the player had in its own run, so it is kept for the
        // lookup before the new one replaces it. Merging seeds 5, 6 with seeds 3, 4 makes the
        // player of seed 5, number 0 in its run, number 2 here, and its trades change to 2 as
        // well.
        const int old = p.player;
        p.player = static_cast<int>(n);
        out.players.push_back(p);
        for (const TradeRow* t : tradesOf[players[n].run][old]) {
            out.trades.push_back(*t);
            out.trades.back().player = p.player;
        }
    }
    // The strategies of every run, each once, in the order the runs first list them.
    std::vector<std::string> listed;
    for (const Run& run : runs) {
        const std::string list = Setting(run, "strategies");
        size_t start = 0;
        while (start < list.size()) {
            // Without a further comma find gives npos, which min turns into the end of the list,
            // so the last name is cut like the others and start then passes the end.
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, comma - start);
            if (std::find(listed.begin(), listed.end(), name) == listed.end())
                listed.push_back(name);
            start = comma + 1;
        }
    }
    for (const std::string& s : listed) strategies += (strategies.empty() ? "" : ",") + s;
    out.settings = {
        {"players", std::to_string(out.players.size())},
        {"trades", trades},
        {"seed", players.empty() ? Setting(runs[0], "seed") : std::to_string(players[0].row->seed)},
        {"strategies", strategies},
        {"videos", Setting(runs[0], "videos")}};
    // The overrides are known to match, so the first run's are copied, in its order.
    for (const auto& [k, v] : runs[0].settings)
        if (!IsRunShape(k)) out.settings.emplace_back(k, v);
    return "";
}

}  // namespace sim
