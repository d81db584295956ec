/*
 * Turns parsed options into one of five modes and hands back the process exit code. The helpers
 * report trouble as a text, empty when all went well, which the modes prefix and print through
 * Fail. Play and Resume both leave row files with their headers in the output folder and then meet
 * in PlayInto, which appends rows as workers end and finally rewrites the folder in player order.
 * Merge and Compare read and check their inputs before the output folder is made, so refused input
 * leaves nothing behind.
 */
#include "app/sim/SimMain.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/sim/SimCheck.h"
#include "app/sim/SimCompare.h"
#include "app/sim/SimCsv.h"
#include "app/sim/SimMerge.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "content/CatalogueBuilder.h"
#include "engine/core/Resources.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// "" when files can be made in the folder, else why not: a file is made and removed, which
// also catches a read-only disk and a user the permissions do not let in.
std::string Writable(const std::string& dir) {
    // O_EXCL refuses a name that is already there, so the unlink below can only remove a file this
    // call made.
    const std::string probe = (fs::path(dir) / ".dealwick-sim-probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "'" + dir + "' is not writable: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// The output folder exists and is empty (made when missing) and writable; else why not. A
// folder with files in it is refused: a run would overwrite an earlier one's results.
std::string PrepareOut(const std::string& dir) {
    std::error_code ec;
    // The error_code forms do not throw. A path that cannot be examined counts as absent here, and
    // create_directories below then gives the reason.
    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) return "'" + dir + "' is not a folder";
        if (!fs::is_empty(dir, ec)) return "'" + dir + "' is not empty; name a new folder";
        return Writable(dir);
    }
    fs::create_directories(dir, ec);
    return ec ? "cannot make '" + dir + "': " + ec.message() : Writable(dir);
}

std::string WriteText(const fs::path& path, const std::string& text,
                      std::ios::openmode mode = std::ios::trunc) {
    // The default mode replaces the file; PlayInto passes app to add rows instead. If the open
    // fails, the stream stays in its failed state and the test at the end reports it.
    std::ofstream out(path, std::ios::binary | mode);
    out << text;
    // Buffered text may reach the disk only at the close, so the stream is tested after it: a full
    // disk can show up here and not at the write above.
    out.close();
    return out ? "" : "cannot write " + path.string() + ": " + std::strerror(errno);
}

// The text after the header line.
std::string Rows(const std::string& csv) {
    // For "a,b\n1,2\n" the break is at 3, so the text from 4 on, "1,2\n", is returned. Without a
    // line break, npos + 1 wraps to 0 and the whole text comes back.
    return csv.substr(std::min(csv.size(), csv.find('\n') + 1));
}

// The run's files, the report and its charts; "" or the first that could not be written.
std::string WriteRun(const Run& run, const std::string& dir) {
    const fs::path d(dir);
    // The list is built whole before the loop starts, so all four texts are ready before the first
    // file is replaced.
    for (const auto& [file, text] :
         {std::pair<const char*, std::string>{"trades.csv", TradesCsv(run)},
          {"players.csv", PlayersCsv(run)},
          {"settings.csv", SettingsCsv(run)},
          {"report.html", RenderReport(run)}})
        if (std::string error = WriteText(d / file, text); !error.empty()) return error;
    const std::vector<Chart> charts = RenderCharts(run);
    if (charts.empty()) return "";
    std::error_code ec;
    // A folder that already exists is no error here, which a resumed run needs when its charts
    // were drawn before.
    fs::create_directories(d / "charts", ec);
    if (ec) return "cannot make " + (d / "charts").string() + ": " + ec.message();
    for (const Chart& c : charts)
        if (std::string error = WriteText(d / "charts" / c.file, c.svg); !error.empty())
            return error;
    return "";
}

// Messages go to stderr, apart from the summary on stdout; handing the code back lets a caller
// print and leave in one statement.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return code;
}

