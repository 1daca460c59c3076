#include "platform/host/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "platform/host/sqlite_files.h"

namespace platform::host {

namespace fs = std::filesystem;

namespace {

using sqlite_files::meansDamage;
using sqlite_files::syncPath;
using sqlite_files::withSuffix;

// A file name as a URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const fs::path& p) {
    std::string out;
    for (const char c : p.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += '%';
            out += HEX[(c >> 4) & 0xF];
            out += HEX[c & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// The one text cell of a pragma, or empty with rc set to the failure.
std::string pragmaText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::string text;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            text = t != nullptr ? t : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return text;
}

std::int64_t countOf(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::int64_t n = -1;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            n = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return n;
}

}  // namespace

SqlitePrefs::SqlitePrefs(fs::path folder, engine::DebugLog& log) : SqlitePrefs(std::move(folder), log, Options{}) {}

SqlitePrefs::SqlitePrefs(fs::path folder, engine::DebugLog& log, Options options)
    : folder_(std::move(folder)), log_(log), options_(options) {
    dbPath_ = folder_ / FILE_NAME;
    goodPath_ = folder_ / GOOD_COPY_NAME;

    std::error_code ec;
    if (folder_.empty()) {
        logLine("Preferences: no data folder; values are kept in memory only");
        opened_ = Opened::MemoryOnly;
        return;
    }
    if (options_.neverWrite) {
        openNeverWriting();
        return;
    }
    fs::create_directories(folder_, ec);
    if (ec) {
        logLine("Preferences: cannot create the folder " + folder_.string() + " (" + ec.message() +
                "); values are kept in memory only");
        opened_ = Opened::MemoryOnly;
        return;
    }

    const auto status = fs::symlink_status(dbPath_, ec);
    if (status.type() != fs::file_type::not_found) {
        openExisting();
        return;
    }
    // A write-ahead log without its database belongs to nothing; it must not be replayed into
    // the new file.
    fs::remove(withSuffix(dbPath_, "-wal"), ec);
    fs::remove(withSuffix(dbPath_, "-shm"), ec);
    // The file is gone but its last good copy is here (a repair ended between its steps, or the
    // file was deleted): the state comes back from the copy, it is not a first start.
    if (fs::symlink_status(goodPath_, ec).type() == fs::file_type::regular) {
        logLine("Preferences: " + dbPath_.string() + " is missing; its last good copy is put back");
        if (restoreGoodCopy()) {
            opened_ = Opened::RestoredGoodCopy;
            return;
        }
    }
    startFromNothing(Opened::Fresh);
}

// A new, empty store. Nothing was in it, so it makes no good copy until something is saved in it.
void SqlitePrefs::startFromNothing(Opened how) {
    std::error_code ec;
    if (fs::symlink_status(goodPath_, ec).type() == fs::file_type::regular) {
        // It could not be put back now (no room for the copy): it is the state, kept for the next
        // start, and no empty store is made that a later copy would replace it with.
        logLine("Preferences: the last good copy " + goodPath_.string() +
                " cannot be put back now; this session is not saved and the copy is kept for the next start");
        opened_ = Opened::MemoryOnly;
        return;
    }
    std::string why;
    if (openChecked(dbPath_, true, false, why) == Verdict::Usable) {
        opened_ = how;
        madeFromNothing_ = true;
    } else {
        logLine("Preferences: cannot create " + dbPath_.string() + " (" + why + "); values are kept in memory only");
        opened_ = Opened::MemoryOnly;
    }
}

SqlitePrefs::~SqlitePrefs() { close(); }

void SqlitePrefs::openNeverWriting() {
    std::error_code ec;
    std::string why = "there is none";
    if (fs::symlink_status(dbPath_, ec).type() == fs::file_type::regular &&
        openChecked(dbPath_, false, true, why) == Verdict::Usable) {
        opened_ = Opened::NotSaved;
        logLine("Preferences: read " + dbPath_.string() + " without writing; this run saves nothing");
        return;
    }
    logLine("Preferences: " + dbPath_.string() + " cannot be read without writing (" + why +
            "); this run starts from the defaults and saves nothing");
    opened_ = Opened::MemoryOnly;
}

void SqlitePrefs::logLine(const std::string& text) { log_.line(text); }

void SqlitePrefs::openExisting() {
    std::error_code ec;
    const auto size = fs::file_size(dbPath_, ec);
    if (!ec && size > MAX_GOOD_COPY_BYTES) {
        oversized_ = true;
        logLine("Preferences: " + dbPath_.string() + " is " + std::to_string(size) +
                " bytes, far more than the game stores; only the game's keys are read from it and it is not copied "
                "as the last good copy");
    }

    std::string why;
    Verdict verdict = openChecked(dbPath_, false, false, why);
    if (verdict == Verdict::Usable) {
        opened_ = readOnly_ ? Opened::ReadOnly : Opened::Loaded;
        if (readOnly_) {
            logLine("Preferences: " + dbPath_.string() + " can be read but not written; saves are retried");
        } else {
            makeGoodCopy();
        }
        return;
    }

    if (verdict == Verdict::Empty) {
        if (!fs::exists(goodPath_, ec)) {
            // Made by a first start that ended before its table was: nothing was ever stored.
            logLine("Preferences: " + dbPath_.string() + " holds no table yet (" + why + "); starting a new store");
            sqlite_files::removeWithItsLog(dbPath_);
            startFromNothing(Opened::Fresh);
            return;
        }
        verdict = Verdict::Damaged;  // it held a state once: truncated
    }

    if (verdict == Verdict::Unavailable) {
        logLine("Preferences: cannot open " + dbPath_.string() + " for writing now (" + why +
                "); it is not damaged and is left as it is");
        std::string whyRead;
        verdict = openChecked(dbPath_, false, true, whyRead);
        if (verdict == Verdict::Usable) {
            opened_ = Opened::ReadOnly;
            logLine("Preferences: read " + dbPath_.string() + " without writing; saves are retried");
            return;
        }
        if (verdict != Verdict::Damaged) {
            logLine("Preferences: cannot read " + dbPath_.string() + " now either (" + whyRead +
                    "); this session is not saved and the file is kept for the next start");
            opened_ = Opened::Unreadable;
            return;
        }
        why = whyRead;
    }

    if (!keepDamagedAside(why)) {
        opened_ = Opened::MemoryOnly;
        return;
    }
    if (restoreGoodCopy()) {
        opened_ = Opened::RestoredGoodCopy;
        return;
    }
    logLine("Preferences: no usable last good copy; starting from the defaults");
    // The damaged file is kept aside: its name can take a new store.
    sqlite_files::removeWithItsLog(dbPath_);
    startFromNothing(Opened::DefaultsAfterDamage);
}

bool SqlitePrefs::exec(const char* sql, std::string& why) {
    goodCopyCurrent_ = false;
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    why = err != nullptr ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    return false;
}

// Opens path and checks it. Only a usable file replaces the connection in use; on any other
// verdict the connection in use (if any) stays.
SqlitePrefs::Verdict SqlitePrefs::openChecked(const fs::path& path, bool create, bool readOnly, std::string& why) {
    std::error_code ec;
    if (!create) {
        const auto size = fs::file_size(path, ec);
        if (ec) {
            why = ec.message();
            return Verdict::Unavailable;
        }
        if (size == 0) {
            why = "empty file";
            return Verdict::Empty;
        }
    }

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_NOFOLLOW;
    std::string name = path.string();
    if (readOnly) {
        flags |= SQLITE_OPEN_READONLY;
        // With no write-ahead log to replay, the file alone is the whole state and can be read
        // without creating anything beside it (a full disk leaves no room for the log's index).
        const auto walSize = fs::file_size(withSuffix(path, "-wal"), ec);
        if (ec || walSize == 0) {
            flags |= SQLITE_OPEN_URI;
            name = "file:" + uriPath(path) + "?immutable=1";
        }
    } else {
        flags |= SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    }
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    auto fail = [&](int code, std::string text) {
        why = std::move(text);
        sqlite3_close(db);
        return meansDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc, db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(options_.busyTimeout.count()));

    // The check reads every page, so a garbled or truncated file fails here. A file far beyond
    // what the game stores gets the quicker check.
    const std::string verdict = pragmaText(db, oversized_ ? "PRAGMA quick_check" : "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        sqlite3_close(db);
        return Verdict::Damaged;
    }

    if (!readOnly) {
        const std::string mode = pragmaText(db, "PRAGMA journal_mode=WAL", rc);
        if (rc != SQLITE_OK || mode != "wal") {
            return fail(rc == SQLITE_OK ? SQLITE_CANTOPEN : rc,
                        "cannot switch to write-ahead logging: " + std::string(sqlite3_errmsg(db)));
        }
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
        if (create) {
            rc = sqlite3_exec(db,
                              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                              "WITHOUT ROWID",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
        }
    }

    const std::int64_t ours = countOf(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", rc);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (ours == 0) {
        const std::int64_t tables = countOf(db, "SELECT count(*) FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
        why = "no preference table";
        sqlite3_close(db);
        return tables == 0 ? Verdict::Empty : Verdict::Damaged;
    }
    // Every value a 32-bit integer, checked by the database without reading anything into memory.
    const std::int64_t bad = countOf(db,
                                     "SELECT count(*) FROM prefs WHERE typeof(value) <> 'integer' "
                                     "OR value < -2147483648 OR value > 2147483647",
                                     rc);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (bad != 0) {
        why = "a value that is not a 32-bit integer";
        sqlite3_close(db);
        return Verdict::Damaged;
    }

    closeDb();
    db_ = db;
    readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;
    if (!prepareStatements()) {
        why = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_);
        closeDb();
        return meansDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    }
    attachHistory();
    return Verdict::Usable;
}

void SqlitePrefs::attachHistory() {
    std::string why;
    if (!history_.attach(db_, !readOnly_, why)) {
        logLine("Preferences: the spin history's table cannot be used (" + why + "); its rows are kept in memory only");
    }
}

bool SqlitePrefs::setIntsAndHistory(std::span<const engine::PrefEntry> entries,
                                    std::span<const engine::SpinHistoryRow> rows) {
    if (db_ == nullptr || opened_ == Opened::Unreadable || (!readOnly_ && !history_.writable())) {
        return PreferenceStore::setIntsAndHistory(entries, rows);
    }
    pendingRows_ = rows;
    const bool ok = setInts(entries);
    pendingRows_ = {};
    return ok;
}

std::deque<engine::SpinHistoryRow> SqlitePrefs::spinHistory() {
    if (!history_.attached()) return PreferenceStore::spinHistory();
    return history_.read([this](const std::string& line) { logLine(line); });
}

bool SqlitePrefs::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback_, nullptr) == SQLITE_OK;
}

void SqlitePrefs::closeDb() {
    history_.detach();
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    readOnly_ = false;
}

// The damaged file stays in its place, under a second name of its own for inspection, until the
// good copy is renamed over it.
bool SqlitePrefs::keepDamagedAside(const std::string& why) {
    closeDb();
    const fs::path aside = sqlite_files::freeDamagedName(folder_, "preferences");
    std::string whyNot;
    if (!sqlite_files::keepAside(dbPath_, aside, whyNot)) {
        logLine("Preferences: " + dbPath_.string() + " failed its check (" + why + ") and cannot be kept aside (" +
                whyNot + "); values are kept in memory only");
        return false;
    }
    movedAside_ = aside;
    logLine("Preferences: " + dbPath_.string() + " failed its check (" + why + "); moved aside to " + aside.string());
    return true;
}

bool SqlitePrefs::restoreGoodCopy() {
    std::error_code ec;
    if (fs::symlink_status(goodPath_, ec).type() != fs::file_type::regular) return false;
    // A copy that is not one kept for inspection, out of the way of the copies made from now on.
    auto setAside = [&] {
        const fs::path aside = sqlite_files::freeDamagedName(folder_, "preferences.good");
        fs::rename(goodPath_, aside, ec);
        if (!ec) logLine("Preferences: the unusable last good copy was moved aside to " + aside.string());
        syncPath(folder_, true);
    };
    if (fs::file_size(goodPath_, ec) > MAX_GOOD_COPY_BYTES) {
        logLine("Preferences: the last good copy " + goodPath_.string() + " is larger than any save; not used");
        setAside();
        return false;
    }
    std::string why;
    if (!sqlite_files::restoreCopy(goodPath_, dbPath_, why)) {
        logLine("Preferences: cannot copy the last good copy " + goodPath_.string() + " (" + why + ")");
        return false;
    }
    const Verdict verdict = openChecked(dbPath_, false, false, why);
    if (verdict != Verdict::Usable) {
        closeDb();
        sqlite_files::removeWithItsLog(dbPath_);
        if (verdict == Verdict::Unavailable) {
            logLine("Preferences: the last good copy " + goodPath_.string() + " cannot be opened now (" + why + ")");
            return false;
        }
        logLine("Preferences: the last good copy " + goodPath_.string() + " failed its check too (" + why + ")");
        setAside();
        return false;
    }
    logLine("Preferences: restored the last good copy " + goodPath_.string());
    return true;
}

bool SqlitePrefs::makeGoodCopy() {
    // A store made from nothing holds nothing worth keeping until its first save.
    if (db_ == nullptr || readOnly_ || oversized_ || madeFromNothing_) return false;
    lastGoodCopy_ = std::chrono::steady_clock::now();
    int rc = SQLITE_OK;
    const std::string verdict = pragmaText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK || verdict != "ok") {
        logLine("Preferences: the database fails its check (" + (rc != SQLITE_OK ? std::string(sqlite3_errmsg(db_)) : verdict) +
                "); the last good copy is kept as it is");
        return false;
    }
    std::string why;
    if (!sqlite_files::copyDatabase(db_, goodPath_, why)) {
        logLine("Preferences: cannot make the last good copy (" + why + ")");
        return false;
    }
    goodCopyCurrent_ = true;
    return true;
}

