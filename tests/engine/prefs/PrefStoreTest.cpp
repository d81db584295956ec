/*
 * Runs PrefStore against real database files and checks values, commits and log lines. The fixture
 * gives a test its own folder and an empty captured log, so file contents and log text can both be
 * checked exactly. What has really reached the disk is seen from outside the writing store: by a
 * store reopened after the first is destroyed, by a read-only store open beside it, or after a
 * forked process was killed. Tests that loop over cases clear the log where they count or exclude
 * lines, because capture accumulates within a test.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch and not as an exception.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes when the function returns, so the bytes are in the file before a store opens
// it. Earlier content is dropped, even if it was longer.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes in each run, so a failing case can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Files in the folder whose names start with the prefix, sorted.
std::vector<std::string> NamesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory order is unspecified; sorting lets two listings be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own folder under the system temp folder, removed afterwards, and a
// captured log.
class PrefsStore : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the counter keeps tests
    // within one process apart. The folder is removed first because a crashed run with the same id
    // may have left one.
    void SetUp() override {
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("dw-prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Debug::Get().SetCapture(true);
        Debug::Get().ClearCaptured();
    }

    void TearDown() override {
        Debug::Get().SetCapture(false);
        Debug::Get().ClearCaptured();
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Only builds the path; no file is created until a store or WriteBytes does so.
    std::string File(const std::string& name = "prefs.sqlite") const {
        return (m_dir / name).string();
    }

    fs::path m_dir;
};

// The inner block destroys the writing store before the second one opens, so the reads are
// answered from the file. The defaults given to the getters (99, "?", 1.0f, -1) differ from the
// values stored under those keys, so a lost key cannot pass for a found one.
TEST_F(PrefsStore, ValuesSurviveReopenAndKeysCannotChangeTheSql) {
    const struct {
        const char* key;
        int value;
    } ints[] = {{"ZERO", 0},
                {"MINUS_ONE", -1},
                {"INT_MIN", INT_MIN},
                {"INT_MAX", INT_MAX},
                {"TRADE_COUNTER", 42}};
    // Values that a lossy round trip would change: 0.1f has no exact binary form, the smallest
    // denormal turns to zero if flushed, and FLT_MAX overflows to infinity if rounded up.
    const struct {
        const char* key;
        float value;
    } floats[] = {{"MINUS_HALF", -0.5f},
                  {"PI", 3.14159274f},
                  {"TENTH", 0.1f},
                  {"NEGATIVE_FRACTION", -123456.789f},
                  {"FLT_MAX", FLT_MAX},
                  {"LOWEST", std::numeric_limits<float>::lowest()},
                  {"DENORMAL", std::numeric_limits<float>::denorm_min()},
                  {"INFINITY", std::numeric_limits<float>::infinity()}};
    // The embedded NUL needs the constructor with a length; from a plain literal the string would
    // end after "a" and the case would test nothing.
    const struct {
        const char* key;
        std::string value;
    } strings[] = {{"EMPTY", ""},
                   {"UNICODE", "Grüße — 漢字 🎲"},
                   {"QUOTES", "it's \"quoted\" '' \\"},
                   {"SQL_VALUE", "'); DELETE FROM prefs; --"},
                   {"EMBEDDED_NUL", std::string("a\0b", 3)},
                   {"LONG", std::string(100000, 'z')},
                   {"schlüssel_ключ", "unicode key"}};
    // Pasted into the text of a statement, this key would close the literal and drop the table;
    // the reads after reopening would then find nothing.
    const std::string hostileKey = "x'); DROP TABLE prefs;--";

    {
        PrefStore store(File());
        for (const auto& c : ints) store.SetInt(c.key, c.value);
        for (const auto& c : floats) store.SetFloat(c.key, c.value);
        for (const auto& c : strings) store.SetString(c.key, c.value);
        store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
        store.SetInt(hostileKey, 7);
    }

    PrefStore store(File());
    EXPECT_EQ(store.Path(), File());
    for (const auto& c : ints) EXPECT_EQ(store.GetInt(c.key, 99), c.value) << c.key;
    // Bit for bit: a float must come back exactly, not merely close.
    for (const auto& c : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(c.key, 99.0f)),
                  std::bit_cast<uint32_t>(c.value))
            << c.key;
    for (const auto& c : strings) EXPECT_EQ(store.GetString(c.key, "?"), c.value) << c.key;
    // NaN is unequal even to itself, so only its being a NaN is checked, not its bits.
    EXPECT_TRUE(std::isnan(store.GetFloat("NAN", 1.0f)));
    EXPECT_EQ(store.GetInt(hostileKey, -1), 7);
    // "x" is what would remain of the hostile key if it were cut at its quote.
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(Debug::Get().Contains("PrefStore"));
}

// A key holds one value of one kind. After SetString on a key that held 5, GetInt must answer its
// default, not the old 5 and not a conversion of the text.
TEST_F(PrefsStore, WritingAnotherKindReplacesTheValue) {
    PrefStore store;
    const std::string key = "K";
    // What each getter answers for the key: the value of its own kind, else its default.
    auto expect = [&](std::optional<int> i, std::optional<float> f,
                      const std::optional<std::string>& s) {
        EXPECT_EQ(store.GetInt(key, -7), i.value_or(-7));
        EXPECT_EQ(store.GetFloat(key, 2.5f), f.value_or(2.5f));
        EXPECT_EQ(store.GetString(key, "none"), s.value_or("none"));
        // An optional tests true when it holds something, whatever the value, so a stored 0.0f or
        // "" still demands that HasKey is true.
        EXPECT_EQ(store.HasKey(key), i || f || s);
    };

    expect({}, {}, {});
    store.SetInt(key, 5);
    expect(5, {}, {});
    store.SetString(key, "five");
    expect({}, {}, "five");
    store.SetFloat(key, 5.5f);
    expect({}, 5.5f, {});
    store.SetInt(key, 6);
    expect(6, {}, {});
    // Zero and the empty text are stored values and must not be mistaken for an absent key.
    store.SetFloat(key, 0.0f);
    expect({}, 0.0f, {});
    store.SetString(key, "");
    expect({}, {}, "");
}

TEST_F(PrefsStore, DeletedKeysStayDeletedAcrossReopen) {
    {
        PrefStore store(File());
        store.SetInt("A", 1);
        store.SetFloat("B", 2.0f);
        store.SetString("C", "three");
        store.DeleteKey("B");
        // Deleting an absent key must change nothing and log nothing; the log check at the end of
        // the test covers this line too.
        store.DeleteKey("NEVER_WRITTEN");
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_EQ(store.GetFloat("B", -1.0f), -1.0f);
        EXPECT_TRUE(store.HasKey("A"));
        EXPECT_TRUE(store.HasKey("C"));
    }
    {
        PrefStore store(File());
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_EQ(store.GetString("C"), "three");
        // Must work twice over: at once for this store, and for the one opened next on the same
        // file.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_FALSE(store.HasKey("C"));
    }
    PrefStore store(File());
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("C"));
    // An emptied store must still take writes.
    store.SetInt("A", 4);
    store.Save();
    EXPECT_EQ(store.GetInt("A"), 4);
    EXPECT_FALSE(Debug::Get().Contains("PrefStore"));
}

// A group is abandoned by letting its Transaction go out of scope without Commit; its destructor
// then takes back what was written since it began.
TEST_F(PrefsStore, TransactionLandsWholeOnCommitAndNotAtAllWhenAbandoned) {
    PrefStore store(File());
    // A reader sees only what is committed, as the next run of the game would.
    PrefStore other(File(), PrefStore::Access::ReadOnly);
    store.SetInt("A", 1);
    store.SetString("S", "kept");
    EXPECT_EQ(other.GetInt("A"), 1);

    {
        PrefStore::Transaction t(store);
        store.SetInt("A", 2);
        store.SetFloat("F", 0.25f);
        // The writing store sees its own uncommitted 2 while the reader still sees the committed
        // 1.
        EXPECT_EQ(store.GetInt("A"), 2);
        EXPECT_EQ(other.GetInt("A"), 1);
        EXPECT_FALSE(other.HasKey("F"));
        t.Commit();
        EXPECT_EQ(other.GetInt("A"), 2);
        EXPECT_EQ(other.GetFloat("F"), 0.25f);
        t.Commit();  // a second Commit changes nothing
    }

    {
        // Never committed, so the deletions must be undone as well as the writes: S and F come
        // back and NEW disappears.
        PrefStore::Transaction t(store);
        store.SetInt("A", 3);
        store.DeleteKey("S");
        store.SetString("NEW", "gone");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("F"));
    }
    // Both views are checked, since the rollback has to restore what the writing store answers as
    // well as what the file holds.
    for (PrefStore* s : {&store, &other}) {
        EXPECT_EQ(s->GetInt("A"), 2);
        EXPECT_EQ(s->GetString("S"), "kept");
        EXPECT_EQ(s->GetFloat("F"), 0.25f);
        EXPECT_FALSE(s->HasKey("NEW"));
    }

    // Outside a transaction every write commits at once again.
    store.SetInt("A", 5);
    EXPECT_EQ(other.GetInt("A"), 5);
    EXPECT_FALSE(Debug::Get().Contains("PrefStore"));
}

// A nested group's writes are kept only if both it and the outer group commit. An inner Commit
// merely agrees; the outer one decides when anything becomes visible.
TEST_F(PrefsStore, NestedTransactionsJoinTheOuterOne) {
    const struct {
        bool innerCommits;
        bool outerCommits;
        bool stored;
    } cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},  // an abandoned inner group takes the outer one with it
        {false, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "inner commits " << c.innerCommits << ", outer commits " << c.outerCommits);
        Debug::Get().ClearCaptured();
        // A file for each case, so that a B or C stored by one case cannot satisfy the next.
        const std::string file = File("nested-" + std::to_string(n++) + ".sqlite");
        PrefStore store(file);
        PrefStore other(file, PrefStore::Access::ReadOnly);
        store.SetInt("A", 1);
        {
            PrefStore::Transaction outer(store);
            store.SetInt("A", 2);
            {
                PrefStore::Transaction inner(store);
                store.SetInt("B", 2);
                if (c.innerCommits) inner.Commit();
            }
            // Nothing is out before the outer group ends, whatever the inner one did.
            EXPECT_EQ(other.GetInt("A"), 1);
            EXPECT_FALSE(other.HasKey("B"));
            // Written after the inner group has ended, yet still bound to its outcome: with the
            // inner abandoned and the outer committed, C is dropped along with A and B.
            store.SetInt("C", 2);
            if (c.outerCommits) outer.Commit();
        }
        for (PrefStore* s : {&store, &other}) {
            EXPECT_EQ(s->GetInt("A"), c.stored ? 2 : 1);
            EXPECT_EQ(s->HasKey("B"), c.stored);
            EXPECT_EQ(s->HasKey("C"), c.stored);
        }
        // The warning is due only when the outer group asks to keep something and is refused:
        // inner false with outer true. With both false nothing was asked for, so silence is right.
        EXPECT_EQ(Debug::Get().Contains("nested transaction was abandoned"),
                  !c.innerCommits && c.outerCommits);

        // The next group starts clean: an earlier abandoned inner group does not spoil it.
        {
            PrefStore::Transaction next(store);
            store.SetInt("AFTER", 1);
            next.Commit();
        }
        EXPECT_EQ(other.GetInt("AFTER"), 1);
    }
}

// Turns a store file into one whose pages after the first are garbage, header intact.
std::string DamagedDatabase(const std::string& file) {
    {
        // 300 values of 200 characters make about 60,000 bytes, so the data spreads over many
        // pages beyond the first. One transaction spares 300 separate commits.
        PrefStore store(file);
        PrefStore::Transaction t(store);
        for (int i = 0; i < 300; ++i)
            store.SetString("KEY_" + std::to_string(i), std::string(200, 'a' + i % 26));
        t.Commit();
    }
    // Read after the block above has destroyed the store, so these are the bytes of a closed
    // database.
    std::string bytes = ReadBytes(file);
    // The first 4096 bytes stay, so the file still begins like a valid database and the damage
    // lies further in. The subtraction below is unsigned and relies on the file being larger than
    // this, which the 300 values ensure.
    const size_t pageSize = 4096;
    const std::string junk = RandomBytes(bytes.size() - pageSize, 7);
    bytes.replace(pageSize, junk.size(), junk);
    return bytes;
}

// A file that is no usable database must be kept byte for byte under a new name while play starts
// from an empty store under the old name.
TEST_F(PrefsStore, InvalidFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> content;
        bool withLog;
    } cases[] = {
        {"random bytes", [](const std::string&) { return RandomBytes(8192, 1234); }, true},
        {"text", [](const std::string&) { return std::string("not preferences\n"); }, false},
        {"damaged pages", DamagedDatabase, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::Get().ClearCaptured();
        const std::string name = "case-" + std::to_string(n++) + ".sqlite";
        const std::string file = File(name);
        // For the damaged case this call itself creates a database at the path; the write that
        // follows replaces it with the spoilt bytes.
        const std::string bytes = c.content(file);
        WriteBytes(file, bytes);
        const std::string wal = "leftover log of the broken file";
        // The log belongs to the broken file and has to move with it; left behind, it would sit
        // beside the fresh database under the name that one uses.
        if (c.withLog) WriteBytes(file + "-wal", wal);

        {
            PrefStore store(file);
            EXPECT_EQ(store.Path(), file);
            // KEY_1 was in the damaged database, so this also shows that nothing of it is carried
            // over.
            EXPECT_FALSE(store.HasKey("KEY_1"));
            store.SetInt("FRESH", 1);
        }

        std::vector<std::string> aside;
        // The listing also returns the moved log. The pattern must match the whole name, so a name
        // ending in eight digits, a dash and six digits counts, and the same name followed by
        // "-wal" does not.
        for (const std::string& f : NamesStartingWith(m_dir, name + ".corrupt-"))
            if (std::regex_match(f, std::regex(R"(.*\.corrupt-\d{8}-\d{6})"))) aside.push_back(f);
        // Must stop the test when it fails, because aside[0] is used below.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(m_dir / aside[0]), bytes);
        if (c.withLog) {
            EXPECT_EQ(ReadBytes(m_dir / (aside[0] + "-wal")), wal);
        }
        EXPECT_TRUE(Debug::Get().Contains(file + " is not a valid preference database"));
        EXPECT_TRUE(Debug::Get().Contains("moved it to " + (m_dir / aside[0]).string()));

        // The fresh file is a sound store: it reopens without another move.
        const std::vector<std::string> before = NamesStartingWith(m_dir, name + ".corrupt-");
        Debug::Get().ClearCaptured();
        PrefStore store(file);
        EXPECT_EQ(store.GetInt("FRESH"), 1);
        EXPECT_EQ(NamesStartingWith(m_dir, name + ".corrupt-"), before);
        EXPECT_FALSE(Debug::Get().Contains("PrefStore"));
    }
}

// The name for a moved file carries a time in whole seconds, so it can already be taken. The store
// must then find another name instead of replacing the earlier copy.
TEST_F(PrefsStore, MovingAsideNeverOverwritesAnEarlierCopy) {
    const std::string file = File();
    const std::string garbage = RandomBytes(4096, 99);
    WriteBytes(file, garbage);
    // Earlier copies under every name the next seconds could give.
    std::vector<std::pair<std::string, std::string>> decoys;
    const std::time_t now = std::time(nullptr);
    // Covers this second and the two after it, so the store still meets a taken name if the clock
    // ticks before it opens.
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        decoys.emplace_back(file + ".corrupt-" + stamp, "earlier copy " + std::to_string(s));
        WriteBytes(decoys.back().first, decoys.back().second);
    }

    PrefStore store(file);
    store.SetInt("A", 1);
    EXPECT_EQ(store.GetInt("A"), 1);

    for (const auto& [path, content] : decoys) EXPECT_EQ(ReadBytes(path), content) << path;
    // The moved file is looked for by content, because its name after a clash is left open.
    // Exactly one match means the bytes were neither lost nor copied twice.
    int holdingGarbage = 0;
    for (const std::string& f : NamesStartingWith(m_dir, "prefs.sqlite.corrupt-"))
        holdingGarbage += ReadBytes(m_dir / f) == garbage;
    EXPECT_EQ(holdingGarbage, 1);
}

// When no file can be used, the store reports an empty path, still answers what was set, and logs
// both the cause and the fallback.
TEST_F(PrefsStore, UnusablePathKeepsPreferencesInMemoryAndTouchesNothing) {
    // A regular file where a folder is needed, and a folder where the file should be.
    WriteBytes(m_dir / "blocker", "someone's file");
    fs::create_directories(m_dir / "a-folder" / "inside");
    const struct {
        std::string path;
        const char* logged;
    } cases[] = {
        {(m_dir / "blocker" / "prefs.sqlite").string(), "cannot create the folder"},
        {(m_dir / "a-folder").string(), "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Debug::Get().ClearCaptured();
        PrefStore store(c.path);
        EXPECT_EQ(store.Path(), "");
        store.SetInt("A", 3);
        EXPECT_EQ(store.GetInt("A"), 3);
        EXPECT_TRUE(Debug::Get().Contains(c.logged));
        EXPECT_TRUE(Debug::Get().Contains("kept in memory"));
    }
    // Neither obstacle may be treated as a broken database: the regular file keeps its text, and
    // the folder is not renamed to a ".corrupt" copy.
    EXPECT_EQ(ReadBytes(m_dir / "blocker"), "someone's file");
    EXPECT_TRUE(fs::is_directory(m_dir / "a-folder" / "inside"));
    EXPECT_TRUE(NamesStartingWith(m_dir, "a-folder.corrupt").empty());
}

// The same key gets 1 in one store and 2 in the other; sharing anything would make one of the
// reads wrong.
TEST_F(PrefsStore, InMemoryStoresAreSeparateAndLeaveNoFile) {
    PrefStore blank("");
    PrefStore named(":memory:");
    blank.SetInt("A", 1);
    named.SetInt("A", 2);
    EXPECT_EQ(blank.GetInt("A"), 1);
    EXPECT_EQ(named.GetInt("A"), 2);
    EXPECT_EQ(blank.Path(), "");
    EXPECT_EQ(named.Path(), "");
    // The special name must not be taken for a relative path, which would leave a file in the
    // working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

// Log lines of a level captured so far.
std::vector<std::string> LinesOf(LogLevel level) {
    // Lines keep the order in which they were captured, so element 0 is the earliest of its level.
    std::vector<std::string> out;
    for (const LogLine& line : Debug::Get().Captured())
        if (line.level == level) out.push_back(line.text);
    return out;
}

TEST_F(PrefsStore, AFullDiskIsSaidOnceAndAGroupLandsWholeOrNotAtAll) {
    const std::string file = File();
    {
        PrefStore store(file);
        store.SetInt("A", 1);
        store.SetString("S", "small");
        // From here on the file may gain no pages, which brings about a full disk without filling
        // one.
        store.LimitGrowth(0);
        // 64 KiB is far more than the free space in a store this small.
        const std::string big(64 * 1024, 'b');
        {
            // The first write fits in the file as it is; the second needs new pages.
            PrefStore::Transaction t(store);
            // Would succeed alone. It must be taken back because a later write of the same group
            // fails, and so must the change to S that follows the failure.
            store.SetInt("A", 2);
            store.SetString("BIG", big);
            store.SetString("S", "changed");
            EXPECT_FALSE(t.Commit());
        }
        // Fifty more failures outside a transaction, none of which may add another log line.
        for (int i = 0; i < 50; ++i) store.SetString("BIG" + std::to_string(i), big);
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_EQ(store.GetString("S"), "small");
        EXPECT_FALSE(store.HasKey("BIG"));
        EXPECT_NE(store.SaveFault().find("full"), std::string::npos) << store.SaveFault();
        // The failed group and the fifty failed writes together leave one error, and no warnings
        // beside it.
        const std::vector<std::string> errors = LinesOf(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("progress cannot be saved: ", 0), 0u) << errors[0];
        EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());
    }
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("A"), 1);
    EXPECT_EQ(reopened.GetString("S"), "small");
    EXPECT_FALSE(reopened.HasKey("BIG"));
    // The fault belongs to the store object, not to the file: a new store without the growth limit
    // starts with none.
    EXPECT_EQ(reopened.SaveFault(), "");
}

// Refused writes are dropped, not kept in memory: A reads 5 after attempts to set 6 and 7. A store
// shut out by a lock behaves differently and plays on from a copy.
TEST_F(PrefsStore, AReadOnlyFileIsSaidOnceAndKeepsAnsweringWhatIsStored) {
    const std::string file = File();
    {
        PrefStore store(file);
        store.SetInt("A", 5);
    }
    const struct {
        const char* name;
        PrefStore::Access access;
        bool chmod;
    } cases[] = {
        {"opened read-only", PrefStore::Access::ReadOnly, false},
        {"a file the process may not write", PrefStore::Access::ReadWrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Root may write a file whatever its mode, so the store would not be read-only and the
        // expectations would fail.
        if (c.chmod && geteuid() == 0) {
            std::printf("note: skipped '%s': file modes do not bind root\n", c.name);
            continue;
        }
        Debug::Get().ClearCaptured();
        if (c.chmod) fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
        {
            PrefStore store(file, c.access);
            EXPECT_EQ(store.GetInt("A"), 5);
            store.SetInt("A", 6);
            store.SetString("B", "x");
            {
                PrefStore::Transaction t(store);
                store.SetInt("A", 7);
                EXPECT_FALSE(t.Commit());
            }
            EXPECT_EQ(store.GetInt("A"), 5);
            EXPECT_FALSE(store.HasKey("B"));
            EXPECT_EQ(store.SaveFault(), file + " is read-only");
        }
        // Restored before the ASSERT below can leave the test, so the file is never left read-only
        // by a failed check.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace);
        const std::vector<std::string> errors = LinesOf(LogLevel::Error);
        // Three writes and a commit were refused, yet the player is told once.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "progress cannot be saved: " + file + " is read-only");
        EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());
    }
}

// An empty file holds nothing worth keeping, so it is used in place: no copy is moved aside and
// the log gets an info line, not an error.
TEST_F(PrefsStore, AnEmptyFileStartsAFreshStoreWithAnInfoLine) {
    const std::string file = File();
    WriteBytes(file, "");
    {
        PrefStore store(file);
        EXPECT_EQ(store.Path(), file);
        EXPECT_FALSE(store.HasKey("A"));
        store.SetInt("A", 3);
        EXPECT_EQ(store.SaveFault(), "");
    }
    // The temporary store opens after the first is closed, so the 3 is read from the file.
    EXPECT_EQ(PrefStore(file).GetInt("A"), 3);
    // Covers both openings: the second finds a file with content and adds no line.
    EXPECT_EQ(LinesOf(LogLevel::Info),
              std::vector<std::string>{"PrefStore: " + file + " is empty; starting a fresh store"});
    EXPECT_TRUE(LinesOf(LogLevel::Error).empty());
    EXPECT_TRUE(LinesOf(LogLevel::Warning).empty());
    EXPECT_TRUE(NamesStartingWith(m_dir, "prefs.sqlite.corrupt").empty());
}

// Reads one commit count from the writer, or nothing once it is gone or silent for 10 s.
std::optional<int> ReadCount(int fd) {
    // When the writer is gone, poll still reports the pipe as ready, and read then returns 0
    // bytes, which is not a whole count. A timeout or an error ends in the same empty answer.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return std::nullopt;
    int n = 0;
    if (read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return std::nullopt;
    return n;
}

// Each round kills a writer at an arbitrary moment and checks the file it leaves. A and B must
// agree, and no reported commit may be missing. The file is kept between rounds, so later writers
// also start from one that was cut off.
TEST_F(PrefsStore, CommittedTransactionsSurviveAKilledWriter) {
    const std::string file = File();
    int last = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The writer: A and B move together, one transaction per step, and each count is
            // reported only once its commit has returned.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            PrefStore store(file);
            // Carries on from the last committed count, so the numbers rise across rounds.
            int n = store.GetInt("A");
            for (int i = 0; i < 1000000; ++i) {
                ++n;
                PrefStore::Transaction t(store);
                store.SetInt("A", n);
                // The length moves between 512 and 1023 bytes, so each commit changes more than
                // two small values and a half-written one has more places to show.
                store.SetString("PADDING", std::string(512 + n % 512, 'p'));
                store.SetInt("B", n);
                t.Commit();
                // _exit ends the child without running the exit handlers and test teardown it
                // inherited from the parent.
                if (write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
            }
            _exit(0);
        }
        // While the parent held this end open, the pipe would never report its end, and the reads
        // after the kill would wait out their 10 s.
        close(fds[1]);
        int reported = last;
        // At least 30 further commits are awaited, so the kill lands in the middle of steady
        // writing and not during start-up.
        while (reported < last + 30) {
            const std::optional<int> n = ReadCount(fds[0]);
            if (!n) break;
            reported = *n;
        }
        // Counts sent before the kill can still be in the pipe. The loop below reads them until
        // the pipe ends, so reported becomes the last count the writer got out.
        kill(pid, SIGKILL);
        while (const std::optional<int> n = ReadCount(fds[0])) reported = *n;
        close(fds[0]);
        int status = 0;
        // Waits until the writer is really gone, so that it no longer has the file open when the
        // store below opens it.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself";
        ASSERT_GE(reported, last + 30) << "the writer stopped reporting";

        PrefStore store(file);
        EXPECT_EQ(store.Path(), file);
        const int a = store.GetInt("A", -1);
        // The two defaults differ, so a file that lost both keys does not pass as A equal to B.
        EXPECT_EQ(a, store.GetInt("B", -2));
        // With 37 reported, the file may hold 37 or 38: the kill can fall between a commit and its
        // report, but a reported commit must not vanish.
        EXPECT_GE(a, reported);
        // At most the one commit the writer had no time to report.
        EXPECT_LE(a, reported + 1);
        // Taken from the file and not from the reports, since the next writer starts from the
        // stored count, which may be one higher.
        last = a;
    }
    EXPECT_TRUE(NamesStartingWith(m_dir, "prefs.sqlite.corrupt").empty());
    // Recovering from a kill is normal and must be silent. The child's log lines stay in its own
    // memory, so only the parent's stores are judged here.
    EXPECT_FALSE(Debug::Get().Contains("PrefStore"));
}

}  // namespace

namespace {

// Counts lines containing the text, not occurrences, so a message repeated on separate lines shows
// as more than 1.
int Said(const std::string& text) {
    int n = 0;
    for (const LogLine& l : Debug::Get().Captured()) n += l.text.find(text) != std::string::npos;
    return n;
}

// The store opened second works on a copy in memory that starts from the file's content. Its
// writes and commits succeed there, while the file stays with the first store.
TEST_F(PrefsStore, ASecondCopyOfTheGameIsToldAtOnceAndPlaysOnFromACopyInMemory) {
    PrefStore first(File());
    first.SetInt("A", 1);
    PrefStore second(File());
    EXPECT_TRUE(second.Locked());
    EXPECT_FALSE(first.Locked());
    EXPECT_NE(second.SaveFault().find("another copy of the game is running"), std::string::npos)
        << second.SaveFault();
    EXPECT_EQ(second.GetInt("A"), 1) << "it plays from what is stored";
    second.SetInt("A", 7);
    {
        PrefStore::Transaction t(second);
        second.SetInt("B", 8);
        // True although nothing reaches the file: the group landed in the copy, which is what the
        // second store answers from.
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(second.GetInt("A"), 7);
    EXPECT_EQ(second.GetInt("B"), 8);
    EXPECT_EQ(first.GetInt("A"), 1) << "the second copy writes nothing to the file";
    EXPECT_FALSE(first.HasKey("B"));
    // The opening, two writes and a commit together produce one notice.
    EXPECT_EQ(Said("another copy of the game is running"), 1);
}

// Here the lock turns up only after the store has opened normally, so it has to switch to memory
// in the middle of a run, at its first refused write.
TEST_F(PrefsStore, AnotherProgramHoldingTheWriteLockIsSaidOnceAndTheGamePlaysOn) {
    PrefStore store(File());
    store.SetInt("A", 1);
    // A program that knows nothing of the game's lock file takes the database's write lock.
    fs::remove(File() + ".lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        PrefStore held(File());
        // The group stays open with a write in it, so the database's write lock is held for as
        // long as the child lives.
        PrefStore::Transaction t(held);
        held.SetInt("Other", 1);
        // Answers 'y' only if the child's own store was not shut out; otherwise it would be
        // working in memory and holding nothing.
        const char c = held.Locked() ? 'n' : 'y';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Sleeps until the kill, so the transaction is neither committed nor ended by its
        // destructor.
        pause();
        _exit(0);
    }
    char c = 0;
    // Blocks until the child reports, so the writes below cannot run before the lock is held.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "the other program holds the lock";
    // The write that meets the lock must not be lost to the running game: the store changes over
    // and keeps the value.
    store.SetInt("A", 2);
    EXPECT_TRUE(store.Locked());
    store.SetInt("A", 3);
    {
        PrefStore::Transaction t(store);
        store.SetInt("B", 4);
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(store.GetInt("A"), 3);
    EXPECT_EQ(store.GetInt("B"), 4);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Said("another program holds " + File()), 1);
    const PrefStore after(File(), PrefStore::Access::ReadOnly);
    // The lock is free again by now, yet A is still the 1 from before it; the 3 lives only in the
    // store's memory.
    EXPECT_EQ(after.GetInt("A"), 1) << "nothing of the locked run is written";
}

TEST_F(PrefsStore, AStoreFileDeletedWhileTheGameRunsIsWrittenAgainWithEverything) {
    PrefStore store(File());
    store.SetInt("A", 1);
    // Open handles keep working on a deleted file, so later writes would seem to succeed while
    // landing nowhere; the store has to notice the loss by itself.
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(File() + side);
    // This one write has to bring back A as well, which was stored only in the deleted file.
    store.SetInt("B", 2);
    EXPECT_EQ(Said("was deleted while the game ran"), 1);
    {
        PrefStore::Transaction t(store);
        store.SetInt("C", 3);
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_TRUE(store.SaveFault().empty()) << store.SaveFault();
    // A separate store reads the path anew, so the three values must be in the new file and not
    // just in the first store.
    const PrefStore after(File(), PrefStore::Access::ReadOnly);
    EXPECT_EQ(after.GetInt("A"), 1);
    EXPECT_EQ(after.GetInt("B"), 2);
    EXPECT_EQ(after.GetInt("C"), 3);
}

// Stored kinds are not converted: the text "12" does not read as 12, and the whole number 3 does
// not read as 3.0f. The getter answers its default and warns about the key.
TEST_F(PrefsStore, AValueOfTheWrongKindReadsAsTheDefaultWithOneWarningPerKey) {
    const struct {
        const char* what;
        std::function<void(PrefStore&)> write;
        std::function<bool(const PrefStore&)> readsDefault;
        const char* said;
    } cases[] = {
        {"a text where a whole number belongs", [](PrefStore& s) { s.SetString("K", "12"); },
         [](const PrefStore& s) { return s.GetInt("K", 5) == 5; },
         "holds a text where the game keeps a whole number"},
        {"a number where a text belongs", [](PrefStore& s) { s.SetFloat("K", 1.5f); },
         [](const PrefStore& s) { return s.GetString("K", "d") == "d"; },
         "holds a number where the game keeps a text"},
        {"a whole number where a number belongs", [](PrefStore& s) { s.SetInt("K", 3); },
         [](const PrefStore& s) { return s.GetFloat("K", 0.5f) == 0.5f; },
         "holds a whole number where the game keeps a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::Get().ClearCaptured();
        PrefStore store;
        c.write(store);
        EXPECT_TRUE(c.readsDefault(store));
        // Read a second time on purpose: the answer must be the same, and the count below shows
        // that the warning is not repeated.
        EXPECT_TRUE(c.readsDefault(store));
        EXPECT_EQ(Said(std::string("stored \"K\" ") + c.said), 1);
    }
}

}  // namespace
