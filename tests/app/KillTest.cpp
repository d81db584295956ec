#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "engine/prefs/PrefStore.h"
#include "game/meta/UserData.h"
#include "game/services/ZevSaver.h"
#include "game/trading/CharacterEntitySaveData.h"

namespace fs = std::filesystem;

namespace {

// The exit code of a child that could not become the game.
constexpr int kExecFailed = 121;

// One run of the game in a process of its own, its output kept in files beside its data.
class GameProcess {
public:
    struct Options {
        std::vector<std::string> args;
        fs::path out, err;
        std::optional<rlim_t> fileSizeCap;  // a nearly full disk: no file may grow past this
        std::optional<uid_t> user;          // run as this user (root ignores file modes)
    };

    explicit GameProcess(const Options& o) {
        m_pid = fork();
        if (m_pid != 0) return;
        if (o.fileSizeCap) {
            // A write past the cap then fails as on a full disk instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{*o.fileSizeCap, *o.fileSizeCap};
            setrlimit(RLIMIT_FSIZE, &cap);
        }
        const int out = open(o.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(o.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(120);
        if (o.user && (setgid(*o.user) != 0 || setuid(*o.user) != 0)) _exit(kExecFailed);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(DW_DEALWICK_EXE)};
        for (const std::string& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DW_DEALWICK_EXE, argv.data());
        _exit(kExecFailed);
    }
    ~GameProcess() {
        if (m_pid > 0 && !m_waited) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    void Kill() const { kill(m_pid, SIGKILL); }
    /// The exit code, or -signal when a signal ended it.
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
    bool m_waited = false;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the store holds of the player's progress. The new marks are left out: the next round
// clears them as it starts, and they own no toy.
struct Progress {
    int trade = 1, level = 1;
    int stars = 0;  // stored with the trade that earned them, whatever is still flying
    std::vector<std::pair<int, int>> toys;  // (id, quantity), in the record's order
    std::vector<int> unlocked;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    os << "trade " << p.trade << ", level " << p.level << ", stars " << p.stars << ", toys";
    for (const auto& [id, qty] : p.toys) os << " " << id << "x" << qty;
    return os;
}

// Opens the store of a data directory and decodes the collection; nothing (and a problem) when
// the store does not open cleanly or the record does not decode.
std::optional<Progress> ReadProgress(const fs::path& dir, std::string& problem) {
    const std::string file = (dir / "prefs.sqlite").string();
    const PrefStore store(file);
    if (store.Path() != file || !store.SaveFault().empty()) {
        problem = "the store did not open: " + store.SaveFault();
        return std::nullopt;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
            problem = "a file was moved aside: " + entry.path().string();
            return std::nullopt;
        }
    Progress p;
    p.trade = store.GetInt(UserData::TRADE_COUNTER, 1);
    p.level = store.GetInt(UserData::LAST_LEVEL, 1);
    p.stars = store.GetInt(UserData::TOTAL_STARS, 0);
    const std::string key = ZevSaver::Key(CharacterEntitySaveData::TAG);
    if (!store.HasKey(key)) return p;
    std::string plain;
    if (!ZevSaver::TryDecrypt(store.GetString(key), ZevSaver::PASSWORD(), plain)) {
        problem = "the record does not decipher";
        return std::nullopt;
    }
    const auto json = nlohmann::ordered_json::parse(plain, nullptr, false);
    const auto record = CharacterEntitySaveData::FromJson(json);
    if (!record) {
        problem = "the record does not decode: " + plain;
        return std::nullopt;
    }
    for (const auto& o : record->_objs) p.toys.emplace_back(o.id, o.qty);
    p.unlocked = record->_unlockedList;
    return p;
}

int EnvInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

class AppStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("dw_app_store_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path Dir(const std::string& name) const { return m_root / name; }
    // Autoplay on a data directory; stdout and stderr go to files in the root.
    GameProcess::Options Autoplay(const fs::path& dir, int trades) const {
        GameProcess::Options o;
        o.args = {"--headless", "--autoplay",           "--seed",     std::to_string(kSeed),
                  "--trades",   std::to_string(trades), "--data-dir", dir.string()};
        o.out = m_root / (dir.filename().string() + ".out");
        o.err = m_root / (dir.filename().string() + ".err");
        return o;
    }
    // The summary's value of a finished run's output.
    static int SummaryValue(const std::string& out) {
        static const std::regex summary(R"(^summary: .* value=(-?\d+)$)");
        for (const std::string& line : SplitLines(out)) {
            std::smatch m;
            if (std::regex_match(line, m, summary)) return std::stoi(m[1]);
        }
        return -1;
    }

    static constexpr int kSeed = 2;
    fs::path m_root;
};

TEST_F(AppStore, AutoplayKilledAtRandomInstantsLeavesAWholeTradeStored) {
    // 25 kills by default; DW_KILLS sets another count, DW_KILL_SEED other instants.
    const int kills = EnvInt("DW_KILLS", 25);
    std::mt19937 rng(static_cast<unsigned>(EnvInt("DW_KILL_SEED", 20261225)));
    constexpr int kTrades = 3;

    // The states a run may stop between: the store after k whole trades of the same seed.
    std::vector<Progress> after;
    double runSeconds = 0.0;
    for (int k = 0; k <= kTrades; ++k) {
        const fs::path dir = Dir("replay" + std::to_string(k));
        const auto start = std::chrono::steady_clock::now();
        GameProcess run(Autoplay(dir, k));
        ASSERT_EQ(run.Wait(), 0) << ReadText(Autoplay(dir, k).err);
        runSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string problem;
        const std::optional<Progress> p = ReadProgress(dir, problem);
        ASSERT_TRUE(p) << problem;
        ASSERT_EQ(p->trade, k + 1);
        after.push_back(*p);
    }

    // Instants over the whole run of kTrades trades, start-up included.
    std::uniform_real_distribution<double> instant(0.0, runSeconds * 1.1);
    std::map<std::string, int> stoppedAt;
    // A few runs at a time, each killed at its own instant.
    constexpr int kAtOnce = 4;
    for (int first = 0; first < kills; first += kAtOnce) {
        const int count = std::min(kAtOnce, kills - first);
        std::vector<double> at;
        for (int i = 0; i < count; ++i) at.push_back(instant(rng));
        std::vector<std::unique_ptr<GameProcess>> runs;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            runs.push_back(std::make_unique<GameProcess>(
                Autoplay(Dir("kill" + std::to_string(first + i)), kTrades)));
            ASSERT_TRUE(runs.back()->Started());
        }
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
        std::sort(order.begin(), order.end(), [&at](int a, int b) { return at[a] < at[b]; });
        for (int i : order) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(at[i]));
            runs[static_cast<size_t>(i)]->Kill();
        }
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "kill " << first + i << " after " << at[i] << " s");
            const int code = runs[static_cast<size_t>(i)]->Wait();
            ASSERT_TRUE(code == -SIGKILL || code == 0) << "exit " << code;
            const fs::path dir = Dir("kill" + std::to_string(first + i));
            std::string problem;
            const std::optional<Progress> p = fs::exists(dir / "prefs.sqlite")
                                                  ? ReadProgress(dir, problem)
                                                  : std::optional<Progress>(Progress{});
            ASSERT_TRUE(p) << problem;
            // A store from before the starting toys were given holds no toys at trade 1.
            if (p->toys.empty() && p->trade == 1 && p->level == 1) {
                ++stoppedAt["before the starting toys"];
            } else {
                ASSERT_GE(p->trade, 1);
                ASSERT_LE(p->trade, kTrades + 1);
                EXPECT_EQ(*p, after[static_cast<size_t>(p->trade - 1)]);
                ++stoppedAt["after trade " + std::to_string(p->trade - 1)];
            }
            fs::remove_all(dir);
        }
    }
    std::string spread;
    for (const auto& [where, n] : stoppedAt) spread += " " + where + ": " + std::to_string(n) + ";";
    std::printf("%d kills over %.1f s runs;%s\n", kills, runSeconds, spread.c_str());
}

