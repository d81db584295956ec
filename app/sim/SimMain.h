#pragma once
#include <string>
#include <vector>

/// `dealwick sim ...`: a balancing run or a merge of runs, from the words after `sim` to the
/// process exit code. A run exits 0 when at least one player finished (the failed ones are
/// counted on the summary and marked in players.csv) and 1 when none did; a merge exits 0 when
/// written; either exits 2 for a bad command line or bad input files, and 1 when its own files
/// cannot be written.
namespace sim {

int SimMain(const std::vector<std::string>& args);

}  // namespace sim
