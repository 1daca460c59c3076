// The preference store on disk: one SQLite table of 32-bit integers under text keys.
//
// Durability: the database runs in WAL mode with synchronous=FULL, and every setInts is one
// transaction committed before setInts returns, so a save has reached the disk by the time the
// engine call that saved returns; it survives a killed process and a power cut. setInts answers
// false when it did not (a locked database, a full disk, a read-only file or folder, no open
// store): the values are then kept in memory and written again by the next save. A save that
// fails as read-only reopens the file (making its log's index writable again when a start on a
// read-only file left it so) and tries once more.
//
// Damage: at open the file must pass SQLite's integrity check and hold our table of 32-bit
// integers. A file that fails (truncated, garbled, not a database) is moved aside under a name
// of its own with a log line and the last good copy is used, else the defaults. The repair goes
// through a temporary file renamed over the damaged one (sqlite_files::keepAside, restoreCopy),
// so a kill at any moment of it leaves a file in place; a missing file whose good copy is here
// is put back from the copy, and a store made from nothing never replaces a good copy before
// something was saved in it. A file that merely cannot be used now (locked, full disk, no room
// for its write-ahead log) is not damaged: it is read if it can be, else left alone for the next
// start, and never moved aside. A file without any table and no good copy beside it is a first
// start that ended early: a new store.
//
// Loading is bounded: values are read by key when first asked for, so unknown keys stay in the
// file unread and a huge file costs no memory. The last good copy is made from a database that
// passed its check, at open, at close, every few minutes of saves and when the engine asks after
// a credit from outside a spin; a file beyond MAX_GOOD_COPY_BYTES is never copied.
//
// All calls come from one thread (the game's main thread). Nothing here throws; failures are
// logged and the values stay in memory so the game goes on.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"
#include "platform/host/sqlite_history.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::host {

class SqlitePrefs final : public engine::PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.sqlite";
    static constexpr const char* GOOD_COPY_NAME = "preferences.good.sqlite";
    static constexpr std::uintmax_t MAX_GOOD_COPY_BYTES = 4u << 20;
    static constexpr std::size_t MAX_KEY_BYTES = 256;

    enum class Opened {
        Fresh,                // no file (or one left empty by a first start): a new, empty store
        Loaded,               // the file passed its check
        RestoredGoodCopy,     // the file was damaged; the last good copy is in use
        DefaultsAfterDamage,  // the file was damaged and no good copy could be used
        ReadOnly,             // the file is intact but cannot be written now; saves are retried
        NotSaved,             // this run reads the file and never writes it (Options::neverWrite)
        Unreadable,           // the file is intact but cannot even be read now: left alone, not written
        MemoryOnly,           // no store could be opened at all; values live in memory
    };

    struct Options {
        // How often, at most, a save also refreshes the last good copy.
        std::chrono::steady_clock::duration goodCopyEvery = std::chrono::minutes(3);
        // How long a save waits for another connection that holds the database.
        std::chrono::milliseconds busyTimeout{2000};
        // How often, at most, a failed save tries to open the file for writing again.
        std::chrono::steady_clock::duration reopenEvery = std::chrono::seconds(5);
        // Read what is stored and write nothing in the folder: no save, no repair, no good copy
        // (a run that could not take the instance lock). Every save answers false.
        bool neverWrite = false;
    };

    // Opens (or creates) FILE_NAME in folder, creating the folder when it is missing. An empty
    // folder gives a store in memory only.
    SqlitePrefs(std::filesystem::path folder, engine::DebugLog& log);
    SqlitePrefs(std::filesystem::path folder, engine::DebugLog& log, Options options);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override;
    bool setInts(std::span<const engine::PrefEntry> entries) override;
    // Read from the file each time, past the values kept in memory.
    std::int32_t getCommittedInt(std::string_view key, std::int32_t defaultValue) override;
    void refreshSafetyCopy() override { makeGoodCopy(); }
    // The spin history lives in a table of its own in the same file, written in the save's
    // transaction; while that table cannot be used the rows are kept in memory.
    bool setIntsAndHistory(std::span<const engine::PrefEntry> entries,
                           std::span<const engine::SpinHistoryRow> rows) override;
    std::deque<engine::SpinHistoryRow> spinHistory() override;

    // Moves the write-ahead log into the main file. Saves are durable without it; this only
    // keeps the log short (for example when the app goes to the background).
    bool flush();
    // Refreshes the last good copy and closes the database. Later saves stay in memory only.
    void close();
    // Runs after every save that committed and after close: where the file system is only a
    // copy in memory (the browser), this is when it is written through to persistent storage.
    void setAfterSave(std::function<void()> hook) { afterSave_ = std::move(hook); }

    Opened opened() const { return opened_; }
    bool isOpen() const { return db_ != nullptr; }
    bool lastSaveOk() const { return lastSaveOk_; }
    const std::filesystem::path& databasePath() const { return dbPath_; }
    const std::filesystem::path& goodCopyPath() const { return goodPath_; }
    // Where a damaged file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // Checks the open database and copies it as the last good copy; false when it could not.
    bool makeGoodCopy();

private:
    enum class Verdict { Usable, Damaged, Unavailable, Empty };
    Verdict openChecked(const std::filesystem::path& path, bool create, bool readOnly, std::string& why);
    void openExisting();
    void openNeverWriting();
    bool reopenForWriting();
    void closeDb();
    bool keepDamagedAside(const std::string& why);
    void startFromNothing(Opened how);
    bool restoreGoodCopy();
    bool prepareStatements();
    bool exec(const char* sql, std::string& why);
    bool commit(std::span<const engine::PrefEntry> entries);
    bool reopenAfterReadOnly(std::span<const engine::PrefEntry> entries);
    void logLine(const std::string& text);

    std::filesystem::path folder_;
    std::filesystem::path dbPath_;
    std::filesystem::path goodPath_;
    engine::DebugLog& log_;
    Options options_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // The values read or written so far, by key id; a key is read from the file only once.
    enum : std::uint8_t { UNKNOWN = 0, ABSENT = 1, PRESENT = 2 };
    std::vector<std::int32_t> values_;
    std::vector<std::uint8_t> known_;
    void remember(engine::PrefKey key, std::int32_t value);
    Opened opened_ = Opened::MemoryOnly;
    bool lastSaveOk_ = true;
    int lastError_ = 0;  // SQLite's extended code of the last failed commit
    bool warnedMemoryOnly_ = false;
    bool oversized_ = false;
    // A new store: the last good copy (if any) is not replaced by it before its first save.
    bool madeFromNothing_ = false;
    std::chrono::steady_clock::time_point lastGoodCopy_{};
    // The last good copy holds what the file holds: nothing was written since it was made, so
    // closing need not make it again (a quit then waits for no sync).
    bool goodCopyCurrent_ = false;
    std::chrono::steady_clock::time_point lastReopen_{};
    std::optional<std::filesystem::path> movedAside_;
    std::function<void()> afterSave_;
    SqliteHistory history_;
    std::span<const engine::SpinHistoryRow> pendingRows_;  // written by the commit in progress
    void attachHistory();
};

}  // namespace platform::host