TEST_F(AppStore, AStoreThatCannotSaveIsSaidOnceAndTheRunTellsWhatIsStored) {
    const struct {
        const char* name;
        const char* reason;  // in the one line that says it
        bool needsFileModes;
    } cases[] = {
        {"a full disk", "progress cannot be saved: ", false},
        {"a read-only store file", "is read-only", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = Dir(std::string("faulty-") + (c.needsFileModes ? "ro" : "full"));
        {
            GameProcess first(Autoplay(dir, 1));
            ASSERT_EQ(first.Wait(), 0);
        }
        const fs::path store = dir / "prefs.sqlite";
        GameProcess::Options o = Autoplay(dir, 5);
        if (c.needsFileModes) {
            // File modes do not bind root: the run then goes as nobody, owning the directory
            // and everything in it but allowed only to read the store.
            if (geteuid() == 0) {
                constexpr uid_t kNobody = 65534;
                o.user = kNobody;
                for (const fs::path& p : {dir, store, dir / "analytics.jsonl"})
                    ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0) << p;
            }
            fs::permissions(store, fs::perms::owner_read, fs::perm_options::replace);
        } else {
            o.fileSizeCap = fs::file_size(store) + 20000;  // room for a few commits
        }
        GameProcess faulty(o);
        const int code = faulty.Wait();
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        if (o.user && code == kExecFailed) {
            std::printf("note: skipped '%s': nobody may not run %s\n", c.name, DW_DEALWICK_EXE);
            continue;
        }
        EXPECT_EQ(code, 3);
        const std::string out = ReadText(o.out), err = ReadText(o.err);
        int said = 0;
        for (const std::string& line : SplitLines(err))
            said += line.find("cannot be saved") != std::string::npos;
        EXPECT_EQ(said, 1) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The run stops at the end of the trade it could not keep.
        int tradeLines = 0;
        for (const std::string& line : SplitLines(out)) tradeLines += line.rfind("trade=", 0) == 0;
        EXPECT_LT(tradeLines, 5) << out;

        // The summary tells what the next run starts from.
        const GameProcess::Options next = Autoplay(dir, 0);
        GameProcess check(next);
        ASSERT_EQ(check.Wait(), 0);
        EXPECT_EQ(SummaryValue(out), SummaryValue(ReadText(next.out)));
        EXPECT_NE(SummaryValue(out), -1) << out;
        for (const std::string& line : SplitLines(ReadText(dir / "analytics.jsonl")))
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
}

TEST_F(AppStore, ASecondCopyOnTheSameDataFolderIsToldOnceAndExitsOne) {
    const fs::path dir = Dir("shared");
    GameProcess::Options firstRun = Autoplay(dir, 1000);
    GameProcess first(firstRun);
    ASSERT_TRUE(first.Started());
    // The first copy holds the folder once its store is open.
    for (int i = 0; i < 500 && !fs::exists(dir / "prefs.sqlite.lock"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    GameProcess::Options o = Autoplay(dir, 3);
    o.out = m_root / "second.out";
    o.err = m_root / "second.err";
    GameProcess second(o);
    EXPECT_EQ(second.Wait(), 1);
    const std::string err = ReadText(o.err);
    int said = 0;
    for (const std::string& line : SplitLines(err))
        said += line.find("another copy of the game is running") != std::string::npos;
    EXPECT_EQ(said, 1) << err;
    first.Kill();
    first.Wait();
    std::string problem;
    EXPECT_TRUE(ReadProgress(dir, problem)) << problem;
}

}  // namespace