// "" when the game's resources hold a catalogue a game can start from, else why not: every
// worker would fail on it.
std::string CheckResources() {
    const std::vector<std::string> places = Resources::SearchPlaces();
    const std::string root = Resources::FindRoot(places);
    if (root.empty()) {
        std::string list;
        for (const std::string& p : places) list += (list.empty() ? "" : ", ") + p;
        return "the game's resources were not found; looked in " + list;
    }
    std::vector<std::string> errors;
    // The catalogue itself is dropped: it is read only for the errors it adds, of which the last
    // is shown.
    CatalogueBuilder::Read(Resources(root), "Catalogue/Toys", errors);
    return errors.empty() ? "" : "the resources in " + root + " are unusable: " + errors.back();
}

// Plays `players` of the run in `run` (whose settings are the options'), the players that
// finished before kept: each player's rows are added to the files as its worker ends, and the
// files are rewritten whole, in player order, at the end or on Ctrl-C.
int PlayInto(const SimOptions& o, Run& run, const std::vector<int>& players) {
    // The journal wraps one player in a Run so that the usual CSV writers format its rows, then
    // strips the header the files already have. A player's row is written after its trades,
    // because Resume takes that row as the sign that the player finished. Only the first write
    // error is kept, and play goes on: the rewrite at the end writes all rows again.
    const fs::path dir(o.out);
    std::string journalError;
    const PlayerDone journal = [&](const PlayerRow& p, const std::vector<TradeRow>& trades) {
        Run one;
        one.players = {p};
        one.trades = trades;
        for (const auto& [file, text] :
             {std::pair<const char*, std::string>{"trades.csv", Rows(TradesCsv(one))},
              {"players.csv", Rows(PlayersCsv(one))}})
            if (std::string error = WriteText(dir / file, text, std::ios::app);
                !error.empty() && journalError.empty())
                journalError = error;
    };
    Played played = PlayPlayers(o, WorkerProgram(), players, journal);
    // The run may already hold players kept by Resume, so the new rows are added behind them and
    // the sorts restore player order: kept 0 and 2, then played 1, become 0, 1, 2. Being stable,
    // the second sort leaves each player's trades in the order they came.
    for (PlayerRow& p : played.players) run.players.push_back(std::move(p));
    for (TradeRow& t : played.trades) run.trades.push_back(std::move(t));
    std::stable_sort(run.players.begin(), run.players.end(),
                     [](const PlayerRow& a, const PlayerRow& b) { return a.player < b.player; });
    std::stable_sort(run.trades.begin(), run.trades.end(),
                     [](const TradeRow& a, const TradeRow& b) { return a.player < b.player; });
    // This comes before the signal is looked at, so an interrupted run also leaves complete files
    // for the next resume.
    if (std::string error = WriteRun(run, o.out); !error.empty())
        return Fail(1, "dealwick sim: " + error);
    int failed = 0, interrupted = 0;
    for (const PlayerRow& p : run.players) {
        // Interrupted players are counted apart: they can be resumed, and should not look like
        // failures in the summary line.
        failed += p.failed && p.failure != kInterrupted;
        interrupted += p.failure == kInterrupted;
    }
    std::printf("%s", SummaryTable(run).c_str());
    if (failed > 0)
        std::printf("failed players: %d of %zu (see players.csv)\n", failed, run.players.size());
    std::fflush(stdout);
    if (!journalError.empty())
        std::fprintf(stderr, "dealwick sim: while the run played: %s\n", journalError.c_str());
    if (played.signal != 0) {
        std::fprintf(stderr,
                     "dealwick sim: interrupted: %d of %zu players did not finish; play them "
                     "with: dealwick sim --resume %s\n",
                     interrupted, run.players.size(), o.out.c_str());
        // The shell's convention for a process ended by a signal: SIGINT (2) gives 130, SIGTERM
        // (15) gives 143.
        return 128 + played.signal;
    }
    // With 3 players, 2 failures still give 0 and 3 give 1.
    return failed == static_cast<int>(run.players.size()) ? 1 : 0;
}

