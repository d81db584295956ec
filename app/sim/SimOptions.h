#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Overrides.h"
#include "app/sim/Strategy.h"

/// What `dealwick sim` was asked for: a run of simulated players, or a merge of earlier runs.
namespace sim {

struct SimOptions {
    bool merge = false;  // `sim merge DIR...`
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
    std::vector<std::string> inputs;  // merge: the runs' folders
};

/// The outcome of parsing: options, or an exit code with the text to print.
struct SimParse {
    std::optional<SimOptions> options;
    int exitCode = 0;
    std::string message;  // help text (exit 0) or a one-line error (exit 2)
};

/// Parses the words after `sim`; bad options and values give a one-line error and exit code 2.
SimParse ParseSimOptions(const std::vector<std::string>& args);

/// The strategy of the player with that seed: slices of one run by seed range agree with it.
Strategy StrategyForSeed(const std::vector<Strategy>& strategies, uint32_t seed);

}  // namespace sim
