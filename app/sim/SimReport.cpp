#include "app/sim/SimReport.h"

// Placeholder until the report lands: the runner can already call it.
namespace sim {

std::vector<Chart> RenderCharts(const Run&) {
    return {};
}

std::string RenderReport(const Run&) {
    return "<!doctype html><title>Dealwick balancing run</title>\n";
}

std::string SummaryTable(const Run& run) {
    return "players: " + std::to_string(run.players.size()) +
           "  trades: " + std::to_string(run.trades.size()) + "\n";
}

}  // namespace sim