int Play(const SimOptions& o) {
    if (std::string error = PrepareOut(o.out); !error.empty())
        return Fail(2, "dealwick sim: --out: " + error);
    // A failure here leaves at most an empty folder, which PrepareOut accepts on the next try.
    if (std::string error = CheckResources(); !error.empty())
        return Fail(1, "dealwick sim: " + error);
    Run run;
    run.settings = RunSettings(o);
    // The settings and the headers first: a run killed outright can still be resumed.
    const fs::path dir(o.out);
    // PlayInto appends rows without a header, so both row files must have theirs by now; an empty
    // Run supplies the header alone.
    for (const auto& [file, text] :
         {std::pair<const char*, std::string>{"settings.csv", SettingsCsv(run)},
          {"trades.csv", TradesCsv(Run{})},
          {"players.csv", PlayersCsv(Run{})}})
        if (std::string error = WriteText(dir / file, text); !error.empty())
            return Fail(2, "dealwick sim: --out: " + error);
    std::vector<int> players(static_cast<size_t>(o.players));
    for (int k = 0; k < o.players; ++k) players[static_cast<size_t>(k)] = k;
    return PlayInto(o, run, players);
}

// The options are taken by value because ResumeOptions fills them in from the old settings; the
// player count and seed used further down come from there. The checks come before the first
// rewrite, so a refused folder keeps its rows.
int Resume(SimOptions o) {
    Run old;
    if (std::string error = ReadRunFolder(o.out, old); !error.empty())
        return Fail(2, "dealwick sim --resume: " + error);
    // The kept rows will stand beside newly played ones, so both must come from the same version
    // of the game.
    if (Setting(old, "version") != ProgramVersion())
        return Fail(2, "dealwick sim --resume: " + o.out + " was played by version " +
                           Setting(old, "version") + ", this is " + ProgramVersion() +
                           ": play it again with a new --out");
    if (std::string error = ResumeOptions(old.settings, o); !error.empty())
        return Fail(2, "dealwick sim --resume: " + o.out + "/settings.csv: " + error);
    if (std::string error = CheckRun(old, o.out, false); !error.empty())
        return Fail(2, "dealwick sim --resume: " + error);
    // PrepareOut would refuse this folder, since it holds the earlier files; only the write probe
    // is wanted.
    if (std::string error = Writable(o.out); !error.empty())
        return Fail(2, "dealwick sim --resume: " + error);
    if (std::string error = CheckResources(); !error.empty())
        return Fail(1, "dealwick sim: " + error);
    // The finished players stay; the missing, failed and interrupted ones are played again.
    Run run;
    run.settings = old.settings;
    std::vector<bool> finished(static_cast<size_t>(o.players), false);
    // The range test must come first, as the player number indexes `finished`. The seed must fit
    // too: with run seed 100, player 3 counts as finished only with seed 103.
    for (const PlayerRow& p : old.players)
        if (!p.failed && p.player >= 0 && p.player < o.players &&
            p.seed == o.seed + static_cast<uint32_t>(p.player)) {
            finished[static_cast<size_t>(p.player)] = true;
            run.players.push_back(p);
        }
    // Trades of players to be played again are dropped, or they would stand beside the new ones.
    for (const TradeRow& t : old.trades)
        if (t.player >= 0 && t.player < o.players && finished[static_cast<size_t>(t.player)])
            run.trades.push_back(t);
    std::vector<int> players;
    for (int k = 0; k < o.players; ++k)
        if (!finished[static_cast<size_t>(k)]) players.push_back(k);
    std::fprintf(stderr, "dealwick sim --resume: %zu of %d players to play\n", players.size(),
                 o.players);
    // The files start again from the finished players, so the rows added as workers end
    // follow them.
    const fs::path dir(o.out);
    // The old rows of unfinished players must go now, because the journal only appends and such a
    // player would otherwise appear twice. settings.csv is left alone until the final rewrite.
    for (const auto& [file, text] :
         {std::pair<const char*, std::string>{"trades.csv", TradesCsv(run)},
          {"players.csv", PlayersCsv(run)}})
        if (std::string error = WriteText(dir / file, text); !error.empty())
            return Fail(1, "dealwick sim --resume: " + error);
    return PlayInto(o, run, players);
}

