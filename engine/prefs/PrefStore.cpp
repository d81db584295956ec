#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {

// Columns of the one select every read shares.
constexpr int COL_KIND = 0;
constexpr int COL_INT = 1;
constexpr int COL_FLOAT = 2;
constexpr int COL_STRING = 3;

// Another process holding the write lock (a second copy of the game) gets this long to finish.
constexpr int BUSY_TIMEOUT_MS = 2000;

const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, "
    "svalue TEXT)";

// Statements are cached on the store; this puts one back in its unbound state however a
// read or write leaves it.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool IsNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

const char* KindName(int kind) {
    switch (kind) {
        case 1:
            return "a whole number";
        case 2:
            return "a number";
        case 3:
            return "a text";
        default:
            return "a value of no known kind";
    }
}

// The journal files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

}  // namespace

PrefStore::PrefStore(const std::string& path, Access access) {
    Open(path, access);
}

PrefStore::~PrefStore() {
    assert(m_depth == 0 && "a PrefStore was destroyed inside one of its transactions");
    Close();
    // Closing the lock file lets the next copy of the game in; the file itself stays, as
    // deleting it would race with a copy that has just opened it.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

void PrefStore::Open(const std::string& path, Access access) {
    if (path.empty() || path == ":memory:") {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    // Made absolute so SQLite never reads a name such as "file:..." as a URI.
    const fs::path file = fs::absolute(fs::path(path), ec);
    if (!ec && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Unsaved(fmt::format(
            "cannot create the folder of {} ({}); preferences are kept in memory for this run",
            path, ec.message()));
        OpenInMemory();
        return;
    }
    // SQLite takes an empty file for an empty database; say so, as it is no player's data.
    std::error_code sizeEc;
    if (fs::is_regular_file(file, sizeEc) && fs::file_size(file, sizeEc) == 0 && !sizeEc)
        Debug::Log(fmt::format("PrefStore: {} is empty; starting a fresh store", path));

    m_file = file.string();
    if (access == Access::ReadWrite && !TakeLock(m_file)) {
        m_path = path;
        HeldElsewhere();
        return;
    }
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string why;
    OpenResult result = TryOpen(file.string(), flags, why);
    // A store opened only for reading changes no file, not even a damaged one.
    if (result == OpenResult::NotADatabase && access == Access::ReadWrite) {
        // Closing the last connection would otherwise fold the log into the file (or delete
        // it), changing the very bytes that are to be kept.
        if (m_db) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        // Never delete a player's file: it may still be recoverable by hand.
        if (!MoveAside(file.string(), why)) {
            OpenInMemory();
            return;
        }
        result = TryOpen(file.string(), flags, why);
    }
    if (result != OpenResult::Ok) {
        Close();
        Unsaved(fmt::format("cannot open {} ({}); preferences are kept in memory for this run",
                            path, why));
        OpenInMemory();
        return;
    }
    m_path = path;
    struct stat st {};
    if (::stat(m_file.c_str(), &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    // SQLite opens a file it may not write read-only without a word; every write would fail.
    m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    if (m_readOnly) Unsaved(fmt::format("{} is read-only", path));
}

PrefStore::OpenResult PrefStore::TryOpen(const std::string& file, int flags, std::string& why) {
    const bool inMemory = file == ":memory:";
    why.clear();
    int rc = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        return IsNotADatabase(rc) ? OpenResult::NotADatabase : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(m_db, 1);
    const bool readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);

    // Runs one statement and hands back its first text column, if any.
    auto query = [&](const char* sql, std::string* first) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                if (first) *first = text ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        if (code != SQLITE_OK && why.empty()) why = sqlite3_errmsg(m_db);
        sqlite3_finalize(stmt);
        return code;
    };

    // Checked before anything writes to the file, so a damaged file is moved aside untouched.
    // quick_check lists one line per problem; a sound file gives the single line "ok".
    std::string check;
    rc = query("PRAGMA quick_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
        // The first problem says enough for the log; the file itself is kept for a closer look.
        size_t start = 0;
        while (check.compare(start, 3, "***") == 0 && check.find('\n', start) != std::string::npos)
            start = check.find('\n', start) + 1;
        const size_t end = std::min(check.find('\n', start), start + 200);
        why = "integrity check: " + check.substr(start, end - start);
        return OpenResult::NotADatabase;
    }
    if (rc != SQLITE_OK) {
        if (IsNotADatabase(rc) && why.empty()) why = sqlite3_errstr(rc);
        return IsNotADatabase(rc) ? OpenResult::NotADatabase : OpenResult::Failed;
    }

    // WAL keeps the file whole when the process dies mid-write. synchronous=FULL syncs the log
    // at every commit: NORMAL would already survive the process being killed (a commit has
    // reached the OS once it returns), but could lose the last commits to a power cut or an
    // OS crash. The game writes a few keys per trade, so one sync per commit costs nothing
    // anyone sees, and a finished trade stays finished.
    // A read-only file keeps the journal mode it has.
    std::string mode = "wal";
    rc = readOnly ? SQLITE_OK : query("PRAGMA journal_mode=WAL", &mode);
    if (rc == SQLITE_OK) rc = query("PRAGMA synchronous=FULL", nullptr);
    if (rc == SQLITE_OK) rc = query(SCHEMA, nullptr);
    if (rc != SQLITE_OK) return IsNotADatabase(rc) ? OpenResult::NotADatabase : OpenResult::Failed;
    if (!inMemory && mode != "wal")
        Debug::LogWarning(
            fmt::format("PrefStore: {} could not use write-ahead logging (mode {})", file, mode));

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&m_select, "SELECT kind, ivalue, fvalue, svalue FROM prefs WHERE key = ?1"},
        {&m_upsert,
         "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) "
         "VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v2(m_db, s.sql, -1, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(m_db);
            // A sound database whose prefs table has other columns is some other program's
            // file, not ours.
            return (rc & 0xff) == SQLITE_ERROR || IsNotADatabase(rc) ? OpenResult::NotADatabase
                                                                     : OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

bool PrefStore::MoveAside(const std::string& file, const std::string& why) {
    // Local time: the name is read by a person looking for their old file.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const std::string base = file + ".corrupt-" + stamp;
    std::string aside = base;
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* side : SIDE_FILES)
            if (Exists(name + side)) return true;
        return false;
    };
    for (int n = 1; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    const std::string problem =
        fmt::format("PrefStore: {} is not a valid preference database ({})", file, why);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Unsaved(fmt::format(
            "{} and could not be moved aside ({}); preferences are kept in memory for this run",
            problem, ec.message()));
        return false;
    }
    // A journal left beside a fresh file would be replayed into it, so it must go too.
    for (const char* side : SIDE_FILES) {
        if (!Exists(file + side)) continue;
        fs::rename(file + side, aside + side, ec);
        if (ec) {
            Unsaved(fmt::format(
                "{}; moved it to {} but could not move {}{} ({}); preferences are kept in "
                "memory for this run",
                problem, aside, file, side, ec.message()));
            return false;
        }
    }
    Debug::LogWarning(fmt::format("{}; moved it to {} and started a fresh store", problem, aside));
    return true;
}

bool PrefStore::TakeLock(const std::string& file) {
    if (m_lockFd >= 0) return true;  // held since the first opening
    m_lockFd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that takes no lock file is read-only, which the opening says; SQLite's own
    // locks still keep two writers apart.
    if (m_lockFd < 0) return true;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    ::close(m_lockFd);
    m_lockFd = -1;
    return !held;
}

void PrefStore::HeldElsewhere() {
    if (m_locked) return;
    m_locked = true;
    Unsaved(fmt::format(
        "another copy of the game is running, or another program holds {}; this run plays on "
        "without saving",
        m_path));
    CopyIntoMemory();
}

void PrefStore::CopyIntoMemory() {
    // Waiting on every write for the other process would freeze the game: it plays on from
    // what the file holds now, and writes nothing to it.
    const std::string path = m_path;
    OpenInMemory();
    m_path = path;
    m_readOnly = false;
    sqlite3* src = nullptr;
    if (m_db && sqlite3_open_v2(m_file.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(src, BUSY_TIMEOUT_MS);
        if (sqlite3_backup* copy = sqlite3_backup_init(m_db, "main", src, "main")) {
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
    }
    sqlite3_close_v2(src);
    Exec(SCHEMA);  // a file that held nothing copies no table
}

void PrefStore::CheckFileKept() {
    if (m_path.empty() || m_locked || m_inode == 0) return;
    struct stat st {};
    if (::stat(m_file.c_str(), &st) == 0) {
        if (st.st_ino == m_inode && st.st_dev == m_device) return;
        m_inode = 0;
        Unsaved(fmt::format("{} was replaced by another file while the game ran", m_path));
        return;
    }
    // Deleted: the open connection still holds everything, so it is written out again.
    std::error_code ec;
    fs::create_directories(fs::path(m_file).parent_path(), ec);
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, "VACUUM INTO ?1", -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(stmt, 1, m_file.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    const std::string why = ok ? "" : sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
    m_inode = 0;
    if (!ok) {
        Unsaved(fmt::format("{} was deleted while the game ran and could not be written again ({})",
                            m_path, why));
        return;
    }
    Debug::LogWarning(fmt::format(
        "PrefStore: {} was deleted while the game ran; it was written again from what this run "
        "holds",
        m_path));
    const std::string path = m_path;
    Close();
    Open(path, Access::ReadWrite);
}

void PrefStore::Unreadable(const std::string& key, const std::string& what) const {
    if (!m_unreadable.insert(key).second) return;
    Debug::LogWarning(
        fmt::format("PrefStore: stored \"{}\" {}; the game reads its default instead", key, what));
}

void PrefStore::OpenInMemory() {
    Close();
    m_path.clear();
    std::string why;
    if (TryOpen(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why) != OpenResult::Ok) {
        Unsaved(
            fmt::format("cannot open an in-memory store ({}); reads answer their defaults", why));
        Close();
    }
}

void PrefStore::Close() {
    for (sqlite3_stmt** stmt : {&m_select, &m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // Also undoes a transaction still open.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool PrefStore::Exec(const char* sql, std::string* why) const {
    if (!m_db) return false;
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    const std::string text = error ? error : sqlite3_errmsg(m_db);
    sqlite3_free(error);
    if (why)
        *why = text;
    else
        Debug::LogError(fmt::format("PrefStore: {} failed: {}", sql, text));
    return false;
}

void PrefStore::Unsaved(const std::string& why) {
    // Said once: a full disk fails every write after the first, and one line tells it all.
    if (!m_fault.empty()) return;
    m_fault = why;
    Debug::LogError("progress cannot be saved: " + why);
}

void PrefStore::WriteFailed(const char* what, const std::string& key) {
    if (m_depth > 0) m_groupFailed = true;
    Unsaved(fmt::format("{} ({} \"{}\" in {})", sqlite3_errmsg(m_db), what, key,
                        m_path.empty() ? "memory" : m_path));
}

void PrefStore::LogSqlError(const char* what, const std::string& key) const {
    Debug::LogError(
        fmt::format("PrefStore: {} \"{}\" failed: {}", what, key, sqlite3_errmsg(m_db)));
}

sqlite3_stmt* PrefStore::Find(const std::string& key, Kind kind) const {
    if (!m_select) return nullptr;
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW && sqlite3_column_int(m_select, COL_KIND) == static_cast<int>(kind))
        return m_select;
    if (rc == SQLITE_ROW)
        Unreadable(key, fmt::format("holds {} where the game keeps {}",
                                    KindName(sqlite3_column_int(m_select, COL_KIND)),
                                    KindName(static_cast<int>(kind))));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("reading", key);
    StatementReset reset{m_select};
    return nullptr;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    sqlite3_stmt* row = Find(key, Kind::Int);
    if (!row) return def;
    StatementReset reset{row};
    if (sqlite3_column_type(row, COL_INT) != SQLITE_INTEGER) {
        Unreadable(key, "holds a damaged whole number");
        return def;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, COL_INT);
    // Only a file edited by hand holds more than an int; answer the default, not a wrapped value.
    if (value < INT_MIN || value > INT_MAX) {
        Unreadable(key, fmt::format("holds {}, beyond the range the game keeps", value));
        return def;
    }
    return static_cast<int>(value);
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    sqlite3_stmt* row = Find(key, Kind::Float);
    if (!row) return def;
    StatementReset reset{row};
    switch (sqlite3_column_type(row, COL_FLOAT)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            // float -> double -> float is exact.
            return static_cast<float>(sqlite3_column_double(row, COL_FLOAT));
        case SQLITE_NULL:
            // SQLite stores a bound NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return def;
    }
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* row = Find(key, Kind::String);
    if (!row) return def;
    StatementReset reset{row};
    if (sqlite3_column_type(row, COL_STRING) == SQLITE_NULL) return def;
    const unsigned char* text = sqlite3_column_text(row, COL_STRING);
    const int size = sqlite3_column_bytes(row, COL_STRING);
    if (!text) return def;
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

bool PrefStore::HasKey(const std::string& key) const {
    if (!m_select) return false;
    StatementReset reset{m_select};
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("reading", key);
    return rc == SQLITE_ROW;
}

void PrefStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, value, 0.0, nullptr);
}

void PrefStore::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, 0, value, nullptr);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, 0, 0.0, &value);
}

bool PrefStore::CanWrite() {
    if (!m_db) {
        Unsaved("the store has no database");
        return false;
    }
    if (m_readOnly) return false;  // said at open
    // SQLite ends a transaction by itself on some failures (disk full, I/O errors), and a
    // BEGIN may have failed. Writing on would commit these writes one by one, apart from the
    // rest of their group; dropping them keeps the group all-or-nothing. A group with a failed
    // write is rolled back at its end anyway.
    if (m_depth > 0 && (m_groupFailed || sqlite3_get_autocommit(m_db))) {
        m_groupFailed = true;
        Unsaved(fmt::format("a group of changes to {} was cut short", m_path));
        return false;
    }
    return true;
}

void PrefStore::Write(const std::string& key, Kind kind, int64_t ivalue, double fvalue,
                      const std::string* svalue) {
    if (!CanWrite()) return;
    const int rc = [&] {
        StatementReset reset{m_upsert};
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(kind));
        // Only the column of the key's kind holds a value; the others stay NULL.
        if (kind == Kind::Int) sqlite3_bind_int64(m_upsert, 3, ivalue);
        if (kind == Kind::Float) sqlite3_bind_double(m_upsert, 4, fvalue);
        if (kind == Kind::String)
            sqlite3_bind_text(m_upsert, 5, svalue->data(), static_cast<int>(svalue->size()),
                              SQLITE_STATIC);
        return Stepped(m_upsert, "writing", key);
    }();
    if (Retry(rc, "writing", key)) Write(key, kind, ivalue, fvalue, svalue);
}

