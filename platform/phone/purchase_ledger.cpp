#include "platform/phone/purchase_ledger.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/phone/phone_log.h"

namespace phone::purchasing {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pending_purchase ("
    " transaction_id TEXT PRIMARY KEY NOT NULL,"
    " product_id TEXT NOT NULL,"
    " receipt TEXT NOT NULL,"
    " purchased_at INTEGER NOT NULL)";

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        log(std::string("Purchases: ") + (err ? err : "database error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool passesCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool good = false;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        good = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(st);
    return good;
}

}  // namespace

PurchaseLedger::PurchaseLedger(std::filesystem::path file) : file_(std::move(file)) {
    if (open()) return;
    // Damaged: keep it aside for inspection and start again rather than refuse every purchase.
    std::error_code ec;
    auto aside = file_;
    aside += ".damaged";
    std::filesystem::rename(file_, aside, ec);
    log("Purchases: the database " + file_.string() + " failed its check and was moved to " + aside.string());
    open();
}

PurchaseLedger::~PurchaseLedger() {
    if (db_) sqlite3_close(db_);
}

bool PurchaseLedger::open() {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        log(std::string("Purchases: cannot open ") + file_.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return false;
    }
    // A committed purchase must survive the process being killed right after.
    if (!passesCheck(db) || !exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL") ||
        !exec(db, kSchema)) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

bool PurchaseLedger::add(const PendingPurchase& p) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO pending_purchase (transaction_id, product_id, receipt, purchased_at)"
                           " VALUES (?1, ?2, ?3, ?4)",
                           -1, &st, nullptr) != SQLITE_OK) {
        log(std::string("Purchases: ") + sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_bind_text(st, 1, p.transactionId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, p.productId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, p.receipt.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, p.purchasedAt);
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) log(std::string("Purchases: cannot record a purchase: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return done;
}

bool PurchaseLedger::remove(const std::string& transactionId) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM pending_purchase WHERE transaction_id = ?1", -1, &st, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    sqlite3_bind_text(st, 1, transactionId.c_str(), -1, SQLITE_TRANSIENT);
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) log(std::string("Purchases: cannot finish a purchase: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return done;
}

std::vector<PendingPurchase> PurchaseLedger::pending() const {
    std::vector<PendingPurchase> out;
    if (!db_) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT transaction_id, product_id, receipt, purchased_at FROM pending_purchase"
                           " ORDER BY purchased_at, rowid",
                           -1, &st, nullptr) != SQLITE_OK) {
        return out;
    }
    auto text = [st](int col) {
        const auto* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        out.push_back({text(0), text(1), text(2), sqlite3_column_int64(st, 3)});
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace phone::purchasing
