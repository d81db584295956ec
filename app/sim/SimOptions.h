#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/Overrides.h"
#include "app/sim/Strategy.h"

/// What `dealwick sim` was asked for: a run of simulated players (or a slice of one), the rest
/// of an interrupted run, a merge or a compare of earlier runs, or the list of settings.
namespace sim {

struct SimOptions {
    enum class Mode { Play, Resume, Merge, Compare, ListSettings };
    Mode mode = Mode::Play;
    int players = 10;
    int trades = 100;
    uint32_t seed = 1;                 // player k plays seed + k
    int jobs = 0;                      // workers at a time; 0: one per core
    std::string out;                   // the folder the run's files go to
    std::vector<Strategy> strategies;  // the player of seed s plays strategies[s % size]
    std::vector<Override> overrides;
    // The players run with the local ad network and watch the videos offered (the VIP trader,
    // doubled rewards, free stars): without, no trade is ever a VIP one and no ad shows.
    bool videos = false;
    std::vector<std::string> inputs;   // merge and compare: the runs' folders
    std::vector<std::string> replace;  // merge --replace: reruns of failed players' seeds
    // --shard I/N: this run plays the I-th (from 1) of N slices of the players' seeds.
    int shard = 0, shards = 0;
};

/// The outcome of parsing: options, or an exit code with the text to print.
struct SimParse {
    std::optional<SimOptions> options;
    int exitCode = 0;
    std::string message;  // help text (exit 0) or a one-line error (exit 2)
};

/// Parses the words after `sim`; bad options and values give a one-line error and exit code 2.
/// --resume DIR takes the run's own settings from DIR later (ResumeOptions), so only --jobs
/// goes with it.
SimParse ParseSimOptions(const std::vector<std::string>& args);

/// The strategy of the player with that seed: slices of one run by seed range agree with it.
Strategy StrategyForSeed(const std::vector<Strategy>& strategies, uint32_t seed);

/// The first seed and the players of slice `shard` (from 1) of `shards` of a run of `players`
/// from `seed`: slice i plays players floor((i-1)·P/N) to floor(i·P/N) - 1, so the slices
/// together play each player once.
std::pair<uint32_t, int> ShardOf(uint32_t seed, int players, int shard, int shards);

/// The options of the run whose settings are these (settings.csv), into `o`, keeping its mode,
/// --out and --jobs; "" when they are usable, else why not.
std::string ResumeOptions(const std::vector<std::pair<std::string, std::string>>& settings,
                          SimOptions& o);

}  // namespace sim
