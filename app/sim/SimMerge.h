#pragma once
#include <string>
#include <vector>

#include "app/sim/SimData.h"

/// Merging runs over different seeds (slices of one balancing run played on several machines)
/// into the run that played them all: players ordered by seed and numbered from 0 in that order,
/// so two halves merge into exactly what the whole run writes.
namespace sim {

/// Merges `runs` (named for messages by `names`, their folders) into `out`; "" when done, else
/// one line saying why not: a run whose rows do not hold together (CheckRun), runs of other
/// versions, lengths, strategy lists or overrides, a seed in two runs or seeds missing between
/// them.
std::string MergeRuns(const std::vector<Run>& runs, const std::vector<std::string>& names,
                      Run& out);

/// Puts the players of `rerun` (a run of the same settings over some seeds, named `name`) in
/// place of the failed players of those seeds in `run`, with their trades; "" when done, else
/// one line saying why not (other settings, a seed the run lacks or whose player finished, a
/// rerun player that failed too).
std::string ReplacePlayers(Run& run, const Run& rerun, const std::string& name);

}  // namespace sim
