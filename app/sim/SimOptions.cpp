/*
 * Turns the words after `sim` into one SimOptions, or into an exit code with the text to print.
 * ParseSimOptions lets CLI11 collect the raw words, settles the mode and refuses options foreign
 * to it, and only then reads numbers, shard, strategies and overrides. That order matters, since a
 * shard is cut from the final seed and player count. ResumeOptions rebuilds a command line from
 * saved settings and sends it through ParseSimOptions, so both ways in share the same checks.
 * StrategyForSeed and ShardOf are plain arithmetic on seeds that keeps slices in step with the
 * whole run.
 */
#include "app/sim/SimOptions.h"

#include <climits>
#include <tuple>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"

namespace sim {

namespace {

// A whole number from lo to hi written as plain digits, or the one-line error that says why not.
std::string ReadCount(const std::string& name, const std::string& text, uint64_t lo, uint64_t hi,
                      uint64_t& out) {
    // The range is looked at only once ReadDigits has accepted the text. After an out-of-range
    // error `out` still holds the rejected number, so callers return without using it.
    if (!CommandLine::ReadDigits(text, out) || out < lo || out > hi)
        return "dealwick sim: " + name + ": expected a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi) + ", got '" + text + "'";
    return "";
}

}  // namespace

// The list must not be empty, as its size is the divisor. The seed alone decides, not the player's
// place in the run: with three strategies seed 7 gets entry 7 % 3 = 1, in the whole run and in a
// slice alike.
Strategy StrategyForSeed(const std::vector<Strategy>& strategies, uint32_t seed) {
    return strategies[seed % strategies.size()];
}

// Each slice starts at the edge where the one before it ends, so rounding leaves no gap and no
// overlap. For seed 1, 10 players and 3 shards the edges are 0, 3, 6 and 10: shard 2 gives {4, 3}
// and shard 3 gives {7, 4}.
std::pair<uint32_t, int> ShardOf(uint32_t seed, int players, int shard, int shards) {
    const auto edge = [&](int i) {
        // The product needs 64 bits: a million players in a million slices reach 10^12, while the
        // quotient stays within the player count and fits an int again.
        return static_cast<int>(static_cast<int64_t>(i) * players / shards);
    };
    const int first = edge(shard - 1);
    return {seed + static_cast<uint32_t>(first), edge(shard) - first};
}

SimParse ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    CLI::App app{
        "Balancing runs: plays simulated players through the headless game, each in a worker "
        "process of its own, and writes trades.csv, players.csv, settings.csv, report.html and "
        "charts/ into --out. The player of seed s plays strategy s % (number of strategies) of "
        "the list, so slices of seeds merge into the whole run. Ctrl-C stops a run and keeps "
        "what finished; --resume plays the rest. Exit 0 when at least one player finished, 1 "
        "when none did, 2 for a bad command line, 130 when stopped by Ctrl-C (143 SIGTERM).",
        "dealwick sim"};
    // Numbers are bound as text, so that ReadCount and the shard check word the errors instead of
    // CLI11's own conversion. CLI11 keeps references to these locals, so they must live until
    // Parse is done.
    std::string players, trades, seed, jobs, strategies, shard;
    std::vector<std::string> sets;
    std::string resume;
    bool listSettings = false;
    app.add_option("--players", players, "simulated players (default 10)")->type_name("P");
    app.add_option("--trades", trades, "trades each player plays (default 100)")->type_name("N");
    app.add_option("--seed", seed, "player k plays seed S + k (default 1)")->type_name("S");
    app.add_option("--jobs", jobs, "worker processes at a time (default: one per core)")
        ->type_name("J");
    app.add_option("--out", o.out, "the folder to write into (new or empty)")->type_name("DIR");
    app.add_option("--strategy", strategies,
                   "comma-separated strategies (default all: " + StrategyNames() + ")")
        ->type_name("NAME,...");
    // Without allow_extra_args(false) a list option would also swallow the plain words after its
    // value; this way each --set takes exactly one KEY=VALUE.
    app.add_option("--set", sets,
                   "override a remote setting or a tuning constant for every player: " +
                       KnownOverrideKeys() + " (repeatable; see --list-settings)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    app.add_flag("--videos", o.videos,
                 "players run with the local ad network and watch the videos offered (the VIP "
                 "trader, doubled rewards, free stars); without, no trade is VIP and no ad shows");
    app.add_option("--shard", shard,
                   "play only slice I (from 1) of N of the players' seeds, for a run spread over "
                   "machines; `sim merge` joins the slices")
        ->type_name("I/N");
    app.add_option("--resume", resume,
                   "play the players of an interrupted or failed run that did not finish, with "
                   "the run's own settings, and complete its files (only --jobs goes with it)")
        ->type_name("DIR");
    app.add_flag("--list-settings", listSettings,
                 "print every --set key with its default and what it changes");
    CommandLine::AddVersionFlag(app);
    CLI::App* merge = app.add_subcommand(
        "merge", "merge the files of runs over different seeds into one run in --out");
    merge->add_option("runs", o.inputs, "the runs' folders")->type_name("DIR")->required();
    merge->fallthrough();  // a run's option after merge gets a message saying so
    merge->add_option("--out", o.out, "the folder to write into (new or empty)")->type_name("DIR");
    merge
        ->add_option("--replace", o.replace,
                     "a rerun of failed players' seeds (same settings): its players take the "
                     "failed ones' place (repeatable)")
        ->type_name("DIR")
        ->allow_extra_args(false);
    CLI::App* compare = app.add_subcommand(
        "compare", "compare two runs (A before, B after a change) into one report in --out");
    compare->add_option("runs", o.inputs, "the two runs' folders")
        ->type_name("DIR")
        ->required()
        ->expected(2);
    compare->fallthrough();
    compare->add_option("--out", o.out, "the folder to write into (new or empty)")
        ->type_name("DIR");

