#include "platform/phone/purchase_ledger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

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

TEST(PurchaseLedger, ADamagedFileIsMovedAsideAndAFreshOneStarted) {
    testsupport::TempFolder dir("vm-ledger");
    const auto file = dir / "purchases.sqlite";
    std::ofstream(file) << "this is not a database, just some bytes that are long enough to be a header....";
    PurchaseLedger ledger(file);
    EXPECT_TRUE(ledger.ok());
    EXPECT_TRUE(ledger.pending().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "purchases.sqlite.damaged"));
    EXPECT_TRUE(ledger.add({"T-9", "credits.product.2", "", 1}));
}

}  // namespace
