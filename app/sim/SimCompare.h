#pragma once
#include <string>
#include <vector>

#include "app/sim/SimData.h"

/// How sure a figure of a balancing run is, and whether two runs differ beyond the noise. A
/// figure's 95 % interval comes from the bootstrap over players: the players of a group are
/// drawn again with replacement 1000 times, the figure is computed for each draw, and the
/// interval runs from the 2.5th to the 97.5th percentile of those. A difference B − A gets its
/// interval the same way from independent draws of both runs, and is beyond the noise when the
/// interval leaves out 0. The draws come from a fixed seed: the same runs give the same
/// intervals on every machine.
namespace sim {

/// One figure of the table: its name in the tables, its unit and the decimals it is shown with.
struct FigureKind {
    const char* name;
    const char* unit;  // "%", "$", "" ...
    int decimals;
    bool charted;  // the comparison draws a chart of it
};
/// Every figure with an interval, in the order the tables show them.
const std::vector<FigureKind>& FigureKinds();

/// A figure with its interval; not known when the group has nothing to compute it from.
struct Estimate {
    bool known = false;
    double value = 0, lo = 0, hi = 0;
};

/// The figures of one group of players (a strategy, or "all"), by FigureKinds().
struct GroupEstimates {
    std::string name;
    int players = 0;
    std::vector<Estimate> figures;
};

/// The estimates of a run: each strategy in the settings' list order, then "all".
std::vector<GroupEstimates> Estimates(const Run& run);

/// One figure of one group in both runs, and B − A.
struct Difference {
    Estimate a, b, diff;
    bool beyond = false;  // the interval of B − A leaves out 0
};

/// Two runs side by side.
struct Comparison {
    std::string nameA, nameB;
    std::vector<std::pair<std::string, std::string>> settingsA, settingsB;
    std::vector<std::string> groups;            // strategies in A's list order, then "all"
    std::vector<std::vector<Difference>> rows;  // [group][figure]
    std::vector<int> playersA, playersB;        // [group]
    Run a, b;                                   // for the charts
};

Comparison Compare(const Run& a, const std::string& nameA, const Run& b, const std::string& nameB);
/// The page: both runs' settings, the summary table and charts with shared axes.
std::string RenderComparison(const Comparison& c);
/// The summary table as CSV: group, figure, a, a_lo, a_hi, b, b_lo, b_hi, diff, diff_lo,
/// diff_hi, beyond_noise.
std::string ComparisonCsv(const Comparison& c);
/// The summary for the terminal: a line per figure that differs beyond the noise, and a count
/// of the rest.
std::string ComparisonTable(const Comparison& c);

}  // namespace sim
