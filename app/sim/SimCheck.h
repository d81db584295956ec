#pragma once
#include <string>

#include "app/sim/SimData.h"

/// Whether the rows of a run read from its files hold together, before a merge, a resume or a
/// compare builds on them: a file cut short or rows from different runs are refused with one
/// line instead of giving figures that do not add up.
namespace sim {

/// A setting every run records (version, date, players, trades, seed, strategies, videos), as
/// against a --set override.
bool IsRunShape(const std::string& key);

/// A setting of the run, "" when it has none.
std::string Setting(const Run& run, const std::string& key);

/// "" when the rows of `run` (named `name` in the message) hold together, else one line saying
/// what does not: a trade of a player not listed; a player's trades not numbered 1, 2, ... or
/// not as many rows as its `trades` says; its outcome counts not its rows'; a finished player
/// with fewer trades than the run's; a player whose strategy is not the one its seed plays in
/// the settings' list. With `whole`, also exactly the settings' players, numbered from 0 in
/// seed order, seeds from the settings' seed on without a gap.
std::string CheckRun(const Run& run, const std::string& name, bool whole);

}  // namespace sim