    const auto fail = [](std::string message) {
        return SimParse{std::nullopt, 2, std::move(message)};
    };
    if (auto stop = CommandLine::Parse(app, args, "dealwick sim"))
        return {std::nullopt, stop->exitCode, std::move(stop->message)};
    // Tells an option that was typed from one left at its default. It counts only the options of
    // `app` itself, so an --out given to merge or compare does not show here.
    const auto given = [&app](const char* name) { return app.count(name) > 0; };
    // A new option that shapes a run belongs in this list too, or merge, compare, --list-settings
    // and --resume would accept it and ignore it.
    const char* const runOptions[] = {"--players",  "--trades", "--seed",   "--jobs",
                                      "--strategy", "--set",    "--videos", "--shard"};
    std::string who = "dealwick sim";
    if (merge->parsed() || compare->parsed()) {
        o.mode = merge->parsed() ? SimOptions::Mode::Merge : SimOptions::Mode::Compare;
        who += merge->parsed() ? " merge" : " compare";
        // In the message, substr(13) skips "dealwick sim " (13 characters) and leaves "merge" or
        // "compare".
        for (const char* name : runOptions)
            if (given(name))
                return fail(who + ": " + name + " belongs to a run, not a " + who.substr(13));
        if (given("--resume") || listSettings)
            return fail(who + ": " + (listSettings ? "--list-settings" : "--resume") +
                        " goes on its own");
    } else if (listSettings) {
        o.mode = SimOptions::Mode::ListSettings;
        for (const char* name : runOptions)
            if (given(name))
                return fail(
                    std::string("dealwick sim: --list-settings goes on its own, not with ") + name);
        // Returns ahead of the --out check, because listing the settings writes no files. The
        // strategies stay empty in this result.
        return {o, 0, ""};
    } else if (given("--resume")) {
        o.mode = SimOptions::Mode::Resume;
        for (const char* name : runOptions)
            if (std::string(name) != "--jobs" && given(name))
                return fail(
                    std::string("dealwick sim: --resume plays the run with its own settings; ") +
                    name + " cannot change them");
        if (given("--out"))
            return fail("dealwick sim: --resume DIR writes into DIR; leave out --out");
        // The resumed folder becomes the output folder, which also satisfies the check for --out
        // below.
        o.out = resume;
    }
    if (o.out.empty()) return fail(who + ": --out DIR is needed");
    const struct {
        const char* name;
        const std::string& text;
        uint64_t lo, hi;
        int* value;
    } counts[] = {{"--players", players, 1, 1'000'000, &o.players},
                  {"--trades", trades, 1, 1'000'000, &o.trades},
                  {"--jobs", jobs, 1, 1024, &o.jobs}};
    // An option that was not given keeps its SimOptions default; its empty text would otherwise be
    // refused as a number. The upper limits all fit an int, so the cast loses nothing.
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
    // The sum is taken in 64 bits so that it cannot wrap. Seed 4294967290 with 6 players ends
    // exactly on the last seed and passes; with 7 players it is refused.
    if (static_cast<uint64_t>(o.seed) + static_cast<uint64_t>(o.players) - 1 > UINT32_MAX)
        return fail("dealwick sim: --seed " + std::to_string(o.seed) + " with --players " +
                    std::to_string(o.players) + " runs past the last seed, 4294967295");
    if (given("--shard")) {
        // The split is at the first slash, so the rest of "1/2/3" is "2/3", which is no number.
        // Keeping N within the player count gives every slice at least one player.
        const size_t slash = shard.find('/');
        uint64_t i = 0, n = 0;
        if (slash == std::string::npos || !CommandLine::ReadDigits(shard.substr(0, slash), i) ||
            !CommandLine::ReadDigits(shard.substr(slash + 1), n) || n < 1 || i < 1 || i > n ||
            n > static_cast<uint64_t>(o.players))
            return fail("dealwick sim: --shard: expected I/N with 1 <= I <= N <= --players (" +
                        std::to_string(o.players) + "), got '" + shard + "'");
        // From here on the seed and player count are the slice's: "2/3" of 10 players from seed 1
        // becomes seed 4 with 3 players.
        o.shard = static_cast<int>(i);
        o.shards = static_cast<int>(n);
        // The slice is a run of its own over its seeds: its files are what that run writes.
        std::tie(o.seed, o.players) = ShardOf(o.seed, o.players, o.shard, o.shards);
    }
    if (given("--strategy")) {
        if (const auto bad = ReadStrategyList(strategies, o.strategies))
            return fail("dealwick sim: --strategy: expected names from " + StrategyNames() +
                        ", got '" + *bad + "'");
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

// Writes the settings back as options: players 10 becomes "--players 10", strategies becomes
// "--strategy", and a key not named here becomes "--set KEY=VALUE". When the rebuilt line does not
// parse, `o` is left untouched.
std::string ResumeOptions(const std::vector<std::pair<std::string, std::string>>& settings,
                          SimOptions& o) {
    std::vector<std::string> args;
    for (const auto& [key, value] : settings) {
        if (key == "version" || key == "date") continue;
        if (key == "videos") {
            // --videos is a flag without a value, so only "1" adds it and other values leave it
            // off.
            if (value == "1") args.push_back("--videos");
            continue;
        }
        const bool known = key == "players" || key == "trades" || key == "seed";
        args.push_back(known ? "--" + key : key == "strategies" ? "--strategy" : "--set");
        args.push_back(known || key == "strategies" ? value
                                                    : std::string(key).append("=").append(value));
    }
    // ParseSimOptions refuses a run without --out, so the folder has to be part of the rebuilt
    // line.
    args.push_back("--out");
    args.push_back(o.out);
    const SimParse parsed = ParseSimOptions(args);
    if (!parsed.options) return parsed.message;
    // Both must be saved before the assignment, since the parsed options carry the default jobs
    // and the mode Play.
    const int jobs = o.jobs;
    const SimOptions::Mode mode = o.mode;
    o = *parsed.options;
    o.jobs = jobs;
    o.mode = mode;
    return "";
}

}  // namespace sim
