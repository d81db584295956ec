#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/sim/SimData.h"

/// What a designer reads after a balancing run: the charts (each an SVG document of its own), one
/// self-contained HTML page holding them all with the table of figures and the settings used
/// (no script, nothing fetched), and the summary table printed on the terminal.
namespace sim {

/// One chart: its file name ("outcomes-by-strategy.svg") and the SVG document.
struct Chart {
    std::string file;
    std::string svg;
};

/// Every chart of the report, in the order the page shows them.
std::vector<Chart> RenderCharts(const Run& run);
/// The report page.
std::string RenderReport(const Run& run);
/// The summary table for standard output: plain text, one line per strategy and a total.
std::string SummaryTable(const Run& run);
/// The run in a few words, from its settings: "300 players × 60 trades from seed 1, videos,
/// --set brain_accept_base=0.4". Every chart names its run with it.
std::string RunName(const Run& run);
/// The style sheet of the report pages.
std::string ReportStyle();

}  // namespace sim
