#pragma once
#include <string>
#include <vector>

#include "app/sim/SimData.h"

/// Merging runs over different seeds (slices of one balancing run played on several machines)
/// into the run that played them all: players ordered by seed and numbered from 0 in that order,
/// so two halves merge into exactly what the whole run writes.
namespace sim {

/// Merges `runs` (named for messages by `names`, their folders) into `out`; "" when done, else
/// one line saying why not: seeds in two runs, or runs with different trades or overrides.
std::string MergeRuns(const std::vector<Run>& runs, const std::vector<std::string>& names,
                      Run& out);

}  // namespace sim
