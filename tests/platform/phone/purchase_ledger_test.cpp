#include "platform/phone/purchase_ledger.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/host/sqlite_files.h"
#include "tests/support/temp_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

using phone::purchasing::PendingPurchase;
using phone::purchasing::PurchaseLedger;

TEST(PurchaseLedger, PendingPurchasesSurviveReopeningUntilRemoved) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    {
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.ok());
        EXPECT_TRUE(ledger.add({"T-1", "credits.product.4", "receipt-1", 100}));
        EXPECT_TRUE(ledger.add({"T-2", "credits.product.1", "receipt-'2'; DROP TABLE x", 200}));
    }
    PurchaseLedger reopened(file);
    auto pending = reopened.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].transactionId, "T-1");
    EXPECT_EQ(pending[0].productId, "credits.product.4");
    EXPECT_EQ(pending[1].receipt, "receipt-'2'; DROP TABLE x");
    EXPECT_TRUE(reopened.remove("T-1"));
    pending = reopened.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].transactionId, "T-2");
}

int damagedFiles(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        n += e.path().filename().string().rfind("purchases.damaged-", 0) == 0 &&
             e.path().extension() == ".sqlite";
    }
    return n;
}

// A damaged ledger no longer loses the paid purchases it held: it is moved aside under a name
// of its own (a second incident keeps the first) and the last good copy is delivered from.
TEST(PurchaseLedger, ADamagedLedgerIsMovedAsideUnderItsOwnNameAndTheGoodCopyKeepsThePurchases) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    for (int incident = 1; incident <= 2; ++incident) {
        {
            PurchaseLedger ledger(file);
            ASSERT_TRUE(ledger.ok());
            ASSERT_TRUE(ledger.add({"T-" + std::to_string(incident), "credits.product.4", "r", incident}));
        }
        std::filesystem::remove(std::filesystem::path(file.string() + "-wal"));
        std::ofstream(file, std::ios::trunc) << "this is not a database, just some bytes that are long enough....";
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.ok());
        ASSERT_TRUE(ledger.movedAside().has_value());
        EXPECT_EQ(damagedFiles(dir.path()), incident);
        const auto pending = ledger.pending();
        ASSERT_EQ(pending.size(), static_cast<std::size_t>(incident));
        EXPECT_EQ(pending.back().transactionId, "T-" + std::to_string(incident));
    }
}

TEST(PurchaseLedger, AnEmptyFileIsNewOnlyWhenNothingWasEverKept) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    std::ofstream(file, std::ios::trunc);
    {
        PurchaseLedger ledger(file);  // a first set-up killed before its table
        ASSERT_TRUE(ledger.ok());
        EXPECT_FALSE(ledger.movedAside().has_value());
        ASSERT_TRUE(ledger.add({"T-1", "credits.product.1", "r", 1}));
    }
    std::filesystem::remove(std::filesystem::path(file.string() + "-wal"));
    std::ofstream(file, std::ios::trunc);  // truncated after it held a purchase
    PurchaseLedger ledger(file);
    ASSERT_TRUE(ledger.ok());
    EXPECT_TRUE(ledger.movedAside().has_value());
    ASSERT_EQ(ledger.pending().size(), 1u);
}

// A ledger that is gone while its good copy is here still delivers the purchases it held: it
// is put back from the copy, never started empty over it.
TEST(PurchaseLedger, AMissingLedgerIsPutBackFromItsGoodCopy) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    {
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.add({"T-1", "credits.product.5", "r", 1}));
    }
    platform::host::sqlite_files::removeWithItsLog(file);
    {
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.ok());
        ASSERT_EQ(ledger.pending().size(), 1u);
        EXPECT_EQ(ledger.pending()[0].transactionId, "T-1");
    }
    PurchaseLedger again(file);
    EXPECT_EQ(again.pending().size(), 1u);
}

// The repair of a damaged ledger is killed after each of its steps in turn: the next start
// always delivers the purchase of the good copy, and the damaged file is kept.
int g_killAtStep = -1;
const char* const REPAIR_STEPS[] = {"kept aside", "log removed", "copy written", "copy in place"};

TEST(PurchaseLedger, ARepairKilledAtAnyStepLosesNoPurchase) {
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(REPAIR_STEPS[step]);
        testsupport::TempFolder dir("vm-ledger");
        const auto file = dir / "purchases.sqlite";
        {
            PurchaseLedger ledger(file);
            ASSERT_TRUE(ledger.add({"T-9", "credits.product.3", "r", 9}));
        }
        std::filesystem::remove(std::filesystem::path(file.string() + "-wal"));
        std::ofstream(file, std::ios::trunc) << "this is not a database, just some bytes that are long enough....";
        g_killAtStep = step;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::host::sqlite_files::afterRepairStep = [](const char* name) {
                if (std::string_view(name) == REPAIR_STEPS[g_killAtStep]) raise(SIGKILL);
            };
            PurchaseLedger ledger(file);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the repair did not pass the step";
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.ok());
        ASSERT_EQ(ledger.pending().size(), 1u);
        EXPECT_EQ(ledger.pending()[0].transactionId, "T-9");
        EXPECT_GE(damagedFiles(dir.path()), 1);
    }
}

