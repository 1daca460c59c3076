// The spin history's table in the preference store's database: one row per spin, keyed by the
// spin's id, written inside the transaction of the save it goes with and trimmed there to the
// newest engine::SPIN_HISTORY_LIMIT ids. Rows are read back checked: a row no spin can make (a
// file edited by hand) is left out with a log line, and the rest are used.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>

#include "engine/host.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::host {

class SqliteHistory {
public:
    SqliteHistory() = default;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;
    ~SqliteHistory() { detach(); }

    // Uses db's table, creating it first when the database can be written. False with why when
    // the table cannot be made or read; the store then goes on without it.
    bool attach(sqlite3* db, bool writable, std::string& why);
    void detach();
    bool attached() const { return read_ != nullptr; }
    bool writable() const { return write_ != nullptr; }

    // Inside the caller's open transaction: writes the rows and drops the ones too old to keep.
    bool write(std::span<const engine::SpinHistoryRow> rows);
    // The rows kept, oldest first; logLine hears of any row left out.
    std::deque<engine::SpinHistoryRow> read(const std::function<void(const std::string&)>& logLine);

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* trim_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
};

}  // namespace platform::host
