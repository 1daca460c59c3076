#include "credits/store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host/device_host.h"
#include "platform/label.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/phone/purchasing_stand_in.h"
#include "tests/credits/credits_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace purchasing = phone::purchasing;
constexpr const char* kSheet = "PhoneOverlay/PurchaseSheet/Card/";

// One run of the app: its window, the engine on a save folder, the game manager on "m", and the
// store screen with its Store.
struct AppRun {
    platform::HeadlessDriver d;
    platform::host::DeviceHost device;
    engine::Slot slot{device.host()};
    credits_test::FakeGameManager* gm = nullptr;
    Store* store = nullptr;

    explicit AppRun(const std::filesystem::path& folder)
        : device(platform::host::DeviceHostOptions{.dataFolder = folder, .seed = 1, .logToStderr = false}) {
        phone::setLog(&device.log());
        slot.init();
        auto& m = d.scene().create("m");
        gm = &m.add<credits_test::FakeGameManager>(slot);
        m.keepAcrossScreens();
        d.frames(1);
    }
    ~AppRun() { phone::setLog(nullptr); }

    // The store screen, with its credit label.
    void openStore() {
        auto& screen = d.scene().createUi("StoreScreen");
        auto& plate = screen.addUiChild("CreditPlate");
        auto& label = plate.add<platform::Label>("");
        store = &screen.add<Store>();
        store->CreditPlate = platform::Ref<platform::Label>(&label);
        d.frames(1);
    }
    // The store screen once set up, with the confirmation sheet of pack `pack` open.
    void openSheet(int pack) {
        openStore();
        d.seconds(0.6);
        store->BuyConsumable(pack);
        d.frames(1);
    }
    void leaveStore() {
        if (auto* s = d.find("StoreScreen")) s->destroy();
        d.frames(1);
        store = nullptr;
    }
    std::string plate() { return d.text("StoreScreen/CreditPlate").value_or("<none>"); }
    int logged(const std::string& fragment) {
        int n = 0;
        for (const auto& l : memory.lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    // The device host's log goes to stderr/file; tests read this one.
    platform::host::MemoryLog memory;
    void captureLog() { phone::setLog(&memory); }
};

class StoreTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"vm-store"};
    purchasing::PurchasingSettings settings() {
        purchasing::PurchasingSettings s;
        s.latency = 0.5;
        s.ledgerFile = folder / "purchases.sqlite";
        return s;
    }
    void SetUp() override {
        purchasing::resetStore(settings());
        Store::ResetForTests();
    }
    void TearDown() override {
        purchasing::endStoreSession();
        Store::ResetForTests();
    }
    // Simulates the app being ended: the store and the Store's kept controller go.
    void endRun() {
        purchasing::endStoreSession();
        Store::ResetForTests();
    }
};

TEST_F(StoreTest, BuyingPackThreeAddsItsCreditsAfterTheConfirmationSheet) {
    AppRun run(folder.path());
    run.captureLog();
    run.openStore();
    EXPECT_EQ(run.plate(), "6000");
    run.store->BuyConsumable(3);  // still being set up
    EXPECT_EQ(run.logged("BuyProductID FAIL. Not initialized."), 1);
    run.d.seconds(0.6);
    ASSERT_TRUE(Store::IsInitialized());
    EXPECT_EQ(run.logged("OnInitialized: PASS"), 1);

    run.store->BuyConsumable(3);
    EXPECT_EQ(run.gm->clicks, 2);
    EXPECT_EQ(run.logged("Purchasing product asychronously: 'credits.product.4'"), 1);
    run.d.frames(1);
    EXPECT_EQ(run.d.text(std::string(kSheet) + "Title"), "150.000 créditos");
    EXPECT_EQ(run.d.text(std::string(kSheet) + "Price"), "R$ 22,99");
    ASSERT_TRUE(run.d.tap(std::string(kSheet) + purchasing::kBuyButton));
    EXPECT_EQ(run.slot.getCredit(), 6000u);  // the store is still working
    run.d.seconds(0.6);
    EXPECT_EQ(run.slot.getCredit(), 156000u);
    EXPECT_EQ(run.plate(), "156000");
    EXPECT_EQ(run.logged("ProcessPurchase: PASS. Product: 'credits.product.4'"), 1);
    EXPECT_EQ(run.logged("COMPROU 150.000 CRÉDITOS!"), 1);
    EXPECT_FALSE(run.d.exists("PhoneOverlay/PurchaseSheet"));
    purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
    EXPECT_TRUE(ledger.pending().empty());  // answered complete, so finished
}