void PrefStore::DeleteKey(const std::string& key) {
    if (!CanWrite()) return;
    const int rc = [&] {
        StatementReset reset{m_delete};
        sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Stepped(m_delete, "deleting", key);
    }();
    if (Retry(rc, "deleting", key)) DeleteKey(key);
}

void PrefStore::DeleteAll() {
    if (!CanWrite()) return;
    const int rc = [&] {
        StatementReset reset{m_deleteAll};
        return Stepped(m_deleteAll, "deleting", "every key");
    }();
    if (Retry(rc, "deleting", "every key")) DeleteAll();
}

int PrefStore::Stepped(sqlite3_stmt* stmt, const char* what, const std::string& key) {
    const int rc = sqlite3_step(stmt);
    // Said while SQLite still holds the error's message.
    if (rc != SQLITE_DONE && !(IsBusy(rc) && m_depth == 0)) WriteFailed(what, key);
    return rc;
}

bool PrefStore::Retry(int rc, const char* what, const std::string& key) {
    if (rc == SQLITE_DONE) {
        if (m_depth == 0) CheckFileKept();
        return false;
    }
    if (!IsBusy(rc) || m_depth > 0) return false;  // said by Stepped
    if (m_locked) {
        WriteFailed(what, key);
        return false;
    }
    HeldElsewhere();
    return true;
}

