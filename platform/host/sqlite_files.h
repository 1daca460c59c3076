// What the game's SQLite files (the preference store, the purchase ledger) share: what counts
// as damage, the name a damaged file is moved aside to, and copying a database to its last good
// copy so that a kill at any moment leaves either the old copy or the new one whole.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace platform::host::sqlite_files {

std::filesystem::path withSuffix(const std::filesystem::path& p, const char* suffix);

// Pushes a file's contents (or a folder's entries) to the disk; false when it could not.
bool syncPath(const std::filesystem::path& p, bool folder = false);

// Only a file SQLite itself calls corrupt, or not a database at all, is damaged. Every other
// failure (busy, locked, full, read-only, cannot open, out of memory) says the file cannot be
// used now, not that it is bad.
bool meansDamage(int rc);

// "<stem>.damaged-<local time>.sqlite" in folder, or with "-<n>" after the time when that name
// is taken: a second incident never overwrites the first. Empty when no free name can be found
// there (the folder cannot be looked into): renaming to it fails, and the file stays.
std::filesystem::path freeDamagedName(const std::filesystem::path& folder, const char* stem);

// Removes a database file with its write-ahead log and index.
void removeWithItsLog(const std::filesystem::path& file);

// A repair never leaves the file's name empty: the damaged file is kept aside by a second name
// while it still stands in its place, its log and index go, then the good copy is written to
// file.tmp, synced and renamed over it. A kill between any two steps leaves either the damaged
// file (repaired again at the next start) or the good copy in place, never nothing.
//
// Keeps file (and its write-ahead log) under aside too, without moving it: a hard link, or a
// synced copy where the file system has none; then removes file's log and index, which must not
// be replayed into what takes its place, and syncs the folder. False, with why, when the file
// could not be kept: then nothing was changed.
bool keepAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string& why);
// Puts a copy of good in file's place: written to file.tmp, synced, renamed over file, the
// folder synced. Until the rename file is untouched; false, with why, when it could not.
bool restoreCopy(const std::filesystem::path& good, const std::filesystem::path& file, std::string& why);
// Tests kill a repair between its steps here: called after each step with its name ("kept
// aside", "log removed", "copy written", "copy in place"). Null in the game.
extern void (*afterRepairStep)(const char* step);

// Copies the open database db to target through target.tmp: written, synced, renamed over
// target, and the folder synced. On failure target is untouched and why says what failed.
bool copyDatabase(sqlite3* db, const std::filesystem::path& target, std::string& why);

}  // namespace platform::host::sqlite_files