TEST_F(StoreTest, CancellingOrAFailedPaymentChangesNothing) {
    for (bool declined : {false, true}) {
        auto s = settings();
        s.failPurchases = declined;
        purchasing::resetStore(s);
        Store::ResetForTests();
        AppRun run(folder.path());
        run.captureLog();
        run.openSheet(0);
        ASSERT_TRUE(run.d.tap(std::string(kSheet) + (declined ? purchasing::kBuyButton : purchasing::kCancelButton)));
        run.d.seconds(0.6);
        EXPECT_EQ(run.slot.getCredit(), 6000u);
        EXPECT_EQ(run.logged(std::string("OnPurchaseFailed: FAIL. Product: 'vm_credits_25000', PurchaseFailureReason: ") +
                             (declined ? "PaymentDeclined" : "UserCancelled")),
                  1);
        endRun();
    }
}

TEST_F(StoreTest, ASecondShowingDoesNotSetUpAgainAndAFailedSetUpIsLogged) {
    {
        AppRun run(folder.path());
        run.captureLog();
        run.openStore();
        run.d.seconds(0.6);
        run.leaveStore();
        run.openStore();
        run.d.seconds(0.6);
        EXPECT_EQ(run.logged("OnInitialized: PASS"), 1);
        run.store->BuyConsumable(7);
        EXPECT_EQ(run.logged("BuyConsumable: no pack 7"), 1);
    }
    endRun();
    auto s = settings();
    s.failInitialize = true;
    purchasing::resetStore(s);
    AppRun run(folder.path());
    run.captureLog();
    run.openStore();
    run.d.seconds(0.6);
    EXPECT_EQ(run.logged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"), 1);
    EXPECT_FALSE(Store::IsInitialized());
}

TEST_F(StoreTest, AnUnrecognizedCompletedPurchaseIsFinishedWithoutCredit) {
    {
        purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
        ledger.add({"T-x", "credits.product.9", "{}", 1});
    }
    AppRun run(folder.path());
    run.captureLog();
    run.openStore();
    run.d.seconds(0.6);
    EXPECT_EQ(run.logged("ProcessPurchase: FAIL. Unrecognized product: 'credits.product.9'"), 1);
    EXPECT_EQ(run.slot.getCredit(), 6000u);
    purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
    EXPECT_TRUE(ledger.pending().empty());
}

TEST_F(StoreTest, APurchaseCompletingAfterTheScreenWasLeftIsStillCredited) {
    AppRun run(folder.path());
    run.captureLog();
    run.openSheet(1);
    ASSERT_TRUE(run.d.tap(std::string(kSheet) + purchasing::kBuyButton));
    run.leaveStore();
    run.d.seconds(0.6);
    EXPECT_EQ(run.slot.getCredit(), 56000u);
}

// The process is killed after the store took the payment and before the app answered
// "complete" (here: at the moment the credit would be added). The next start gets the purchase
// again and credits it exactly once.
TEST_F(StoreTest, APurchaseInterruptedByAKilledProcessIsCreditedOnceAfterTheRestart) {
    const pid_t child = fork();
    if (child == 0) {
        AppRun run(folder.path());
        run.openSheet(3);
        run.gm->onCredit = [] { _exit(42); };
        run.d.tap(std::string(kSheet) + purchasing::kBuyButton);
        run.d.seconds(0.6);
        _exit(1);  // not reached when the kill happened
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);

    endRun();
    {
        AppRun restarted(folder.path());
        restarted.captureLog();
        EXPECT_EQ(restarted.slot.getCredit(), 6000u);  // the child never got to credit it
        restarted.openStore();
        restarted.d.seconds(0.6);
        EXPECT_EQ(restarted.logged("ProcessPurchase: PASS. Product: 'credits.product.4'"), 1);
        EXPECT_EQ(restarted.slot.getCredit(), 156000u);
    }
    endRun();
    AppRun third(folder.path());
    third.captureLog();
    EXPECT_EQ(third.slot.getCredit(), 156000u);  // saved with the credit
    third.openStore();
    third.d.seconds(0.6);
    EXPECT_EQ(third.logged("ProcessPurchase"), 0);
    EXPECT_EQ(third.slot.getCredit(), 156000u);
}

}  // namespace