int Merge(const SimOptions& o) {
    const auto read = [](const std::vector<std::string>& dirs, std::vector<Run>& runs) {
        // Sized up front so that runs[i] belongs to dirs[i]; the merge pairs runs with folder
        // names by index.
        runs.resize(dirs.size());
        for (size_t i = 0; i < dirs.size(); ++i)
            if (std::string error = ReadRunFolder(dirs[i], runs[i]); !error.empty()) return error;
        return std::string();
    };
    std::vector<Run> runs, reruns;
    for (auto [dirs, into] : {std::pair{&o.inputs, &runs}, std::pair{&o.replace, &reruns}})
        if (std::string error = read(*dirs, *into); !error.empty())
            return Fail(2, "dealwick sim merge: " + error);
    Run merged;
    if (std::string error = MergeRuns(runs, o.inputs, merged); !error.empty())
        return Fail(2, "dealwick sim merge: " + error);
    // Reruns are applied in the order given. A seed offered by two of them is refused the second
    // time, since the first has already made that player a finished one.
    for (size_t i = 0; i < reruns.size(); ++i)
        if (std::string error = ReplacePlayers(merged, reruns[i], o.replace[i]); !error.empty())
            return Fail(2, "dealwick sim merge: --replace " + error);
    if (std::string error = PrepareOut(o.out); !error.empty())
        return Fail(2, "dealwick sim merge: --out: " + error);
    if (std::string error = WriteRun(merged, o.out); !error.empty())
        return Fail(1, "dealwick sim merge: " + error);
    std::printf("%s", SummaryTable(merged).c_str());
    std::fflush(stdout);
    return 0;
}

int Compare(const SimOptions& o) {
    // Needs two folders in o.inputs; the order given is the order of the comparison.
    Run runs[2];
    for (size_t i = 0; i < 2; ++i) {
        if (std::string error = ReadRunFolder(o.inputs[i], runs[i]); !error.empty())
            return Fail(2, "dealwick sim compare: " + error);
        if (std::string error = CheckRun(runs[i], o.inputs[i], true); !error.empty())
            return Fail(2, "dealwick sim compare: " + error);
    }
    if (std::string error = PrepareOut(o.out); !error.empty())
        return Fail(2, "dealwick sim compare: --out: " + error);
    // This calls the four-argument Compare of namespace sim. Ordinary lookup stops at the function
    // we are in, and the other is found through its Run arguments.
    const Comparison c = Compare(runs[0], o.inputs[0], runs[1], o.inputs[1]);
    if (std::string error = WriteText(fs::path(o.out) / "compare.html", RenderComparison(c));
        !error.empty())
        return Fail(1, "dealwick sim compare: " + error);
    if (std::string error = WriteText(fs::path(o.out) / "compare.csv", ComparisonCsv(c));
        !error.empty())
        return Fail(1, "dealwick sim compare: " + error);
    std::printf("%s", ComparisonTable(c).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int SimMain(const std::vector<std::string>& args) {
    const SimParse parsed = ParseSimOptions(args);
    // Without options the parser has already settled the exit code; its message goes to stdout for
    // 0 and to stderr otherwise.
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const SimOptions& o = *parsed.options;
    switch (o.mode) {
        case SimOptions::Mode::Play:
            return Play(o);
        case SimOptions::Mode::Resume:
            return Resume(o);
        case SimOptions::Mode::Merge:
            return Merge(o);
        case SimOptions::Mode::Compare:
            return Compare(o);
        case SimOptions::Mode::ListSettings:
            std::printf("%s", SettingsList().c_str());
            return 0;
    }
    // Reached only if the mode is none of the cases above. Leaving out a default lets the compiler
    // warn about a mode that is not handled.
    return 2;
}

}  // namespace sim
