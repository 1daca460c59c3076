#include "platform/host/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

namespace platform::host {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

// Pushes a file's contents to the disk (a copied database must not live only in the cache).
void syncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path folder, engine::DebugLog& log) : folder_(std::move(folder)), log_(log) {
    dbPath_ = folder_ / FILE_NAME;
    goodPath_ = folder_ / GOOD_COPY_NAME;

    std::error_code ec;
    if (folder_.empty()) {
        logLine("Preferences: no data folder; values are kept in memory only");
        opened_ = Opened::MemoryOnly;
        return;
    }
    fs::create_directories(folder_, ec);
    if (ec) {
        logLine("Preferences: cannot create the folder " + folder_.string() + " (" + ec.message() +
                "); values are kept in memory only");
        opened_ = Opened::MemoryOnly;
        return;
    }

    std::string why;
    if (!fs::exists(dbPath_, ec)) {
        // A write-ahead log without its database belongs to nothing; it must not be replayed
        // into the new file.
        fs::remove(withSuffix(dbPath_, "-wal"), ec);
        fs::remove(withSuffix(dbPath_, "-shm"), ec);
        if (openChecked(dbPath_, true, why)) {
            opened_ = Opened::Fresh;
            makeGoodCopy();
        } else {
            logLine("Preferences: cannot create " + dbPath_.string() + " (" + why +
                    "); values are kept in memory only");
            opened_ = Opened::MemoryOnly;
        }
        return;
    }

    if (openChecked(dbPath_, false, why)) {
        opened_ = Opened::Loaded;
        makeGoodCopy();
        return;
    }

    if (!moveAside(why)) {
        opened_ = Opened::MemoryOnly;
        return;
    }
    if (restoreGoodCopy()) {
        opened_ = Opened::RestoredGoodCopy;
        return;
    }
    logLine("Preferences: no usable last good copy; starting from the defaults");
    std::string whyFresh;
    if (openChecked(dbPath_, true, whyFresh)) {
        opened_ = Opened::DefaultsAfterDamage;
        makeGoodCopy();
    } else {
        logLine("Preferences: cannot create " + dbPath_.string() + " (" + whyFresh +
                "); values are kept in memory only");
        opened_ = Opened::MemoryOnly;
    }
}

SqlitePrefs::~SqlitePrefs() { close(); }

void SqlitePrefs::logLine(const std::string& text) { log_.line(text); }

bool SqlitePrefs::exec(const char* sql, std::string& why) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    why = err != nullptr ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    return false;
}

bool SqlitePrefs::openChecked(const fs::path& path, bool create, std::string& why) {
    const bool ok = openCheckedOnce(path, create, why);
    if (!ok) {
        closeDb();
        forgetAll();  // nothing read from a file that failed may stay
    }
    return ok;
}

bool SqlitePrefs::openCheckedOnce(const fs::path& path, bool create, std::string& why) {
    closeDb();
    forgetAll();
    std::error_code ec;
    if (!create) {
        // SQLite reads an empty file as an empty database, but ours always hold the table:
        // an empty file is a truncated one.
        const auto size = fs::file_size(path, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        if (size == 0) {
            why = "empty file";
            return false;
        }
    }

    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        closeDb();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // The check reads every page, so a garbled or truncated file fails here.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        closeDb();
        return false;
    }
    int rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text != nullptr ? text : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        closeDb();
        return false;
    }

    sqlite3_stmt* journal = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) == SQLITE_OK &&
        sqlite3_step(journal) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
        mode = text != nullptr ? text : "";
    }
    sqlite3_finalize(journal);
    if (mode != "wal") {
        why = "cannot switch to write-ahead logging: " + std::string(sqlite3_errmsg(db_));
        closeDb();
        return false;
    }
    if (!exec("PRAGMA synchronous=FULL", why)) {
        closeDb();
        return false;
    }

    if (create) {
        if (!exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                  "WITHOUT ROWID",
                  why)) {
            closeDb();
            return false;
        }
    }

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &read, nullptr) != SQLITE_OK) {
        why = std::string("no preference table: ") + sqlite3_errmsg(db_);
        closeDb();
        return false;
    }
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        const int keyBytes = sqlite3_column_bytes(read, 0);
        if (sqlite3_column_type(read, 1) != SQLITE_INTEGER || key == nullptr) {
            why = "a value that is not an integer";
            break;
        }
        const sqlite3_int64 value = sqlite3_column_int64(read, 1);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            why = "a value outside 32 bits";
            break;
        }
        remember(this->key(std::string_view(key, static_cast<std::size_t>(keyBytes))), static_cast<std::int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        if (why.empty()) why = sqlite3_errmsg(db_);
        sqlite3_finalize(read);
        closeDb();
        return false;
    }
    sqlite3_finalize(read);

    const bool prepared =
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback_, nullptr) == SQLITE_OK;
    if (!prepared) {
        why = sqlite3_errmsg(db_);
        closeDb();
        return false;
    }
    return true;
}

