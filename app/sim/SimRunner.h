#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/sim/SimData.h"
#include "app/sim/SimOptions.h"

/// Plays a balancing run: each player is a headless autoplay game in a worker process of its
/// own (the worker program with --headless --autoplay --sim-lines and the player's seed,
/// strategy, data folder and overrides, arguments passed as a list, no shell), at most `jobs` at
/// a time. Each worker's standard output is read through a pipe as it comes, never waiting on
/// one worker while others talk; its log goes to a file in its data folder. A worker that dies,
/// exits with an error or stops short marks its player failed with the reason and keeps the
/// trades it finished; the others go on. A finished player's folder is removed once its rows
/// are in; a failed player's is kept for a look.
namespace sim {

/// The key=value words of a worker's line ("trade=3 outcome=win ..."), by key.
std::map<std::string, std::string> LineWords(const std::string& line);

/// Where a worker's folder and log are (DIR/work/player-<k>).
std::string WorkerFolder(const std::string& out, int player);

/// The worker program: $DW_SIM_WORKER when set (a wrapper for tests), else this executable.
std::string WorkerProgram();

/// The run's settings rows: players, trades, seed, strategies, videos and each override.
std::vector<std::pair<std::string, std::string>> RunSettings(const SimOptions& options);

/// Plays every player of the options with that worker program; progress goes to standard
/// error, and a line there for each failed player saying why and where its folder is.
Run PlayRun(const SimOptions& options, const std::string& worker);

}  // namespace sim
