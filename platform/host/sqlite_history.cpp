/*
 * Stores spin history rows in one SQLite table through three prepared statements on a connection
 * the caller owns and closes. Attaching prepares the read statement, and the insert and trim
 * statements too when the database is writable, so a null statement marks what cannot be done.
 * Writing neither begins nor commits: it relies on the caller's transaction to undo a
 * half-finished batch. Reading checks each stored row before it is converted and hands the rows
 * back in ascending id order.
 */
#include "platform/host/sqlite_history.h"

#include <sqlite3.h>

#include <cstdint>

namespace platform::host {

namespace {

// This order is shared by the indexes in readRow, the values array in write and the placeholders
// ?1 to ?15, so a column added or moved here must change in all of them and in COLUMN_COUNT.
constexpr const char* COLUMNS =
    "id, time, lines, bet, price, line_win, bad_luck_win, bad_luck_run, bonus_games, bonus_open, bonus_win, "
    "jackpot, jackpot_win, sena_win, credit_after";
constexpr int COLUMN_COUNT = 15;

bool fitsUnsigned32(sqlite3_stmt* st, int col) {
    // The type is tested first because sqlite3_column_int64 converts silently: a NULL or
    // non-numeric text would come back as 0 and pass the range test.
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, col);
    return v >= 0 && v <= 0xFFFFFFFFll;
}

std::uint32_t u32(sqlite3_stmt* st, int col) { return static_cast<std::uint32_t>(sqlite3_column_int64(st, col)); }

// The row at the statement's cursor, if it is one a spin can make.
bool readRow(sqlite3_stmt* st, engine::SpinHistoryRow& row) {
    // Every column is checked before any is converted, so the narrowing cast in u32 cannot lose
    // bits.
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        if (!fitsUnsigned32(st, c)) return false;
    }
    row.id = u32(st, 0);
    row.time = u32(st, 1);
    const std::uint32_t lines = u32(st, 2), bet = u32(st, 3), run = u32(st, 7), games = u32(st, 8);
    const std::uint32_t open = u32(st, 9), jackpot = u32(st, 11);
    if (row.id == 0 || lines < 1 || lines > 25 || bet < 1 || bet > 10) return false;
    // The mask lets through only bits 1 to 6 of games: 6 (binary 110) passes, while 1 and 128 are
    // refused. What passes is at most 126 and fits the 8-bit field.
    if (!(run == 0 || run == 5 || run == 6 || run == 7) || (games & ~0x7Eu) != 0 || open > 1 || jackpot > 2) return false;
    row.lines = static_cast<std::uint8_t>(lines);
    row.bet = static_cast<std::uint8_t>(bet);
    row.price = u32(st, 4);
    // Cannot overflow: the limits above cap the product at 25 * 10 = 250.
    if (row.price != lines * bet) return false;
    row.lineWin = u32(st, 5);
    row.badLuckWin = u32(st, 6);
    row.badLuckRun = static_cast<std::uint8_t>(run);
    row.bonusGames = static_cast<std::uint8_t>(games);
    row.bonusOpen = open == 1;
    row.bonusWin = u32(st, 10);
    row.jackpot = static_cast<std::uint8_t>(jackpot);
    row.jackpotWin = u32(st, 12);
    row.senaWin = u32(st, 13);
    row.creditAfter = u32(st, 14);
    return true;
}

}  // namespace