void SqlitePrefs::closeDb() {
    for (sqlite3_stmt** stmt : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

bool SqlitePrefs::moveAside(const std::string& why) {
    closeDb();
    std::error_code ec;
    const std::string stamp = timeStamp();
    fs::path aside;
    for (int n = 1;; ++n) {
        const std::string name = "preferences.damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".sqlite";
        aside = folder_ / name;
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(dbPath_, aside, ec);
    if (ec) {
        logLine("Preferences: " + dbPath_.string() + " failed its check (" + why + ") and cannot be moved aside (" +
                ec.message() + "); values are kept in memory only");
        return false;
    }
    // Its write-ahead log goes with it; it must not be replayed into another file.
    fs::rename(withSuffix(dbPath_, "-wal"), withSuffix(aside, "-wal"), ec);
    fs::remove(withSuffix(dbPath_, "-wal"), ec);
    fs::remove(withSuffix(dbPath_, "-shm"), ec);
    movedAside_ = aside;
    logLine("Preferences: " + dbPath_.string() + " failed its check (" + why + "); moved aside to " + aside.string());
    return true;
}

bool SqlitePrefs::restoreGoodCopy() {
    std::error_code ec;
    if (!fs::exists(goodPath_, ec)) return false;
    fs::copy_file(goodPath_, dbPath_, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        logLine("Preferences: cannot copy the last good copy " + goodPath_.string() + " (" + ec.message() + ")");
        return false;
    }
    syncFile(dbPath_);
    std::string why;
    if (!openChecked(dbPath_, false, why)) {
        logLine("Preferences: the last good copy " + goodPath_.string() + " failed its check too (" + why + ")");
        closeDb();
        fs::remove(dbPath_, ec);
        fs::remove(withSuffix(dbPath_, "-wal"), ec);
        fs::remove(withSuffix(dbPath_, "-shm"), ec);
        return false;
    }
    logLine("Preferences: restored the last good copy " + goodPath_.string());
    return true;
}

bool SqlitePrefs::makeGoodCopy() {
    if (db_ == nullptr) return false;
    const fs::path tmp = withSuffix(goodPath_, ".tmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    fs::remove(withSuffix(tmp, "-journal"), ec);

    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(dst, "main", db_, "main");
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        ok = ok && sqlite3_errcode(dst) == SQLITE_OK;
    }
    const std::string err = dst != nullptr ? sqlite3_errmsg(dst) : "out of memory";
    sqlite3_close(dst);
    if (!ok) {
        logLine("Preferences: cannot make the last good copy (" + err + ")");
        fs::remove(tmp, ec);
        return false;
    }
    // The rename is atomic: the previous good copy stays whole until the new one is complete.
    fs::rename(tmp, goodPath_, ec);
    if (ec) {
        logLine("Preferences: cannot make the last good copy (" + ec.message() + ")");
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

void SqlitePrefs::remember(engine::PrefKey key, std::int32_t value) {
    if (key.id >= values_.size()) {
        values_.resize(key.id + 1, 0);
        present_.resize(key.id + 1, false);
    }
    values_[key.id] = value;
    present_[key.id] = true;
}

void SqlitePrefs::forgetAll() {
    values_.clear();
    present_.clear();
}

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t defaultValue) {
    const auto k = findKey(key);
    if (!k || k->id >= present_.size() || !present_[k->id]) return defaultValue;
    return values_[k->id];
}

bool SqlitePrefs::setInts(std::span<const engine::PrefEntry> entries) {
    std::size_t valid = 0;
    for (const auto& e : entries) {
        if (e.key.id >= keyCount()) continue;  // not a key of this store
        remember(e.key, e.value);
        ++valid;
    }
    if (valid != entries.size()) logLine("Preferences: a save named keys this store never issued; they were skipped");
    if (db_ == nullptr) {
        if (!warnedMemoryOnly_) {
            logLine("Preferences: no open store; the values are kept in memory only");
            warnedMemoryOnly_ = true;
        }
        lastSaveOk_ = false;
        return false;
    }

    bool ok = sqlite3_step(begin_) == SQLITE_DONE;
    sqlite3_reset(begin_);
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        if (entries[i].key.id >= keyCount()) continue;
        // Keys and values are bound, never spliced into the SQL text.
        const std::string& text = keyText(entries[i].key);
        ok = sqlite3_bind_text(upsert_, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_int(upsert_, 2, entries[i].value) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok) {
        ok = sqlite3_step(commit_) == SQLITE_DONE;
        sqlite3_reset(commit_);
    }
    if (!ok) {
        const std::string err = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        logLine("Preferences: save failed (" + err + "); the values are kept in memory");
    }
    lastSaveOk_ = ok;
    return ok;
}

bool SqlitePrefs::flush() {
    if (db_ == nullptr) return false;
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePrefs::close() {
    if (db_ == nullptr) return;
    sqlite3_stmt* check = nullptr;
    bool healthy = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        healthy = text != nullptr && std::string_view(text) == "ok";
    }
    sqlite3_finalize(check);
    if (healthy) makeGoodCopy();
    closeDb();
}

}  // namespace platform::host
