#pragma once
#include <functional>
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
/// are in; a failed player's is kept for a look. SIGINT or SIGTERM stops the run: no worker
/// starts after it, the running ones are told to stop, and every player not finished is marked
/// interrupted (kInterrupted), so `sim --resume` can play them again.
namespace sim {

/// The key=value words of a worker's line ("trade=3 outcome=win ..."), by key.
std::map<std::string, std::string> LineWords(const std::string& line);

/// Where a worker's folder and log are (DIR/work/player-<k>).
std::string WorkerFolder(const std::string& out, int player);

/// The worker program: $DW_SIM_WORKER when set (a wrapper for tests), else this executable.
std::string WorkerProgram();

/// The program's version, as settings.csv records it.
const char* ProgramVersion();

/// The run's settings rows: version, date (YYYY-MM-DD), players, trades, seed, strategies,
/// videos and each override. The date is today's in UTC, or SOURCE_DATE_EPOCH's when set (so
/// a run can be repeated to the byte on another day).
std::vector<std::pair<std::string, std::string>> RunSettings(const SimOptions& options);

/// What playing some players gave: their rows (players in the order asked, trades by player)
/// and the signal that stopped it (0 when it ran to the end).
struct Played {
    std::vector<TradeRow> trades;
    std::vector<PlayerRow> players;
    int signal = 0;
};

/// Called for each player whose worker has ended, finished or failed, with its rows: the runner
/// hands them on as they come, so the files hold them before the run is over.
using PlayerDone = std::function<void(const PlayerRow&, const std::vector<TradeRow>&)>;

/// Plays the players numbered `players` (0-based, of the options' run: seed + number) with that
/// worker program; progress goes to standard error, and a line there for each failed player
/// saying why and where its folder is. Players a signal kept from finishing come back marked
/// kInterrupted (with what their workers finished), and are not handed to `done`.
Played PlayPlayers(const SimOptions& options, const std::string& worker,
                   const std::vector<int>& players, const PlayerDone& done = {});

}  // namespace sim
