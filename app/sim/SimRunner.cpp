/*
 * Plays every player as a child process and gathers what each one prints into a Run. One thread
 * does it all in a single loop: start workers while slots are free, poll their pipes, split the
 * bytes into lines, and reap the workers whose output has ended. A Worker carries one player
 * through these stages, from Start through ReadLine to Finish, and then moves into a slot indexed
 * by player number. A pipe must reach its end before its process is reaped, so trade lines still
 * waiting in it are read first.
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
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "app/sim/SimProgress.h"

// POSIX leaves this declaration to the program; it hands the workers this process's own
// environment.
extern char** environ;

namespace sim {

namespace {

namespace fs = std::filesystem;

// The steady clock doesn't jump when the wall clock is set, but its readings mean something only
// as differences.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Succeeds only if the whole word is a number that fits T: "12" passes, while "12x", an empty
// value, a missing key or an overflow fail. Callers must go by the result, since "12x" still
// writes 12 to out.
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
    PlayerRow row;
    bool standing = false;  // its final player line arrived
    std::string failure;    // what the worker said went wrong
};

// Trade lines add a row, the player line fills the final standing, a failed line sets the reason,
// and other output is ignored.
void ReadLine(Worker& w, const std::string& line) {
    if (line.rfind("trade=", 0) == 0) {
        const auto words = LineWords(line);
        TradeRow t;
        t.player = w.player;
        t.seed = w.seed;
        t.strategy = w.strategy;
        // Read as an int because from_chars has no overload for bool.
        int vip = 0;
        const bool ok = Number(words, "trade", t.trade) && Number(words, "gave", t.gave) &&
                        Number(words, "got", t.got) && Number(words, "earned", t.earned) &&
                        Number(words, "stars", t.stars) && Number(words, "level", t.level) &&
                        Number(words, "vip", vip) && Number(words, "rank", t.rank) &&
                        Number(words, "balance", t.balance) && Number(words, "value", t.value) &&
                        words.count("outcome");
        // One missing or malformed field rejects the whole row, so a half-filled trade never
        // reaches the results. The reason is noted only if none is there yet, whereas a "failed: "
        // line replaces whatever was noted.
        if (!ok) {
            if (w.failure.empty()) w.failure = "a trade line it could not read";
            return;
        }
        t.outcome = words.at("outcome");
        t.vip = vip != 0;
        w.trades.push_back(std::move(t));
    } else if (line.rfind("player: ", 0) == 0) {
        const auto words = LineWords(line);
        w.standing = Number(words, "value", w.row.value) && Number(words, "stars", w.row.stars) &&
                     Number(words, "rank", w.row.rank) && Number(words, "unlocked", w.row.unlocked);
    } else if (line.rfind("failed: ", 0) == 0) {
        w.failure = line.substr(8);
    }
}

// Starts the player's worker: standard output into a pipe, the log into its folder.
std::string Start(Worker& w, const SimOptions& o, const std::string& worker,
                  const std::string& folder) {
    // The folder is emptied first so that the player starts without data left by an earlier run.
    // Only the second call's error counts, since it resets ec.
    std::error_code ec;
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
    // These pointers reach into the strings of args, so args must be complete before this point
    // and stay untouched until the spawn. The list has to end in a null pointer.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    // Close-on-exec keeps the read ends held here from leaking into workers started later. The
    // copy that dup2 makes on descriptor 1 doesn't carry the flag, so the worker keeps its output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    const std::string log = (fs::path(folder) / "worker.log").string();
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The error number is the return value, not errno. There is no PATH search, so worker has to
    // be a path.
    const int error =
        ::posix_spawn(&w.pid, worker.c_str(), &actions, nullptr, argv.data(), environ);
    // After the spawn the parent gives up its write end; as long as it held that open, read would
    // never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        w.pid = -1;
        return "could not start " + worker + ": " + std::strerror(error);
    }
    w.fd = pipeFds[0];
    return "";
}

// The player's row once its worker has ended with that wait status.
void Finish(Worker& w, int status, int trades) {
    PlayerRow& p = w.row;
    p.player = w.player;
    p.seed = w.seed;
    p.strategy = w.strategy;
    p.trades = static_cast<int>(w.trades.size());
    for (const TradeRow& t : w.trades) {
        p.wins += t.outcome == "win";
        p.draws += t.outcome == "draw";
        p.losses += t.outcome == "loss";
        p.cancels += t.outcome == "cancel";
    }
    if (WIFSIGNALED(status))
        p.failure = "killed by signal " + std::to_string(WTERMSIG(status));
    else if (!w.failure.empty())
        p.failure = w.failure;
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        p.failure = "exit " + std::to_string(WEXITSTATUS(status));
    else if (p.trades < trades)
        p.failure = "stopped after " + std::to_string(p.trades) + " of " + std::to_string(trades) +
                    " trades";
    else if (!w.standing)
        p.failure = "ended without its final standing";
    p.failed = !p.failure.empty();
    if (p.failed && !w.standing && !w.trades.empty()) {
        // The last trade says where the player stood; the toys unlocked are not known.
        p.value = w.trades.back().value;
        // The player's stars come from the trade's balance, not from its field called stars.
        p.stars = w.trades.back().balance;
        p.rank = w.trades.back().rank;
    }
}

}  // namespace

// Splits at white space, then at the first '=' of each word, so "a=b=c" gives key a with value
// "b=c". Words without '=' such as "player:" are skipped, and a repeated key keeps its last value.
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

std::string WorkerProgram() {
    // An empty variable counts as unset.
    if (const char* w = std::getenv("DW_SIM_WORKER"); w && *w) return w;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? "/proc/self/exe" : self.string();
}

// Strategies are joined without spaces, as in "greedy,fair"; overrides follow in the order given.
std::vector<std::pair<std::string, std::string>> RunSettings(const SimOptions& o) {
    std::string strategies;
    for (Strategy s : o.strategies)
        strategies += (strategies.empty() ? "" : ",") + std::string(StrategyName(s));
    std::vector<std::pair<std::string, std::string>> out = {{"players", std::to_string(o.players)},
                                                            {"trades", std::to_string(o.trades)},
                                                            {"seed", std::to_string(o.seed)},
                                                            {"strategies", strategies},
                                                            {"videos", o.videos ? "1" : "0"}};
    for (const Override& ov : o.overrides) out.emplace_back(ov.key, ov.value);
    return out;
}

Run PlayRun(const SimOptions& o, const std::string& worker) {
    // hardware_concurrency may return 0 when it can't tell, hence the floor of one job.
    const int jobs =
        o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const double start = Now();
    // Widened before the multiplication, so a large run can't overflow int.
    SimProgress progress(static_cast<int64_t>(o.players) * o.trades, ::isatty(2) != 0, stderr,
                         start);
    std::vector<Worker> done(static_cast<size_t>(o.players));
    std::vector<Worker> running;
    int next = 0;
    int64_t tradesDone = 0;
    // Closes a player's account, whether the worker ended, got lost or never started. Storing by
    // player number keeps the results in player order whatever order the workers end in. The
    // worker is moved from, so callers must not use it afterwards.
    const auto complete = [&](Worker& w, int status) {
        Finish(w, status, o.trades);
        const std::string folder = WorkerFolder(o.out, w.player);
        std::error_code ec;
        if (w.row.failed) {
            // The trades that will not come any more: 100 asked and 40 done passes 60.
            progress.Drop(o.trades - static_cast<int64_t>(w.trades.size()));
            // On a terminal the escape sequence first wipes the current line, so the message
            // doesn't run into the progress display.
            std::fprintf(stderr,
                         "%sdealwick sim: player %d (seed %u, %s) failed: %s; its folder "
                         "is kept: %s\n",
                         ::isatty(2) ? "\r\x1b[K" : "", w.player, w.seed, w.strategy.c_str(),
                         w.row.failure.c_str(), folder.c_str());
        } else {
            fs::remove_all(folder, ec);
        }
        done[static_cast<size_t>(w.player)] = std::move(w);
    };
    progress.Update(0, start);
    while (next < o.players || !running.empty()) {
        while (static_cast<int>(running.size()) < jobs && next < o.players) {
            Worker w;
            w.player = next++;
            // Consecutive seeds: a run with seed 100 gives player 3 the seed 103.
            w.seed = o.seed + static_cast<uint32_t>(w.player);
            w.strategy = StrategyName(StrategyForSeed(o.strategies, w.seed));
            if (const std::string why = Start(w, o, worker, WorkerFolder(o.out, w.player));
                !why.empty()) {
                // A worker that couldn't start takes no slot; status 0 reads as a normal exit, so
                // Finish reports this reason.
                w.failure = why;
                complete(w, 0);
                continue;
            }
            running.push_back(std::move(w));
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
        // The entries of fds were made in the order of running, skipping closed pipes. Skipping
        // the same ones here keeps f in step, so running must not change in between.
        size_t f = 0;
        for (Worker& w : running) {
            if (w.fd < 0) continue;
            const pollfd& p = fds[f++];
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[16384];
            // One read per worker and round, so a talkative worker can't hold up the others.
            const ssize_t got = ::read(w.fd, buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(w.fd);
                // Zero bytes means the output ended; a read error is treated alike. The -1 is what
                // lets the loop below reap this worker.
                w.fd = -1;
                continue;
            }
            w.pending.append(buf, static_cast<size_t>(got));
            // Only whole lines are parsed. A read that stops in the middle of a line leaves the
            // rest in pending, where the next read completes it.
            size_t startAt = 0;
            for (size_t nl; (nl = w.pending.find('\n', startAt)) != std::string::npos;
                 startAt = nl + 1) {
                // Counted by difference, because ReadLine may turn a trade line down.
                const size_t before = w.trades.size();
                ReadLine(w, w.pending.substr(startAt, nl - startAt));
                tradesDone += static_cast<int64_t>(w.trades.size() - before);
            }
            w.pending.erase(0, startAt);
        }
        // Workers whose output has ended are reaped without waiting on any one of them.
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // Gives 0 while the process is still exiting, and the next round asks again.
            const pid_t reaped = it->fd < 0 ? ::waitpid(it->pid, &status, WNOHANG) : 0;
            const bool lost = reaped < 0 && errno != EINTR;
            // The process can't be waited for, so there is no real status; zero makes Finish use
            // the reason set here.
            if (lost) {
                it->failure = std::string("lost its worker: ") + std::strerror(errno);
                status = 0;
            }
            if (reaped == it->pid || lost) {
                complete(*it, status);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        progress.Update(tradesDone, Now());
    }
    progress.Finish(tradesDone, Now());
    std::error_code ec;
    fs::remove(fs::path(o.out) / "work", ec);  // only when no failed player's folder is left
    Run run;
    run.settings = RunSettings(o);
    for (Worker& w : done) {
        for (TradeRow& t : w.trades) run.trades.push_back(std::move(t));
        run.players.push_back(std::move(w.row));
    }
    return run;
}

}  // namespace sim