void SqlitePrefs::remember(engine::PrefKey key, std::int32_t value) {
    if (key.id >= values_.size()) {
        values_.resize(key.id + 1, 0);
        known_.resize(key.id + 1, UNKNOWN);
    }
    values_[key.id] = value;
    known_[key.id] = PRESENT;
}

std::int32_t SqlitePrefs::getInt(std::string_view key, std::int32_t defaultValue) {
    if (key.size() > MAX_KEY_BYTES) return defaultValue;  // no key of ours is that long
    const engine::PrefKey k = this->key(key);
    if (k.id < known_.size() && known_[k.id] != UNKNOWN) return known_[k.id] == PRESENT ? values_[k.id] : defaultValue;
    if (k.id >= values_.size()) {
        values_.resize(k.id + 1, 0);
        known_.resize(k.id + 1, UNKNOWN);
    }
    if (select_ == nullptr) return defaultValue;  // nothing loaded: not remembered, so a later open can read it

    // Keys and values are bound, never spliced into the SQL text.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        values_[k.id] = sqlite3_column_int(select_, 0);  // every value passed the 32-bit check at open
        known_[k.id] = PRESENT;
    } else if (rc == SQLITE_DONE) {
        known_[k.id] = ABSENT;
    } else {
        // A value that cannot be read must not be replaced by a default and then saved over.
        logLine("Preferences: cannot read \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) +
                "); this session is not saved and the file is kept for the next start");
        opened_ = Opened::Unreadable;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return known_[k.id] == PRESENT ? values_[k.id] : defaultValue;
}

