#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

/// The persistent key/value preference store: integers, floats and strings by key, on SQLite.
/// A key holds one value of one kind; writing another kind replaces it. Every write is visible
/// to the next read at once and is committed at once, unless a Transaction is open.
///
/// When progress cannot be saved (a read-only file, a full disk, a file that could not be
/// opened) the log says so once, "progress cannot be saved: <reason>", and SaveFault() keeps
/// the reason; writes that cannot land are dropped, and reads go on answering what is stored.
///
/// One process at a time keeps a store file: another copy of the game holding it (its lock
/// file `<path>.lock`), or another program holding the database's write lock, is said once,
/// "another copy of the game is running, or another program holds <path>"; the store then
/// plays on from a copy in memory and saves nothing (Locked()). A store file deleted while the
/// game runs is written again from what the store holds, with a warning. A value of the wrong
/// kind or beyond the range of int reads as its default, with one warning per key.
class PrefStore {
public:
    /// How the file is opened. ReadOnly is what SQLite falls back to by itself for a file the
    /// process may not write; tests ask for it where file modes do not bind (root).
    enum class Access { ReadWrite, ReadOnly };

    /// Opens (or creates) the store at a file path; ":memory:" or "" gives an in-memory store.
    /// A file that is not a valid database is renamed aside with a timestamp and a fresh
    /// store starts; the log says so. An empty (0-byte) file starts a fresh store.
    explicit PrefStore(const std::string& path = "", Access access = Access::ReadWrite);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Reads an integer, or the default when the key is missing or holds another kind.
    int GetInt(const std::string& key, int def = 0) const;
    /// Reads a float, or the default.
    float GetFloat(const std::string& key, float def = 0.0f) const;
    /// Reads a string, or the default.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    /// Stores an integer.
    void SetInt(const std::string& key, int value);
    /// Stores a float.
    void SetFloat(const std::string& key, float value);
    /// Stores a string.
    void SetString(const std::string& key, const std::string& value);
    /// Whether the key holds a value.
    bool HasKey(const std::string& key) const;
    /// Removes one key.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Writes pending data to disk (every write already commits; kept for callers that ask).
    void Save();
    /// The file behind the store ("" for an in-memory store).
    const std::string& Path() const { return m_path; }
    /// Why some progress of this run was not saved; "" while every write has landed.
    const std::string& SaveFault() const { return m_fault; }
    /// Another process holds the store file: nothing of this run is saved.
    bool Locked() const { return m_locked; }
    /// Lets the file grow by at most `pages` more database pages, so a write that needs more
    /// fails as on a full disk. Tests simulate a full disk with it.
    void LimitGrowth(int pages);

    /// Groups writes so they land together or not at all. Commits on Commit(); a transaction
    /// destroyed without Commit() rolls back. Nesting joins the outer transaction: a nested
    /// one destroyed without Commit() makes the outer one roll back too.
    class Transaction {
    public:
        /// Begins a transaction on the store.
        explicit Transaction(PrefStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Makes the grouped writes durable. Answers whether they were stored; false when any
        /// of them could not be (none of them is then). A nested Commit() answers true: the
        /// outer one decides.
        bool Commit();

    private:
        bool End(bool commit);

        PrefStore& m_store;
        bool m_outer = false;
        bool m_done = false;
    };

private:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    enum class OpenResult { Ok, NotADatabase, Failed };

    void Open(const std::string& path, Access access);
    OpenResult TryOpen(const std::string& file, int flags, std::string& why);
    bool MoveAside(const std::string& file, const std::string& why);
    void OpenInMemory();
    bool TakeLock(const std::string& file);
    void HeldElsewhere();
    void CopyIntoMemory();
    void CheckFileKept();
    void Unreadable(const std::string& key, const std::string& what) const;
    void Close();
    // Runs SQL; a failure is logged, or handed back in `why` when given.
    bool Exec(const char* sql, std::string* why = nullptr) const;
    void LogSqlError(const char* what, const std::string& key) const;
    void Unsaved(const std::string& why);
    void WriteFailed(const char* what, const std::string& key);
    sqlite3_stmt* Find(const std::string& key, Kind kind) const;
    bool CanWrite();
    void Write(const std::string& key, Kind kind, int64_t ivalue, double fvalue,
               const std::string* svalue);
    // Steps a write's statement; a failure is said, unless another process holding the file
    // is to be handled by Retry.
    int Stepped(sqlite3_stmt* stmt, const char* what, const std::string& key);
    // After a write's step: true when the write is to be made again, on the copy in memory
    // the store has just moved to because another process holds the file.
    bool Retry(int rc, const char* what, const std::string& key);

    std::string m_path;
    std::string m_file;  // m_path made absolute
    // The file that was opened, to notice it deleted or replaced under the running game.
    uint64_t m_device = 0, m_inode = 0;
    int m_lockFd = -1;
    bool m_locked = false;
    mutable std::set<std::string> m_unreadable;  // keys already warned about
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    int m_depth = 0;
    bool m_abandoned = false;
    // A write of the open transaction failed: the whole group is rolled back at its end.
    bool m_groupFailed = false;
    bool m_readOnly = false;
    std::string m_fault;
};
