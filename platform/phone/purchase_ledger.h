// The purchasing stand-in's memory of paid purchases that the app has not yet answered
// "complete" for, kept in a small SQLite database so it survives the app being ended. Like a real
// store, every purchase in it is delivered again at the next set-up.
#pragma once

#include <filesystem>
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
    // Opens (creating when missing) the database at `file`. A database that cannot be opened or
    // fails its check is moved aside with a log line and a fresh one is started.
    explicit PurchaseLedger(std::filesystem::path file);
    ~PurchaseLedger();
    PurchaseLedger(const PurchaseLedger&) = delete;
    PurchaseLedger& operator=(const PurchaseLedger&) = delete;

    bool ok() const { return db_ != nullptr; }
    // Durable before it returns (one committed transaction).
    bool add(const PendingPurchase& p);
    bool remove(const std::string& transactionId);
    std::vector<PendingPurchase> pending() const;

    const std::filesystem::path& file() const { return file_; }

private:
    bool open();
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace phone::purchasing
