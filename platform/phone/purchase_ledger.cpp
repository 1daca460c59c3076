#include "platform/phone/purchase_ledger.h"

#include <sqlite3.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/host/sqlite_files.h"
#include "platform/phone/phone_log.h"

namespace phone::purchasing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pending_purchase ("
    " transaction_id TEXT PRIMARY KEY NOT NULL,"
    " product_id TEXT NOT NULL,"
    " receipt TEXT NOT NULL,"
    " purchased_at INTEGER NOT NULL,"
    " check_sum INTEGER)";

// A check of a row's four fields (64-bit FNV-1a): a bit changed in any of them no longer matches.
std::int64_t rowCheck(const std::string& transactionId, const std::string& productId, const std::string& receipt,
                      long long purchasedAt) {
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::string_view text) {
        for (const char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        h ^= 0xFF;  // a field's end, so "ab" + "c" differs from "a" + "bc"
        h *= 1099511628211ull;
    };
    add(transactionId);
    add(productId);
    add(receipt);
    add(std::to_string(purchasedAt));
    return static_cast<std::int64_t>(h);
}

// The product the store's receipt names for this transaction, or empty when the receipt is not
// one of ours or names another transaction.
std::string productInReceipt(const std::string& receipt, const std::string& transactionId) {
    const nlohmann::json j = nlohmann::json::parse(receipt, nullptr, false);
    if (!j.is_object()) return {};
    const auto tx = j.find("transactionId");
    const auto product = j.find("productId");
    if (tx == j.end() || product == j.end() || !tx->is_string() || !product->is_string()) return {};
    if (tx->get<std::string>() != transactionId) return {};
    return product->get<std::string>();
}

// The verdict of SQLite's own check: "ok", or why not. rc says whether the check could run.
std::string checkVerdict(sqlite3* db, int& rc, const char* sql = "PRAGMA integrity_check") {
    sqlite3_stmt* st = nullptr;
    std::string verdict;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return verdict;
}

using platform::host::sqlite_files::meansDamage;
using platform::host::sqlite_files::removeWithItsLog;
using platform::host::sqlite_files::syncPath;
using platform::host::sqlite_files::withSuffix;

}  // namespace

fs::path PurchaseLedger::goodCopyFile() const { return withSuffix(file_, ".good"); }

PurchaseLedger::PurchaseLedger(fs::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        log("Purchases: no folder to keep purchases in; purchases are refused");
        return;
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const bool existed = fs::symlink_status(file_, ec).type() != fs::file_type::not_found;
    const bool hasGoodCopy = fs::symlink_status(goodCopyFile(), ec).type() == fs::file_type::regular;
    if (!existed) {
        // A log without its database belongs to nothing.
        fs::remove(withSuffix(file_, "-wal"), ec);
        fs::remove(withSuffix(file_, "-shm"), ec);
        // Gone, but its good copy is here (a repair ended between its steps, or the file was
        // deleted): the purchases it held come back from the copy.
        if (hasGoodCopy) {
            log("Purchases: " + file_.string() + " is missing; its last good copy is put back");
            if (restoreGoodCopy()) return;
            startFromNothing();
            return;
        }
    }
    std::string why;
    Verdict v = Verdict::Damaged;
    const auto size = existed ? fs::file_size(file_, ec) : std::uintmax_t{1};
    if (existed && !ec && size == 0) {
        if (!hasGoodCopy) {
            // Left by a first set-up that ended before its table was made: nothing was ever kept.
            removeWithItsLog(file_);
            v = open(why);
        } else {
            why = "empty file";  // it held purchases once: truncated
        }
    } else {
        v = open(why);
    }
    if (v == Verdict::Usable) {
        makeGoodCopy();
        return;
    }
    if (v == Verdict::Unavailable) {
        log("Purchases: cannot open " + file_.string() + " now (" + why +
            "); it is left as it is and purchases are refused until it can be");
        return;
    }
    // Damaged: kept aside under a name of its own, for inspection, and the last good copy is
    // used, so the paid purchases it held are still delivered. The damaged file keeps its place
    // until the copy is renamed over it: a kill at any step leaves a ledger to repair again.
    const fs::path aside = platform::host::sqlite_files::freeDamagedName(file_.parent_path(), "purchases");
    std::string whyNot;
    if (!platform::host::sqlite_files::keepAside(file_, aside, whyNot)) {
        log("Purchases: " + file_.string() + " failed its check (" + why + ") and cannot be kept aside (" + whyNot +
            "); purchases are refused");
        return;
    }
    movedAside_ = aside;
    log("Purchases: the database " + file_.string() + " failed its check (" + why + ") and was moved to " +
        aside.string());
    if (hasGoodCopy && restoreGoodCopy()) return;
    removeWithItsLog(file_);  // kept aside: its name can take a new ledger
    startFromNothing();
}

