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

// Copies the open database db to target through target.tmp: written, synced, renamed over
// target, and the folder synced. On failure target is untouched and why says what failed.
bool copyDatabase(sqlite3* db, const std::filesystem::path& target, std::string& why);

}  // namespace platform::host::sqlite_files