bool SqliteHistory::attach(sqlite3* db, bool writable, std::string& why) {
    // Statements from an earlier attach are finalized first, or their pointers would be
    // overwritten and leaked.
    detach();
    if (writable) {
        const char* create =
            "CREATE TABLE IF NOT EXISTS spin_history(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
            "lines INTEGER NOT NULL, bet INTEGER NOT NULL, price INTEGER NOT NULL, line_win INTEGER NOT NULL, "
            "bad_luck_win INTEGER NOT NULL, bad_luck_run INTEGER NOT NULL, bonus_games INTEGER NOT NULL, "
            "bonus_open INTEGER NOT NULL, bonus_win INTEGER NOT NULL, jackpot INTEGER NOT NULL, "
            "jackpot_win INTEGER NOT NULL, sena_win INTEGER NOT NULL, credit_after INTEGER NOT NULL)";
        if (sqlite3_exec(db, create, nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            return false;
        }
    }
    // Descending order makes the limit keep the newest ids; read turns them round again.
    const std::string select = std::string("SELECT ") + COLUMNS + " FROM spin_history ORDER BY id DESC LIMIT " +
                               std::to_string(engine::SPIN_HISTORY_LIMIT);
    // On a database that is not writable the table was not created above, so a missing one shows
    // up here as a failed prepare.
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &read_, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        detach();
        return false;
    }
    if (writable) {
        const std::string insert = std::string("INSERT OR REPLACE INTO spin_history(") + COLUMNS +
                                   ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &write_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM spin_history WHERE id <= ?1", -1, &trim_, nullptr) != SQLITE_OK) {
            // The message is copied before detach, whose SQLite calls could replace it.
            why = sqlite3_errmsg(db);
            detach();
            return false;
        }
    }
    db_ = db;
    return true;
}

void SqliteHistory::detach() {
    // Finalizing a null statement does nothing, so this works after a partial attach and when
    // repeated. It has to run before the connection closes, since sqlite3_close refuses while
    // statements remain.
    for (sqlite3_stmt** st : {&write_, &trim_, &read_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    db_ = nullptr;
}

bool SqliteHistory::write(std::span<const engine::SpinHistoryRow> rows) {
    if (write_ == nullptr) return false;
    std::uint32_t newest = 0;
    bool ok = true;
    for (const engine::SpinHistoryRow& r : rows) {
        const sqlite3_int64 values[COLUMN_COUNT] = {r.id,         r.time,        r.lines,      r.bet,      r.price,
                                                    r.lineWin,    r.badLuckWin,  r.badLuckRun, r.bonusGames,
                                                    r.bonusOpen,  r.bonusWin,    r.jackpot,    r.jackpotWin,
                                                    r.senaWin,    r.creditAfter};
        for (int c = 0; ok && c < COLUMN_COUNT; ++c) ok = sqlite3_bind_int64(write_, c + 1, values[c]) == SQLITE_OK;
        ok = ok && sqlite3_step(write_) == SQLITE_DONE;
        // Reset on failure as well, because a statement that has been stepped cannot be bound
        // again until it is reset.
        sqlite3_reset(write_);
        if (!ok) return false;
        if (r.id > newest) newest = r.id;
    }
    if (newest <= engine::SPIN_HISTORY_LIMIT) return true;  // nothing old enough to drop yet
    // Trims by id, not by row count: if newest is the limit plus 3, ids 1 to 3 go, and gaps in the
    // ids leave fewer rows than the limit.
    ok = sqlite3_bind_int64(trim_, 1, sqlite3_int64{newest} - sqlite3_int64{engine::SPIN_HISTORY_LIMIT}) == SQLITE_OK &&
         sqlite3_step(trim_) == SQLITE_DONE;
    sqlite3_reset(trim_);
    return ok;
}

std::deque<engine::SpinHistoryRow> SqliteHistory::read(const std::function<void(const std::string&)>& logLine) {
    std::deque<engine::SpinHistoryRow> rows;
    if (read_ == nullptr) return rows;
    int rc = SQLITE_OK;
    int skipped = 0;
    while ((rc = sqlite3_step(read_)) == SQLITE_ROW) {
        engine::SpinHistoryRow row;
        if (readRow(read_, row)) {
            rows.push_front(row);
        } else {
            ++skipped;
        }
    }
    // The loop also ends on an error; rows read before it are still returned.
    if (rc != SQLITE_DONE) logLine(std::string("Preferences: cannot read the spin history (") + sqlite3_errmsg(db_) + ")");
    // Ends the read even after an error, so the statement holds no snapshot open and can run
    // again.
    sqlite3_reset(read_);
    if (skipped > 0) {
        logLine("Preferences: " + std::to_string(skipped) +
                " row(s) of the spin history hold values no spin can make; they are left out");
    }
    return rows;
}

}  // namespace platform::host
