/*
 * Plays the asked players as child processes, a bounded number at a time, from one thread: a loop
 * starts workers, polls their pipes, cuts what arrives into lines and reaps the workers whose
 * output has ended. Trade and player lines become rows as they come, and the wait status then
 * decides whether the player failed and with what reason. Results are stored by the player's place
 * in the asked list, so the order of the returned rows does not depend on who ends first. The stop
 * signal reaches the loop through one global flag, so two runs must not overlap in one process.
 */
#include "app/sim/SimRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/sim/SimProgress.h"

extern char** environ;

namespace sim {

namespace {

namespace fs = std::filesystem;

// The steady clock has no fixed zero, so a reading means something only as a difference from
// another; setting the system time does not disturb it.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The whole word has to be a number of the type of `out`: "12" is read, while "12x", an empty
// word, a missing key or a number too large returns false. "12x" still leaves 12 in `out`, so a
// caller must not use it after false.
template <class T>
bool Number(const std::map<std::string, std::string>& words, const char* key, T& out) {
    const auto it = words.find(key);
    if (it == words.end()) return false;
    const std::string& s = it->second;
    const auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && stop == s.data() + s.size() && !s.empty();
}

// One player's worker while it runs.
struct Worker {
    int player = 0;
    uint32_t seed = 0;
    std::string strategy;
    pid_t pid = -1;
    int fd = -1;          // the read end of its standard output; -1 once it ended
    std::string pending;  // output not yet ended by a line break
    std::vector<TradeRow> trades;
    // Filled in two steps: ReadLine puts in the final standing, Finish the rest.
    PlayerRow row;
    bool standing = false;  // its final player line arrived
    std::string failure;    // what the worker said went wrong
};

// Takes one line without its line break. A line that starts with none of the three prefixes is
// ignored, so other output of the worker does no harm to the rows.
void ReadLine(Worker& w, const std::string& line) {
    if (line.rfind("trade=", 0) == 0) {
        const auto words = LineWords(line);
        TradeRow t;
        t.player = w.player;
        t.seed = w.seed;
        t.strategy = w.strategy;
        // from_chars reads no bool, so the two flags come in as integers and are turned into bools
        // below.
        int vip = 0, doubled = 0;
        // Words the runner does not know are left alone: a newer worker may say more.
        const bool ok = Number(words, "trade", t.trade) && Number(words, "gave", t.gave) &&
                        Number(words, "got", t.got) && Number(words, "earned", t.earned) &&
                        Number(words, "stars", t.stars) && Number(words, "paid", t.paid) &&
                        Number(words, "doubled", doubled) && Number(words, "level", t.level) &&
                        Number(words, "vip", vip) && Number(words, "rank", t.rank) &&
                        Number(words, "balance", t.balance) && Number(words, "value", t.value) &&
                        Number(words, "value_before", t.valueBefore) &&
                        Number(words, "shop_buys", t.shopBuys) &&
                        Number(words, "shop_sells", t.shopSells) &&
                        Number(words, "unlocks", t.unlocks) &&
                        Number(words, "doubles", t.doubles) && words.count("outcome");
        // The row is dropped as a whole, and only the first such line sets the reason. Later
        // trades are still read, but the reason makes Finish mark the player failed even after
        // exit 0.
        if (!ok) {
            if (w.failure.empty()) w.failure = "a trade line it could not read";
            return;
        }
        t.outcome = words.at("outcome");
        t.vip = vip != 0;
        t.doubled = doubled != 0;
        // The change in value that none of the named causes explains. With value 130, value before
        // 100, earned 20, unlocks 4 and the others 0, it is 6.
        t.other =
            t.value - t.valueBefore - t.earned - t.shopBuys - t.shopSells - t.unlocks - t.doubles;
        w.trades.push_back(std::move(t));
    } else if (line.rfind("player: ", 0) == 0) {
        // The word "player:" has no '=' and so drops out of the map. Reading stops at the first
        // bad number, which leaves `standing` false with the fields before it already filled.
        const auto words = LineWords(line);
        w.standing = Number(words, "value", w.row.value) && Number(words, "stars", w.row.stars) &&
                     Number(words, "rank", w.row.rank) && Number(words, "unlocked", w.row.unlocked);
    } else if (line.rfind("failed: ", 0) == 0) {
        // The worker's own reason replaces one noted earlier for an unreadable trade line.
        w.failure = line.substr(8);
    }
}

// Starts the player's worker: standard output into a pipe, the log into its folder.
std::string Start(Worker& w, const SimOptions& o, const std::string& worker,
                  const std::string& folder) {
    // Returns an empty string once the worker runs, else the reason; after a failure pid and fd
    // are -1, so there is nothing to reap or close.
    std::error_code ec;
    // Files left by an earlier try at this player must not mix with the new ones.
    // create_directories sets `ec` anew, so the test below sees its result and not that of the
    // removal.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) return "could not make " + folder + ": " + ec.message();
    std::vector<std::string> args = {worker,       "--headless",
                                     "--autoplay", "--sim-lines",
                                     "--trades",   std::to_string(o.trades),
                                     "--seed",     std::to_string(w.seed),
                                     "--data-dir", folder,
                                     "--strategy", w.strategy};
    if (o.videos)
        for (const char* a : {"--ads", "local", "--autoplay-videos"}) args.push_back(a);
    for (const Override& ov : o.overrides) {
        args.push_back("--set");
        args.push_back(ov.key + "=" + ov.value);
    }
    // argv points into the strings of `args`, so `args` must not change between here and the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Close-on-exec keeps this pipe out of workers started later: one holding a copy of the write
    // end would delay the end of file here until it exited too. The dup2 onto descriptor 1 gives
    // the worker a copy without that flag.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    const std::string log = (fs::path(folder) / "worker.log").string();
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns its error number instead of setting errno, hence strerror(error) below.
    // The path is used as given, without a search through PATH.
    const int error =
        ::posix_spawn(&w.pid, worker.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent has given up its write end whether or not the spawn worked; holding it open would
    // keep read from ever reporting the end of the worker's output.
    if (error != 0) {
        ::close(pipeFds[0]);
        w.pid = -1;
        return "could not start " + worker + ": " + std::strerror(error);
    }
    w.fd = pipeFds[0];
    return "";
}

// ": <the last line of the worker's log>" when it has one: an error exit's likely cause.
std::string LastLogLine(const std::string& log) {
    // A log that cannot be opened yields no lines and so an empty result.
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    constexpr size_t kMost = 160;
    // Counted in bytes: a line of 200 becomes its first 160 and "...".
    if (last.size() > kMost) last = last.substr(0, kMost) + "...";
    return last.empty() ? "" : ": " + last;
}

// The player's row once its worker has ended with that wait status; `log` is its log file.
void Finish(Worker& w, int status, int trades, const std::string& log) {
    PlayerRow& p = w.row;
    p.player = w.player;
    p.seed = w.seed;
    p.strategy = w.strategy;
    p.trades = static_cast<int>(w.trades.size());
    // Each comparison adds 0 or 1; an outcome with another name counts in `trades` but in none of
    // the four sums.
    for (const TradeRow& t : w.trades) {
        p.wins += t.outcome == "win";
        p.draws += t.outcome == "draw";
        p.losses += t.outcome == "loss";
        p.cancels += t.outcome == "cancel";
    }
    // The order is the priority of the reasons. A worker that wrote "failed: x" and exited with 1
    // is reported as "x"; one that exited with 0 after 40 of 60 trades gets "stopped after 40 of
    // 60 trades".
    if (WIFSIGNALED(status))
        p.failure = "killed by signal " + std::to_string(WTERMSIG(status));
    else if (!w.failure.empty())
        p.failure = w.failure;
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        p.failure = "exit " + std::to_string(WEXITSTATUS(status)) + LastLogLine(log);
    else if (p.trades < trades)
        p.failure = "stopped after " + std::to_string(p.trades) + " of " + std::to_string(trades) +
                    " trades";
    else if (!w.standing)
        p.failure = "ended without its final standing";
    p.failed = !p.failure.empty();
    if (p.failed && !w.standing && !w.trades.empty()) {
        // The last trade says where the player stood; the toys unlocked are not known.
        p.value = w.trades.back().value;
        p.stars = w.trades.back().balance;
        p.rank = w.trades.back().rank;
    }
}

}  // namespace

// Splits at white space and then at the first '=' of a word, so "a=b=c" gives key "a" with value
// "b=c". Words without '=' are dropped, and a repeated key keeps its last value.
std::map<std::string, std::string> LineWords(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        if (const size_t eq = w.find('='); eq != std::string::npos)
            out[w.substr(0, eq)] = w.substr(eq + 1);
    return out;
}

std::string WorkerFolder(const std::string& out, int player) {
    return (fs::path(out) / "work" / ("player-" + std::to_string(player))).string();
}

// An empty variable counts as unset. If the link cannot be read, its own path serves instead: a
// spawned child still runs this executable when it opens it.
std::string WorkerProgram() {
    if (const char* w = std::getenv("DW_SIM_WORKER"); w && *w) return w;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? "/proc/self/exe" : self.string();
}

const char* ProgramVersion() {
    return DW_SIM_VERSION;
}

std::vector<std::pair<std::string, std::string>> RunSettings(const SimOptions& o) {
    std::string strategies;
    for (Strategy s : o.strategies)
        strategies += (strategies.empty() ? "" : ",") + std::string(StrategyName(s));
    std::time_t when = std::time(nullptr);
    // Used only if the whole text is a number: "86400" gives 1970-01-02, while "86400x" leaves the
    // current time in place.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        long long v = 0;
        const auto [stop, ec] = std::from_chars(epoch, epoch + std::strlen(epoch), v);
        if (ec == std::errc() && *stop == '\0') when = static_cast<std::time_t>(v);
    }
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
    std::vector<std::pair<std::string, std::string>> out = {
        {"version", ProgramVersion()},          {"date", date},
        {"players", std::to_string(o.players)}, {"trades", std::to_string(o.trades)},
        {"seed", std::to_string(o.seed)},       {"strategies", strategies},
        {"videos", o.videos ? "1" : "0"}};
    for (const Override& ov : o.overrides) out.emplace_back(ov.key, ov.value);
    return out;
}

namespace {

// The signal that asked the run to stop, 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

// Little is allowed inside a signal handler, so it just stores the number; the loop in PlayPlayers
// does the stopping.
void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// SIGINT and SIGTERM stop the run while it plays (poll wakes with EINTR); the old handlers
// come back after it.
class StopSignals {
public:
    // The flag is cleared before the handlers go in, so a signal that stopped an earlier run does
    // not stop this one.
    StopSignals() {
        g_stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGINT, &sa, &m_oldInt);
        ::sigaction(SIGTERM, &sa, &m_oldTerm);
    }
    ~StopSignals() {
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    // A copy would put the old handlers back a second time, and too early.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction m_oldInt {
    }, m_oldTerm{};
};

}  // namespace