// The good copy in the ledger's place, through a temporary file renamed over it. A copy that
// fails its check is moved aside itself, so no later copy is made over it unseen.
bool PurchaseLedger::restoreGoodCopy() {
    std::string why;
    if (!platform::host::sqlite_files::restoreCopy(goodCopyFile(), file_, why)) {
        log("Purchases: cannot copy the last good copy " + goodCopyFile().string() + " (" + why + ")");
        return false;
    }
    const Verdict verdict = open(why);
    if (verdict == Verdict::Usable) {
        log("Purchases: restored the last good copy " + goodCopyFile().string());
        return true;
    }
    removeWithItsLog(file_);
    if (verdict == Verdict::Unavailable) {
        log("Purchases: the last good copy cannot be opened now (" + why + ")");
        return false;
    }
    log("Purchases: the last good copy failed its check too (" + why + ")");
    std::error_code ec;
    const fs::path aside = platform::host::sqlite_files::freeDamagedName(file_.parent_path(), "purchases.good");
    fs::rename(goodCopyFile(), aside, ec);
    if (!ec) log("Purchases: the damaged last good copy was moved aside to " + aside.string());
    syncPath(file_.parent_path(), true);
    return false;
}

void PurchaseLedger::startFromNothing() {
    std::error_code ec;
    if (fs::symlink_status(goodCopyFile(), ec).type() == fs::file_type::regular) {
        // An intact good copy is never replaced by a ledger made from nothing.
        log("Purchases: cannot put back the last good copy " + goodCopyFile().string() +
            " now; it is kept and purchases are refused until it can be");
        return;
    }
    std::string why;
    if (open(why) == Verdict::Usable) {
        makeGoodCopy();
    } else {
        log("Purchases: cannot create " + file_.string() + " (" + why + "); purchases are refused");
    }
}

PurchaseLedger::~PurchaseLedger() {
    if (db_) sqlite3_close(db_);
}

