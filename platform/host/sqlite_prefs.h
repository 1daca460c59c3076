// The preference store on disk: one SQLite table of 32-bit integers under text keys.
//
// Durability: the database runs in WAL mode with synchronous=FULL, and every setInts is one
// transaction committed before setInts returns, so a save has reached the disk by the time the
// engine call that saved returns; it survives a killed process and a power cut.
//
// Damage: at open the file must pass SQLite's integrity check and hold our table of 32-bit
// integers. A file that fails (empty, truncated, garbled, not a database) is moved aside with a
// log line and the last good copy is used, else the defaults. The last good copy is one backup,
// made from the database after it passed its check at open and again at close.
//
// All calls come from one thread (the game's main thread). Nothing here throws; failures are
// logged and the values stay in memory so the game goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::host {

class SqlitePrefs final : public engine::PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.sqlite";
    static constexpr const char* GOOD_COPY_NAME = "preferences.good.sqlite";

    enum class Opened {
        Fresh,                // no file: a new, empty store
        Loaded,               // the file passed its check
        RestoredGoodCopy,     // the file was damaged; the last good copy is in use
        DefaultsAfterDamage,  // the file was damaged and no good copy could be used
        MemoryOnly,           // no store could be opened at all; values live in memory
    };

    // Opens (or creates) FILE_NAME in folder, creating the folder when it is missing. An empty
    // folder gives a store in memory only.
    SqlitePrefs(std::filesystem::path folder, engine::DebugLog& log);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override;
    bool setInts(std::span<const engine::PrefEntry> entries) override;

    // Moves the write-ahead log into the main file. Saves are durable without it; this only
    // keeps the log short (for example when the app goes to the background).
    bool flush();
    // Refreshes the last good copy and closes the database. Later saves stay in memory only.
    void close();

    Opened opened() const { return opened_; }
    bool isOpen() const { return db_ != nullptr; }
    bool lastSaveOk() const { return lastSaveOk_; }
    const std::filesystem::path& databasePath() const { return dbPath_; }
    const std::filesystem::path& goodCopyPath() const { return goodPath_; }
    // Where a damaged file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    bool openChecked(const std::filesystem::path& path, bool create, std::string& why);
    bool openCheckedOnce(const std::filesystem::path& path, bool create, std::string& why);
    void closeDb();
    bool moveAside(const std::string& why);
    bool restoreGoodCopy();
    bool makeGoodCopy();
    bool exec(const char* sql, std::string& why);
    void logLine(const std::string& text);

    std::filesystem::path folder_;
    std::filesystem::path dbPath_;
    std::filesystem::path goodPath_;
    engine::DebugLog& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // The values as stored, by key id; reads never touch the disk.
    std::vector<std::int32_t> values_;
    std::vector<bool> present_;
    void remember(engine::PrefKey key, std::int32_t value);
    void forgetAll();
    Opened opened_ = Opened::MemoryOnly;
    bool lastSaveOk_ = true;
    bool warnedMemoryOnly_ = false;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace platform::host