Played PlayPlayers(const SimOptions& o, const std::string& worker, const std::vector<int>& players,
                   const PlayerDone& onDone) {
    const StopSignals signals;
    // hardware_concurrency may return 0 when the count is unknown; at least one job keeps the loop
    // moving.
    const int jobs =
        o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const double start = Now();
    SimProgress progress(static_cast<int64_t>(players.size()) * o.trades, ::isatty(2) != 0, stderr,
                         start);
    // Both lists are indexed like `players`, not by player number, which may have gaps when only
    // some are played.
    std::vector<Worker> done(players.size());
    std::vector<bool> ended(players.size(), false);
    std::vector<Worker> running;
    size_t next = 0;  // the next of `players` to start
    int64_t tradesDone = 0;
    bool stopping = false;
    // The one way out for a worker, whether it ran or could not be started. It moves `w` away, so
    // the caller must drop its entry afterwards.
    const auto complete = [&](Worker& w, size_t slot, int status) {
        const std::string folder = WorkerFolder(o.out, w.player);
        Finish(w, status, o.trades, (fs::path(folder) / "worker.log").string());
        std::error_code ec;
        // Only failed rows turn into interrupted ones: a worker that had played its trades and
        // given its standing before the signal keeps its result and is handed on.
        if (stopping && w.row.failed) {
            // Stopped by the signal, whatever the worker made of it: played again on resume.
            w.row.failure = kInterrupted;
            fs::remove_all(folder, ec);
        } else if (w.row.failed) {
            // The trades that will not come any more: 15 when 45 of 60 were read.
            progress.Drop(o.trades - static_cast<int64_t>(w.trades.size()));
            std::fprintf(stderr,
                         "%sdealwick sim: player %d (seed %u, %s) failed: %s; its folder "
                         "is kept: %s\n",
                         ::isatty(2) ? "\r\x1b[K" : "", w.player, w.seed, w.strategy.c_str(),
                         w.row.failure.c_str(), folder.c_str());
        } else {
            fs::remove_all(folder, ec);
        }
        if (onDone && w.row.failure != kInterrupted) onDone(w.row, w.trades);
        ended[slot] = true;
        done[slot] = std::move(w);
    };
    std::vector<size_t> slotOf;  // running[i] plays players[slotOf[i]]
    progress.Update(0, start);
    // After a stop nothing new starts, but the loop goes on until the running workers are reaped,
    // so none is left behind as a zombie.
    while ((next < players.size() && !stopping) || !running.empty()) {
        // Done once per run. The pids in `running` have not been reaped yet, so the system cannot
        // have given them to other processes.
        if (g_stopSignal != 0 && !stopping) {
            stopping = true;
            for (const Worker& w : running) ::kill(w.pid, SIGTERM);
        }
        while (!stopping && static_cast<int>(running.size()) < jobs && next < players.size()) {
            Worker w;
            w.player = players[next];
            // Depends on the player's number and not on its place in the list, so a player played
            // again alone gets the same seed and strategy: run seed 1 and player 4 give 5.
            w.seed = o.seed + static_cast<uint32_t>(w.player);
            w.strategy = StrategyName(StrategyForSeed(o.strategies, w.seed));
            const size_t slot = next++;
            // A worker that did not start is completed at once with status 0, which lets Finish
            // take the reason from `failure`. It takes up no job.
            if (const std::string why = Start(w, o, worker, WorkerFolder(o.out, w.player));
                !why.empty()) {
                w.failure = why;
                complete(w, slot, 0);
                continue;
            }
            running.push_back(std::move(w));
            slotOf.push_back(slot);
        }
        std::vector<pollfd> fds;
        for (const Worker& w : running)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (!fds.empty()) {
            // A quiet fifth of a second still redraws the progress and reaps the ended.
            ::poll(fds.data(), fds.size(), 200);
        } else {
            // Every pipe has ended: the workers are exiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // `fds` skips workers whose pipe has ended, so it needs its own index. With three running
        // and the second at fd -1, the third is fds[1]. `running` must not change between filling
        // `fds` and this loop.
        size_t f = 0;
        for (Worker& w : running) {
            if (w.fd < 0) continue;
            const pollfd& p = fds[f++];
            // POLLHUP may come with output still in the pipe; read hands that out first and
            // returns 0 afterwards. If a signal broke off the poll, revents is still 0 and nothing
            // is read.
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[16384];
            // One read per worker and turn, on a pipe that poll reported, so a busy worker does
            // not hold up the others.
            const ssize_t got = ::read(w.fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending.append(buf, static_cast<size_t>(got));
            // A read may end in mid-line: "trade=1 ...\ntra" gives one line and leaves "tra" for
            // the next read to complete.
            size_t startAt = 0;
            for (size_t nl; (nl = w.pending.find('\n', startAt)) != std::string::npos;
                 startAt = nl + 1) {
                const size_t before = w.trades.size();
                ReadLine(w, w.pending.substr(startAt, nl - startAt));
                tradesDone += static_cast<int64_t>(w.trades.size() - before);
            }
            w.pending.erase(0, startAt);
        }
        // Workers whose output has ended are reaped without waiting on any one of them.
        for (size_t i = 0; i < running.size();) {
            Worker& w = running[i];
            int status = 0;
            // Asked only after the end of output, so the rows are complete when Finish counts
            // them. WNOHANG gives 0 while the worker is still exiting.
            const pid_t reaped = w.fd < 0 ? ::waitpid(w.pid, &status, WNOHANG) : 0;
            const bool lost = reaped < 0 && errno != EINTR;
            // Without a wait status there is nothing to decode; 0 makes Finish report the text set
            // here.
            if (lost) {
                w.failure = std::string("lost its worker: ") + std::strerror(errno);
                status = 0;
            }
            // After the erase the next worker sits at index i, so i stays. `slotOf` must shrink in
            // step or results would land in the wrong slot.
            if (reaped == w.pid || lost) {
                complete(w, slotOf[i], status);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                slotOf.erase(slotOf.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        progress.Update(tradesDone, Now());
    }
    progress.Finish(tradesDone, Now());
    std::error_code ec;
    fs::remove(fs::path(o.out) / "work", ec);  // only when no failed player's folder is left
    Played out;
    // A signal that came too late for the loop to act on it counts as none, since the players had
    // ended by themselves.
    out.signal = stopping ? static_cast<int>(g_stopSignal) : 0;
    for (size_t i = 0; i < players.size(); ++i) {
        Worker& w = done[i];
        if (!ended[i]) {
            // Never started: the signal came first.
            w.row.player = players[i];
            w.row.seed = o.seed + static_cast<uint32_t>(players[i]);
            w.row.strategy = StrategyName(StrategyForSeed(o.strategies, w.row.seed));
            w.row.failed = true;
            w.row.failure = kInterrupted;
        }
        for (TradeRow& t : w.trades) out.trades.push_back(std::move(t));
        out.players.push_back(std::move(w.row));
    }
    return out;
}

}  // namespace sim