PurchaseLedger::Verdict PurchaseLedger::open(std::string& why) {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    sqlite3* db = nullptr;
    // No-follow: a link planted where the ledger lives must not make it create a file elsewhere.
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    auto fail = [&](int code) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return meansDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    // Another connection waits its turn instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    const std::string verdict = checkVerdict(db, rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (verdict != "ok") {
        why = "integrity check: " + verdict;
        sqlite3_close(db);
        return Verdict::Damaged;
    }
    // A committed purchase must survive the process being killed right after.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    // Our table, with the columns we read (a table of that name made by something else is not).
    rc = sqlite3_exec(db, "SELECT transaction_id, product_id, receipt, purchased_at FROM pending_purchase LIMIT 0",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = std::string("not a ledger: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return Verdict::Damaged;
    }
    // A ledger of an older version has no checks: the column is added, and its rows get theirs.
    if (sqlite3_exec(db, "SELECT check_sum FROM pending_purchase LIMIT 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rc = sqlite3_exec(db, "ALTER TABLE pending_purchase ADD COLUMN check_sum INTEGER", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    db_ = db;
    checkRows();
    return Verdict::Usable;
}

// Each row's fields against its check. A row without one (written before rows had checks) gets
// it, after its product is compared with the one its receipt names. A row whose check fails is
// mended when the product its receipt names makes the check pass (a changed bit in product_id);
// otherwise it is kept as it is, left out of pending() with a log line, and looked at again at
// the next open: a purchase is never finished on a row that may name the wrong product.
void PurchaseLedger::checkRows() {
    damaged_.clear();
    struct Row {
        PendingPurchase p;
        bool hasCheck;
        std::int64_t check;
    };
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT transaction_id, product_id, receipt, purchased_at, check_sum FROM pending_purchase",
                           -1, &st, nullptr) != SQLITE_OK) {
        return;
    }
    auto text = [st](int col) {
        const auto* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows.push_back({{text(0), text(1), text(2), sqlite3_column_int64(st, 3)},
                        sqlite3_column_type(st, 4) == SQLITE_INTEGER,
                        sqlite3_column_int64(st, 4)});
    }
    sqlite3_finalize(st);

    for (Row& r : rows) {
        const PendingPurchase& p = r.p;
        const std::string named = productInReceipt(p.receipt, p.transactionId);
        if (!r.hasCheck) {
            PendingPurchase migrated = p;
            if (!named.empty() && named != p.productId) {
                log("Purchases: " + p.transactionId + " names the product '" + p.productId + "' but its receipt names '" +
                    named + "'; the receipt's is kept");
                migrated.productId = named;
            }
            if (!rewrite(migrated)) damaged_.insert(p.transactionId);
            continue;
        }
        if (r.check == rowCheck(p.transactionId, p.productId, p.receipt, p.purchasedAt)) continue;
        if (!named.empty() && r.check == rowCheck(p.transactionId, named, p.receipt, p.purchasedAt)) {
            log("Purchases: the product of " + p.transactionId + " was changed to '" + p.productId +
                "'; its receipt and its check name '" + named + "', which is put back");
            PendingPurchase mended = p;
            mended.productId = named;
            if (rewrite(mended)) continue;
        } else {
            log("Purchases: the row of " + p.transactionId + " fails its check; it is kept and not delivered, and is "
                "looked at again at the next start");
        }
        damaged_.insert(p.transactionId);
    }
}

bool PurchaseLedger::rewrite(const PendingPurchase& p) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "UPDATE pending_purchase SET product_id = ?2, check_sum = ?3 WHERE transaction_id = ?1",
                           -1, &st, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_text(st, 1, p.transactionId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, p.productId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, rowCheck(p.transactionId, p.productId, p.receipt, p.purchasedAt));
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) log(std::string("Purchases: cannot write the check of a purchase: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return done;
}

// Purchases are rare and the ledger small: its good copy follows every change.
void PurchaseLedger::makeGoodCopy() {
    if (!db_) return;
    // Only a ledger that passes its check replaces the copy.
    int rc = SQLITE_OK;
    if (checkVerdict(db_, rc, "PRAGMA quick_check") != "ok") {
        log("Purchases: the ledger fails its check now; its last good copy is kept as it is");
        return;
    }
    std::string why;
    if (!platform::host::sqlite_files::copyDatabase(db_, goodCopyFile(), why)) {
        log("Purchases: cannot make the last good copy of the ledger (" + why + ")");
    }
}

bool PurchaseLedger::add(const PendingPurchase& p) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO pending_purchase"
                           " (transaction_id, product_id, receipt, purchased_at, check_sum) VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &st, nullptr) != SQLITE_OK) {
        log(std::string("Purchases: ") + sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_bind_text(st, 1, p.transactionId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, p.productId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, p.receipt.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, p.purchasedAt);
    sqlite3_bind_int64(st, 5, rowCheck(p.transactionId, p.productId, p.receipt, p.purchasedAt));
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done) log(std::string("Purchases: cannot record a purchase: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    if (done) {
        damaged_.erase(p.transactionId);
        makeGoodCopy();
    }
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
    if (done) makeGoodCopy();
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
        PendingPurchase p{text(0), text(1), text(2), sqlite3_column_int64(st, 3)};
        if (!damaged_.count(p.transactionId)) out.push_back(std::move(p));
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace phone::purchasing
