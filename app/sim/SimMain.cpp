/*
 * Takes the sim command from its words to an exit code. SimMain parses the words and picks a path:
 * Play prepares the output folder and then plays the players, while Merge reads and joins earlier
 * runs before it touches the folder. Both end in WriteRun for the files and then print the summary
 * table. The helpers hand errors up as text, with "" for success, and Play and Merge turn that
 * text into a line on stderr and a code.
 */
#include "app/sim/SimMain.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/sim/SimCsv.h"
#include "app/sim/SimMerge.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// The output folder exists and is empty (made when missing); else why not. A folder with files
// in it is refused: a run would overwrite an earlier one's results.
std::string PrepareOut(const std::string& dir) {
    // With an error_code these calls report failures through ec instead of throwing, so a bad path
    // becomes a message.
    std::error_code ec;
    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) return "'" + dir + "' is not a folder";
        if (!fs::is_empty(dir, ec)) return "'" + dir + "' is not empty; name a new folder";
        return "";
    }
    fs::create_directories(dir, ec);
    return ec ? "cannot make '" + dir + "': " + ec.message() : "";
}

std::string WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so the test below catches a failed open, a failed
    // write and a full disk alike.
    out.close();
    return out ? "" : "cannot write " + path.string();
}

// The run's files, the report and its charts; "" or the first that could not be written.
std::string WriteRun(const Run& run, const std::string& dir) {
    const fs::path d(dir);
    // The four texts are built before the first file is opened. The first write that fails ends
    // the loop and leaves the earlier files in place.
    for (const auto& [file, text] :
         {std::pair<const char*, std::string>{"trades.csv", TradesCsv(run)},
          {"players.csv", PlayersCsv(run)},
          {"settings.csv", SettingsCsv(run)},
          {"report.html", RenderReport(run)}})
        if (std::string error = WriteText(d / file, text); !error.empty()) return error;
    const std::vector<Chart> charts = RenderCharts(run);
    if (charts.empty()) return "";
    std::error_code ec;
    fs::create_directories(d / "charts", ec);
    if (ec) return "cannot make " + (d / "charts").string() + ": " + ec.message();
    for (const Chart& c : charts)
        if (std::string error = WriteText(d / "charts" / c.file, c.svg); !error.empty())
            return error;
    return "";
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return code;
}

int Merge(const SimOptions& o) {
    std::vector<Run> runs(o.inputs.size());
    for (size_t i = 0; i < o.inputs.size(); ++i)
        if (std::string error = ReadRunFolder(o.inputs[i], runs[i]); !error.empty())
            return Fail(2, "dealwick sim merge: " + error);
    // Inputs are read and merged before PrepareOut, so a merge that is refused leaves no new
    // folder behind.
    Run merged;
    if (std::string error = MergeRuns(runs, o.inputs, merged); !error.empty())
        return Fail(2, "dealwick sim merge: " + error);
    if (std::string error = PrepareOut(o.out); !error.empty())
        return Fail(2, "dealwick sim merge: --out: " + error);
    if (std::string error = WriteRun(merged, o.out); !error.empty())
        return Fail(1, "dealwick sim merge: " + error);
    std::printf("%s", SummaryTable(merged).c_str());
    std::fflush(stdout);
    return 0;
}

int Play(const SimOptions& o) {
    // The folder is checked before any player starts, so a bad --out does not cost a whole run.
    if (std::string error = PrepareOut(o.out); !error.empty())
        return Fail(2, "dealwick sim: --out: " + error);
    const Run run = PlayRun(o, WorkerProgram());
    if (std::string error = WriteRun(run, o.out); !error.empty())
        return Fail(1, "dealwick sim: " + error);
    int failed = 0;
    for (const PlayerRow& p : run.players) failed += p.failed;
    std::printf("%s", SummaryTable(run).c_str());
    if (failed > 0)
        std::printf("failed players: %d of %zu (see players.csv)\n", failed, run.players.size());
    std::fflush(stdout);
    // Failed players alone do not fail the run: with 10 players, 9 failures still exit 0 and 10
    // exit 1.
    return failed == static_cast<int>(run.players.size()) ? 1 : 0;
}

}  // namespace

int SimMain(const std::vector<std::string>& args) {
    const SimParse parsed = ParseSimOptions(args);
    if (!parsed.options) {
        // Help asked for (code 0) is normal output and goes to stdout; errors go to stderr.
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return parsed.options->merge ? Merge(*parsed.options) : Play(*parsed.options);
}

}  // namespace sim
