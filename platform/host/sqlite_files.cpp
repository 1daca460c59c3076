/*
 * Keeps damaged SQLite files under a second name and puts complete copies in place of a database.
 * Both copying functions build a .tmp file beside the target, sync it, rename it over the target
 * and sync the folder, in that order. In a repair keepAside comes before restoreCopy, because the
 * old write-ahead log must be gone before another database takes the name. Failures come back as
 * false with the reason in why.
 */
#include "platform/host/sqlite_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace platform::host::sqlite_files {

namespace fs = std::filesystem;

// Appends to the full name, as SQLite does: a.sqlite with -wal gives a.sqlite-wal.
fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

bool syncPath(const fs::path& p, bool folder) {
    // A symbolic link at the end of the path makes the open fail, as does a non-folder when folder
    // is set.
    const int fd = ::open(p.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool meansDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path freeDamagedName(const fs::path& folder, const char* stem) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::error_code ec;
    // The first try has no number; the second, within the same second of local time, gets -2
    // before .sqlite.
    for (int n = 1;; ++n) {
        std::string name = stem;
        name += ".damaged-";
        name += stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".sqlite";
        fs::path candidate = folder / name;
        // The link itself is looked at, so a dangling link counts as a taken name.
        const fs::file_type type = fs::symlink_status(candidate, ec).type();
        if (type == fs::file_type::not_found) return candidate;
        // A folder that cannot be looked into (or a name it cannot hold) would never answer
        // "not found": no name, so the caller leaves the file where it is.
        if (type == fs::file_type::none || n >= 1000) return {};
    }
}

// A file that is already missing is no error, and other failures are ignored rather than thrown.
void removeWithItsLog(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(withSuffix(file, "-wal"), ec);
    fs::remove(withSuffix(file, "-shm"), ec);
}

void (*afterRepairStep)(const char* step) = nullptr;

namespace {

void stepDone(const char* step) {
    if (afterRepairStep != nullptr) afterRepairStep(step);
}

// A second name for file: a hard link, or a synced copy where links cannot be made.
bool secondName(const fs::path& file, const fs::path& name, std::string& why) {
    std::error_code ec;
    // A link names the same data, so nothing is copied, and a later rename over the file's own
    // name leaves this one on the old contents.
    fs::create_hard_link(file, name, ec);
    if (!ec) return true;
    std::error_code copyEc;
    fs::copy_file(file, name, copyEc);
    if (copyEc || !syncPath(name)) {
        why = (copyEc ? copyEc : ec).message();
        fs::remove(name, copyEc);
        return false;
    }
    return true;
}

}  // namespace

bool keepAside(const fs::path& file, const fs::path& aside, std::string& why) {
    if (aside.empty()) {
        why = "no free name beside it";
        return false;
    }
    if (!secondName(file, aside, why)) return false;
    std::error_code ec;
    const fs::path wal = withSuffix(file, "-wal");
    // A database that was closed cleanly usually has no log, so a missing one is not a failure.
    if (fs::symlink_status(wal, ec).type() == fs::file_type::regular) {
        std::string whyWal;
        // The log's second name follows aside's, so SQLite finds the pair together when aside is
        // opened.
        if (!secondName(wal, withSuffix(aside, "-wal"), whyWal)) {
            fs::remove(aside, ec);
            why = "its write-ahead log: " + whyWal;
            return false;
        }
    }
    // The second names are synced before the log goes; otherwise a power loss could keep the
    // removal and lose the names.
    syncPath(file.parent_path(), true);
    stepDone("kept aside");
    fs::remove(wal, ec);
    fs::remove(withSuffix(file, "-shm"), ec);
    syncPath(file.parent_path(), true);
    stepDone("log removed");
    return true;
}

bool restoreCopy(const fs::path& good, const fs::path& file, std::string& why) {
    // Same folder as file, because a rename is atomic only within one file system.
    const fs::path tmp = withSuffix(file, ".tmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    // Only the main file is copied, so good must be complete without a log of its own.
    fs::copy_file(good, tmp, ec);
    if (ec || !syncPath(tmp)) {
        why = ec ? ec.message() : "cannot sync the copy";
        fs::remove(tmp, ec);
        return false;
    }
    stepDone("copy written");
    // The rename is atomic: the file's name holds the old file or the whole copy.
    fs::rename(tmp, file, ec);
    if (ec) {
        why = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    syncPath(file.parent_path(), true);
    stepDone("copy in place");
    return true;
}

// Reads through the open connection, so committed pages still in the write-ahead log are included,
// which a plain file copy would miss.
bool copyDatabase(sqlite3* db, const fs::path& target, std::string& why) {
    const fs::path tmp = withSuffix(target, ".tmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    // A journal left by a killed copy could be rolled back into the new file.
    fs::remove(withSuffix(tmp, "-journal"), ec);

    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(dst, "main", db, "main");
        // -1 copies all pages in one step; a busy or locked result counts as failure and is not
        // retried.
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        // Finishing the backup leaves any copy error in dst, so it is checked once more.
        ok = ok && sqlite3_errcode(dst) == SQLITE_OK;
    }
    // Taken before the close, which frees the message. It is set on success too, so why means
    // something only when the result is false.
    why = dst != nullptr ? sqlite3_errmsg(dst) : "out of memory";
    sqlite3_close(dst);
    if (ok && !syncPath(tmp)) {
        ok = false;
        why = "cannot sync the copy";
    }
    if (ok) {
        // The rename is atomic: the previous copy stays whole until the new one is complete.
        fs::rename(tmp, target, ec);
        if (ec) {
            ok = false;
            why = ec.message();
        }
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    syncPath(target.parent_path(), true);
    return true;
}

}  // namespace platform::host::sqlite_files