void PrefStore::Save() {
    // Commits are already synced; folding the log into the main file just leaves the file
    // whole on its own (a copy of it alone then holds everything).
    if (m_path.empty() || m_depth > 0 || m_readOnly || !m_fault.empty()) return;
    Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

void PrefStore::LimitGrowth(int pages) {
    if (!m_db) return;
    sqlite3_stmt* stmt = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    Exec(fmt::format("PRAGMA max_page_count={}", count + std::max(0, pages)).c_str());
}

PrefStore::Transaction::Transaction(PrefStore& store) : m_store(store) {
    m_outer = store.m_depth == 0;
    ++store.m_depth;
    if (!m_outer) return;
    store.m_abandoned = false;
    store.m_groupFailed = false;
    if (!store.m_db || store.m_readOnly) return;  // its writes are dropped; Commit() says so
    // IMMEDIATE takes the write lock now, so the group cannot fail halfway on a busy file.
    std::string why;
    bool begun = store.Exec("BEGIN IMMEDIATE", &why);
    if (!begun && IsBusy(sqlite3_extended_errcode(store.m_db)) && !store.m_locked) {
        store.HeldElsewhere();
        begun = store.Exec("BEGIN IMMEDIATE", &why);
    }
    if (!begun) {
        store.m_groupFailed = true;
        store.Unsaved(fmt::format("{} (starting a group of changes in {})", why, store.m_path));
    }
}

PrefStore::Transaction::~Transaction() {
    End(false);
}

bool PrefStore::Transaction::Commit() {
    return End(true);
}

bool PrefStore::Transaction::End(bool commit) {
    if (m_done) return false;
    m_done = true;
    assert(m_store.m_depth > 0);
    --m_store.m_depth;
    if (!m_outer) {
        // A nested group that gave up cannot be undone alone (no savepoints, on purpose: the
        // caller that abandons it expects its writes gone), so the whole outer group goes.
        if (!commit) m_store.m_abandoned = true;
        return commit;
    }
    assert(m_store.m_depth == 0 && "an outer PrefStore::Transaction ended before a nested one");
    sqlite3* db = m_store.m_db;
    // No database, a read-only file, or BEGIN failed or SQLite already rolled back: the
    // writes were dropped, and the fault was said when it happened.
    if (!db || m_store.m_readOnly || sqlite3_get_autocommit(db)) return false;
    if (commit && m_store.m_abandoned) {
        Debug::LogWarning(
            "PrefStore: a nested transaction was abandoned, so the whole "
            "transaction was rolled back");
        commit = false;
    }
    if (m_store.m_groupFailed) commit = false;
    if (commit) {
        std::string why;
        if (m_store.Exec("COMMIT", &why)) {
            m_store.CheckFileKept();
            return true;
        }
        m_store.Unsaved(fmt::format("{} (committing to {})", why, m_store.m_path));
    }
    // A COMMIT that failed can leave the transaction open; never leave it hanging.
    if (!sqlite3_get_autocommit(db)) m_store.Exec("ROLLBACK");
    return false;
}