std::int32_t SqlitePrefs::getCommittedInt(std::string_view key, std::int32_t defaultValue) {
    if (select_ == nullptr || key.size() > MAX_KEY_BYTES) return defaultValue;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    const std::int32_t value = rc == SQLITE_ROW ? sqlite3_column_int(select_, 0) : defaultValue;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logLine("Preferences: cannot read \"" + std::string(key) + "\" from " + dbPath_.string() + " (" +
                sqlite3_errmsg(db_) + ")");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

bool SqlitePrefs::reopenForWriting() {
    const auto now = std::chrono::steady_clock::now();
    if (lastReopen_ != std::chrono::steady_clock::time_point{} && now - lastReopen_ < options_.reopenEvery) return false;
    lastReopen_ = now;
    std::string why;
    if (openChecked(dbPath_, false, false, why) != Verdict::Usable || readOnly_) {
        if (db_ == nullptr || readOnly_) {
            // Keep reading what is not read yet.
            std::string whyRead;
            if (db_ == nullptr) openChecked(dbPath_, false, true, whyRead);
        }
        return false;
    }
    opened_ = Opened::Loaded;
    logLine("Preferences: " + dbPath_.string() + " can be written again");
    return true;
}

bool SqlitePrefs::commit(std::span<const engine::PrefEntry> entries) {
    goodCopyCurrent_ = false;  // even a save that fails may have written some of its pages
    bool ok = sqlite3_step(begin_) == SQLITE_DONE;
    sqlite3_reset(begin_);
    for (std::size_t i = 0; ok && i < entries.size(); ++i) {
        if (entries[i].key.id >= keyCount()) continue;
        const std::string& text = keyText(entries[i].key);
        ok = sqlite3_bind_text(upsert_, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_int(upsert_, 2, entries[i].value) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok && !pendingRows_.empty()) ok = history_.write(pendingRows_);
    if (ok) {
        ok = sqlite3_step(commit_) == SQLITE_DONE;
        sqlite3_reset(commit_);
    }
    if (!ok) {
        lastError_ = sqlite3_extended_errcode(db_);
        const std::string err = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        logLine("Preferences: save failed (" + err + "); the values are kept in memory and saved again with the next save");
    }
    return ok;
}

// A start on a read-only file leaves the write-ahead log's index (and log) read-only behind it
// when SQLite makes them then: once the file can be written again, every save through that index
// still fails as read-only. Such a save makes the two files of this user's writable again,
// reopens the connection (the index is mapped per connection) and saves once more.
bool SqlitePrefs::reopenAfterReadOnly(std::span<const engine::PrefEntry> entries) {
    if ((lastError_ & 0xFF) != SQLITE_READONLY || db_ == nullptr) return false;
    std::string mended;
    for (const char* suffix : {"-shm", "-wal"}) {
        const fs::path p = withSuffix(dbPath_, suffix);
        struct stat st {};
        // Only a file of ours, and only its owner's write bit: nothing is opened to anyone else.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if ((st.st_mode & S_IWUSR) != 0) continue;
        if (::chmod(p.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0) {
            mended += (mended.empty() ? "" : ", ") + p.filename().string();
        }
    }
    logLine("Preferences: a save failed as read-only; reopening " + dbPath_.string() +
            (mended.empty() ? std::string() : " (made " + mended + " writable again)") + " and saving again");
    closeDb();
    std::string why;
    if (openChecked(dbPath_, false, false, why) != Verdict::Usable || readOnly_) {
        logLine("Preferences: " + dbPath_.string() + " cannot be written (" + (why.empty() ? "read-only" : why) +
                "); the values are kept in memory and saved again with the next save");
        if (db_ == nullptr) {
            std::string whyRead;
            openChecked(dbPath_, false, true, whyRead);  // keep reading what is not read yet
        }
        return false;
    }
    if (!commit(entries)) return false;
    logLine("Preferences: saved after reopening " + dbPath_.string());
    return true;
}

bool SqlitePrefs::setInts(std::span<const engine::PrefEntry> entries) {
    std::size_t valid = 0;
    for (const auto& e : entries) {
        if (e.key.id >= keyCount() || keyText(e.key).size() > MAX_KEY_BYTES) continue;  // not a key we store
        remember(e.key, e.value);
        ++valid;
    }
    if (valid != entries.size()) logLine("Preferences: a save named keys this store does not keep; they were skipped");
    if (options_.neverWrite) {
        if (!warnedMemoryOnly_) {
            logLine("Preferences: this run does not write the player's data; the values are kept in memory only");
            warnedMemoryOnly_ = true;
        }
        lastSaveOk_ = false;
        return false;
    }
    if (db_ == nullptr || opened_ == Opened::Unreadable) {
        if (!warnedMemoryOnly_) {
            logLine("Preferences: no open store; the values are kept in memory only");
            warnedMemoryOnly_ = true;
        }
        lastSaveOk_ = false;
        return false;
    }
    if (readOnly_ && !reopenForWriting()) {
        logLine("Preferences: save failed (" + dbPath_.string() + " cannot be written now); the values are kept in memory");
        lastSaveOk_ = false;
        return false;
    }
    lastSaveOk_ = commit(entries) || reopenAfterReadOnly(entries);
    if (lastSaveOk_) madeFromNothing_ = false;
    if (lastSaveOk_ && std::chrono::steady_clock::now() - lastGoodCopy_ >= options_.goodCopyEvery) makeGoodCopy();
    if (lastSaveOk_ && afterSave_) afterSave_();
    return lastSaveOk_;
}

bool SqlitePrefs::flush() {
    if (db_ == nullptr || readOnly_) return false;
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePrefs::close() {
    if (db_ == nullptr) return;
    if (opened_ != Opened::Unreadable && !options_.neverWrite && !goodCopyCurrent_) makeGoodCopy();
    closeDb();
    if (afterSave_) afterSave_();
}

}  // namespace platform::host