// A receipt as the store writes it.
std::string receiptFor(const std::string& tx, const std::string& product) {
    return "{\"productId\":\"" + product + "\",\"purchasedAt\":5,\"store\":\"local\",\"transactionId\":\"" + tx +
           "\"}";
}

// Runs SQL on a ledger's file without the ledger.
void rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int rowsIn(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pending_purchase", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            n = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Damage the database's own check cannot see: a changed field of a row. A product changed where
// the receipt still names the paid one is put back from the receipt; any other change keeps the
// row in the file but out of the deliveries, so it is never finished as something else.
TEST(PurchaseLedger, ARowWhoseFieldsNoLongerMatchItsCheckIsMendedFromItsReceiptOrKept) {
    struct Case {
        const char* name;
        const char* sql;
        bool delivered;  // as credits.product.4
    };
    const Case cases[] = {
        {"one bit of the product", "UPDATE pending_purchase SET product_id = 'credits.product.5'", true},
        {"the product unrecognisable", "UPDATE pending_purchase SET product_id = 'credits.product.<'", true},
        {"the receipt", "UPDATE pending_purchase SET receipt = replace(receipt, 'product.4', 'product.5')", false},
        {"the time", "UPDATE pending_purchase SET purchased_at = 6", false},
        {"the transaction", "UPDATE pending_purchase SET transaction_id = 'T-8'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir("vm-ledger");
        const auto file = dir / "purchases.sqlite";
        {
            PurchaseLedger ledger(file);
            ASSERT_TRUE(ledger.add({"T-4", "credits.product.4", receiptFor("T-4", "credits.product.4"), 5}));
        }
        rawSql(file, c.sql);
        for (int start = 0; start < 2; ++start) {  // and again at the next start
            PurchaseLedger ledger(file);
            ASSERT_TRUE(ledger.ok());
            const auto pending = ledger.pending();
            if (c.delivered) {
                ASSERT_EQ(pending.size(), 1u);
                EXPECT_EQ(pending[0].productId, "credits.product.4");
                EXPECT_TRUE(ledger.damaged().empty());
            } else {
                EXPECT_TRUE(pending.empty());
                EXPECT_EQ(ledger.damaged().size(), 1u);
            }
            EXPECT_EQ(rowsIn(file), 1);  // nothing is finished or dropped
        }
    }
}

// A ledger written before rows had checks opens as it was: each row gets its check, and a row
// whose product disagrees with the product its receipt names takes the receipt's.
TEST(PurchaseLedger, ALedgerOfAnOlderVersionGetsItsChecksAndKeepsItsPurchases) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    rawSql(file,
           "CREATE TABLE pending_purchase (transaction_id TEXT PRIMARY KEY NOT NULL, product_id TEXT NOT NULL,"
           " receipt TEXT NOT NULL, purchased_at INTEGER NOT NULL);"
           "INSERT INTO pending_purchase VALUES ('T-1', 'credits.product.2', 'r', 1);"
           "INSERT INTO pending_purchase VALUES ('T-2', 'credits.product.3', '" +
               receiptFor("T-2", "credits.product.1") + "', 2);");
    for (int start = 0; start < 2; ++start) {
        PurchaseLedger ledger(file);
        ASSERT_TRUE(ledger.ok());
        const auto pending = ledger.pending();
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(pending[0].productId, "credits.product.2");
        EXPECT_EQ(pending[1].productId, "credits.product.1");
        EXPECT_TRUE(ledger.damaged().empty());
    }
    rawSql(file, "UPDATE pending_purchase SET purchased_at = 9 WHERE transaction_id = 'T-1'");
    PurchaseLedger ledger(file);
    EXPECT_EQ(ledger.pending().size(), 1u);  // the migrated row carries its check now
}

// A dangling link where the ledger lives must not make it create a file elsewhere.
TEST(PurchaseLedger, ALinkInPlaceOfTheLedgerIsNotFollowed) {
    testsupport::TempFolder dir("vm-ledger");
    testsupport::TempFolder elsewhere("vm-elsewhere");
    const auto target = elsewhere / "planted.sqlite";
    std::filesystem::create_symlink(target, dir / "purchases.sqlite");
    PurchaseLedger ledger(dir / "purchases.sqlite");
    EXPECT_FALSE(ledger.ok());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(ledger.add({"T-1", "credits.product.1", "r", 1}));
}

// A second connection holding the ledger makes the other wait its turn, not fail at once.
TEST(PurchaseLedger, ASecondConnectionWaitsForTheFirst) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    PurchaseLedger first(file);
    PurchaseLedger second(file);
    ASSERT_TRUE(first.ok() && second.ok());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(second.add({"T-2", "credits.product.2", "r", 2}));
    release.join();
    sqlite3_close(holder);
    EXPECT_EQ(first.pending().size(), 1u);
}

}  // namespace
