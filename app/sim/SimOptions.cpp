#include "app/sim/SimOptions.h"

#include <climits>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"

namespace sim {

namespace {

// A whole number from lo to hi written as plain digits, or the one-line error that says why not.
std::string ReadCount(const std::string& name, const std::string& text, uint64_t lo, uint64_t hi,
                      uint64_t& out) {
    if (!CommandLine::ReadDigits(text, out) || out < lo || out > hi)
        return "dealwick sim: " + name + ": expected a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi) + ", got '" + text + "'";
    return "";
}

}  // namespace

Strategy StrategyForSeed(const std::vector<Strategy>& strategies, uint32_t seed) {
    return strategies[seed % strategies.size()];
}

SimParse ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    CLI::App app{
        "Balancing runs: plays simulated players through the headless game, each in a worker "
        "process of its own, and writes trades.csv, players.csv, settings.csv, report.html and "
        "charts/ into --out. The player of seed s plays strategy s % (number of strategies) of "
        "the list, so slices of seeds merge into the whole run. Exit 0 when at least one "
        "player finished, 1 when none did, 2 for a bad command line.",
        "dealwick sim"};
    std::string players, trades, seed, jobs, strategies;
    std::vector<std::string> sets;
    app.add_option("--players", players, "simulated players (default 10)")->type_name("P");
    app.add_option("--trades", trades, "trades each player plays (default 100)")->type_name("N");
    app.add_option("--seed", seed, "player k plays seed S + k (default 1)")->type_name("S");
    app.add_option("--jobs", jobs, "worker processes at a time (default: one per core)")
        ->type_name("J");
    app.add_option("--out", o.out, "the folder to write into (new or empty)")->type_name("DIR");
    app.add_option("--strategy", strategies,
                   "comma-separated strategies (default all: " + StrategyNames() + ")")
        ->type_name("NAME,...");
    app.add_option("--set", sets,
                   "override a remote setting or a tuning constant for every player: " +
                       KnownOverrideKeys() + " (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--videos", o.videos,
                 "players run with the local ad network and watch the videos offered (the VIP "
                 "trader, doubled rewards, free stars); without, no trade is VIP and no ad shows");
    CommandLine::AddVersionFlag(app);
    CLI::App* merge = app.add_subcommand(
        "merge", "merge the files of runs over different seeds into one run in --out");
    merge->add_option("runs", o.inputs, "the runs' folders")->type_name("DIR")->required();
    merge->fallthrough();  // a run's option after merge gets a message saying so
    merge->add_option("--out", o.out, "the folder to write into (new or empty)")->type_name("DIR");

    const auto fail = [](std::string message) {
        return SimParse{std::nullopt, 2, std::move(message)};
    };
    if (auto stop = CommandLine::Parse(app, args, "dealwick sim"))
        return {std::nullopt, stop->exitCode, std::move(stop->message)};
    o.merge = merge->parsed();
    const auto given = [&app](const char* name) { return app.count(name) > 0; };
    if (o.merge) {
        for (const char* name :
             {"--players", "--trades", "--seed", "--jobs", "--strategy", "--set", "--videos"})
            if (given(name))
                return fail(std::string("dealwick sim merge: ") + name +
                            " belongs to a run, not a merge");
    }
    if (o.out.empty())
        return fail(o.merge ? "dealwick sim merge: --out DIR is needed"
                            : "dealwick sim: --out DIR is needed");
    const struct {
        const char* name;
        const std::string& text;
        uint64_t lo, hi;
        int* value;
    } counts[] = {{"--players", players, 1, 1'000'000, &o.players},
                  {"--trades", trades, 1, 1'000'000, &o.trades},
                  {"--jobs", jobs, 1, 1024, &o.jobs}};
    for (const auto& c : counts) {
        if (!given(c.name)) continue;
        uint64_t n = 0;
        if (std::string error = ReadCount(c.name, c.text, c.lo, c.hi, n); !error.empty())
            return fail(error);
        *c.value = static_cast<int>(n);
    }
    if (given("--seed")) {
        uint64_t n = 0;
        if (std::string error = ReadCount("--seed", seed, 0, UINT32_MAX, n); !error.empty())
            return fail(error);
        o.seed = static_cast<uint32_t>(n);
    }
    if (static_cast<uint64_t>(o.seed) + static_cast<uint64_t>(o.players) - 1 > UINT32_MAX)
        return fail("dealwick sim: --seed " + std::to_string(o.seed) + " with --players " +
                    std::to_string(o.players) + " runs past the last seed, 4294967295");
    if (given("--strategy")) {
        size_t start = 0;
        while (start <= strategies.size()) {
            const size_t comma = std::min(strategies.find(',', start), strategies.size());
            const std::string name = strategies.substr(start, comma - start);
            const auto s = StrategyNamed(name);
            if (!s)
                return fail("dealwick sim: --strategy: expected names from " + StrategyNames() +
                            ", got '" + name + "'");
            o.strategies.push_back(*s);
            start = comma + 1;
        }
    } else {
        o.strategies = AllStrategies();
    }
    for (const std::string& text : sets) {
        Override ov;
        if (std::string error = ParseOverride(text, ov); !error.empty())
            return fail("dealwick sim: " + error);
        AddOverride(o.overrides, std::move(ov));
    }
    return {o, 0, ""};
}

}  // namespace sim
