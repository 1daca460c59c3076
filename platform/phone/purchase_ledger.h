// The purchasing stand-in's memory of paid purchases that the app has not yet answered
// "complete" for, kept in a small SQLite database so it survives the app being ended. Like a real
// store, every purchase in it is delivered again at the next set-up.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace phone::purchasing {

struct PendingPurchase {
    std::string transactionId;
    std::string productId;
    std::string receipt;
    long long purchasedAt = 0;  // Unix seconds
};

class PurchaseLedger {
public:
    // Opens (creating when missing) the database at `file`, without following links. A database
    // that fails its check is moved aside under a name of its own with a log line and the last
    // good copy (made after every change) is used, else a fresh one; a missing file whose good
    // copy is here is put back from the copy. A repair never leaves the file's name empty (see
    // sqlite_files::keepAside). One that merely cannot be opened now (locked, full disk) is left
    // as it is and the ledger is not ok().
    explicit PurchaseLedger(std::filesystem::path file);
    ~PurchaseLedger();
    PurchaseLedger(const PurchaseLedger&) = delete;
    PurchaseLedger& operator=(const PurchaseLedger&) = delete;

    bool ok() const { return db_ != nullptr; }
    // Durable before it returns (one committed transaction).
    bool add(const PendingPurchase& p);
    bool remove(const std::string& transactionId);
    // The purchases to deliver. Every row carries a check of its fields: one whose check fails
    // and cannot be mended from its receipt is kept in the file but left out (logged), so it is
    // never finished on a product it may not be; damaged() lists those.
    std::vector<PendingPurchase> pending() const;
    const std::set<std::string>& damaged() const { return damaged_; }

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path goodCopyFile() const;
    // Where a damaged ledger was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

private:
    enum class Verdict { Usable, Damaged, Unavailable };
    Verdict open(std::string& why);
    void makeGoodCopy();
    bool restoreGoodCopy();
    void startFromNothing();
    void checkRows();
    bool rewrite(const PendingPurchase& p);
    std::set<std::string> damaged_;
    std::optional<std::filesystem::path> movedAside_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace phone::purchasing
