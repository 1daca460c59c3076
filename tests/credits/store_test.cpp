#include "credits/store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "platform/host/device_host.h"
#include "platform/ui/label.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/phone/phone_log.h"
#include "platform/phone/purchasing_stand_in.h"
#include "tests/credits/credits_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using credits::Store;
using credits::StoreSession;

namespace purchasing = phone::purchasing;
constexpr const char* kSheet = "PhoneOverlay/PurchaseSheet/Card/";

// The phone store's settings for a run whose ledger is in `folder`.
purchasing::PurchasingSettings storeSettings(const std::filesystem::path& folder) {
    purchasing::PurchasingSettings s;
    s.latency = 0.5;
    s.ledgerFile = folder / "purchases.sqlite";
    return s;
}

// One run of the app: the phone's store, its window, the engine on a save folder, the game
// manager on "m", and the store screen with its Store. The phone's store goes after the app, as
// when the app is ended: nothing not answered yet is answered.
struct AppRun {
    purchasing::StoreStandIn phoneStore;
    platform::HeadlessDriver d;
    platform::host::DeviceHost device;
    // The device host's log goes to stderr/file; tests read this one.
    platform::host::MemoryLog memory;
    std::optional<phone::LogTarget> logTarget;
    engine::Slot slot{device.host()};
    credits_test::FakeGameManager* gm = nullptr;
    Store* store = nullptr;

    explicit AppRun(const std::filesystem::path& folder, purchasing::PurchasingSettings settings = {})
        : phoneStore(settings.ledgerFile.empty() ? storeSettings(folder) : std::move(settings)),
          device(platform::host::DeviceHostOptions{.dataFolder = folder, .seed = 1, .logToStderr = false}) {
        logTarget.emplace(device.log());
        slot.init();
        auto& m = d.scene().create("m");
        gm = &m.add<credits_test::FakeGameManager>(slot);
        m.add<StoreSession>();
        m.keepAcrossScreens();
        d.frames(1);
    }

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
    void captureLog() {
        logTarget.reset();
        logTarget.emplace(memory);
    }
};

class StoreTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"vm-store"};
    purchasing::PurchasingSettings settings() { return storeSettings(folder.path()); }
    // The store's sheet speaks the device's language.
    void SetUp() override { setenv("LC_ALL", "en_US.UTF-8", 1); }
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
    EXPECT_EQ(run.gm->played, (std::vector<sounds::Cue>{sounds::Cue::ButtonClick, sounds::Cue::ButtonClick}));
    EXPECT_EQ(run.logged("Purchasing product asychronously: 'credits.product.4'"), 1);
    run.d.frames(1);
    EXPECT_EQ(run.d.text(std::string(kSheet) + "Title"), "150,000 credits");
    EXPECT_EQ(run.d.text(std::string(kSheet) + "Price"), "R$ 22.99");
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
        AppRun run(folder.path(), s);
        run.captureLog();
        run.openSheet(0);
        ASSERT_TRUE(run.d.tap(std::string(kSheet) + (declined ? purchasing::kBuyButton : purchasing::kCancelButton)));
        run.d.seconds(0.6);
        EXPECT_EQ(run.slot.getCredit(), 6000u);
        EXPECT_EQ(run.logged(std::string("OnPurchaseFailed: FAIL. Product: 'vm_credits_25000', PurchaseFailureReason: ") +
                             (declined ? "PaymentDeclined" : "UserCancelled")),
                  1);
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
    auto s = settings();
    s.failInitialize = true;
    AppRun run(folder.path(), s);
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

    {
        AppRun restarted(folder.path());
        restarted.captureLog();
        EXPECT_EQ(restarted.slot.getCredit(), 6000u);  // the child never got to credit it
        restarted.openStore();
        restarted.d.seconds(0.6);
        EXPECT_EQ(restarted.logged("ProcessPurchase: PASS. Product: 'credits.product.4'"), 1);
        EXPECT_EQ(restarted.slot.getCredit(), 156000u);
    }
    AppRun third(folder.path());
    third.captureLog();
    EXPECT_EQ(third.slot.getCredit(), 156000u);  // saved with the credit
    third.openStore();
    third.d.seconds(0.6);
    EXPECT_EQ(third.logged("ProcessPurchase"), 0);
    EXPECT_EQ(third.slot.getCredit(), 156000u);
}

// Holds a database's write lock from another connection, as a second program would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_busy_timeout(db_, 5000);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() { release(); }
    void release() {
        if (db_ == nullptr) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// The credit of a purchase could not be saved (another connection held the database): the
// store hears "pending", keeps the purchase, and the next start credits it once.
TEST_F(StoreTest, APurchaseWhoseCreditCannotBeSavedIsPendingAndCreditedAtTheNextStart) {
    {
        AppRun run(folder.path());
        run.captureLog();
        run.openSheet(3);
        WriteLockHolder lock(folder / platform::host::SqlitePrefs::FILE_NAME);
        ASSERT_TRUE(lock.held());
        ASSERT_TRUE(run.d.tap(std::string(kSheet) + purchasing::kBuyButton));
        run.d.seconds(0.6);
        EXPECT_EQ(run.logged("ProcessPurchase: PENDING. The credit of 'credits.product.4'"), 1);
        purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
        EXPECT_EQ(ledger.pending().size(), 1u);  // the store still has it
    }
    {
        AppRun restarted(folder.path());
        EXPECT_EQ(restarted.slot.getCredit(), 6000u);  // nothing of it reached the disk
        restarted.openStore();
        restarted.d.seconds(0.6);
        EXPECT_EQ(restarted.slot.getCredit(), 156000u);
    }
    AppRun third(folder.path());
    third.openStore();
    third.d.seconds(0.6);
    EXPECT_EQ(third.slot.getCredit(), 156000u);
    purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
    EXPECT_TRUE(ledger.pending().empty());
}

// The store could not hear "complete" (its ledger was held): the purchase is delivered again
// at every start until it can, and is credited only the first time.
TEST_F(StoreTest, APurchaseDeliveredAgainAfterItWasCreditedIsFinishedWithoutCredit) {
    {
        AppRun run(folder.path());
        run.openSheet(1);
        // Taken once the payment is in the ledger, as the pack is credited: "complete" cannot
        // be recorded.
        std::unique_ptr<WriteLockHolder> lock;
        run.gm->onCredit = [&] {
            if (!lock) lock = std::make_unique<WriteLockHolder>(folder / "purchases.sqlite");
        };
        ASSERT_TRUE(run.d.tap(std::string(kSheet) + purchasing::kBuyButton));
        run.d.seconds(0.6);
        ASSERT_TRUE(lock && lock->held());
        EXPECT_EQ(run.slot.getCredit(), 56000u);
    }
    purchasing::PurchaseLedger before(folder / "purchases.sqlite");
    ASSERT_EQ(before.pending().size(), 1u);
    for (int start = 0; start < 2; ++start) {
        AppRun restarted(folder.path());
        restarted.captureLog();
        restarted.openStore();
        restarted.d.seconds(0.6);
        EXPECT_EQ(restarted.slot.getCredit(), 56000u);
        EXPECT_EQ(restarted.logged("was credited before; finished without credit"), start == 0 ? 1 : 0);
    }
    purchasing::PurchaseLedger after(folder / "purchases.sqlite");
    EXPECT_TRUE(after.pending().empty());
}

// The process is killed at each step of crediting a delivered purchase: after the payment but
// before the look-up of its id and the credit (which is saved with the id in one transaction),
// and after that save but before the store heard "complete". Every restart ends with the pack
// credited exactly once.
TEST_F(StoreTest, AKillAtAnyStepOfTheBuyFlowCreditsThePurchaseExactlyOnce) {
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        testsupport::TempFolder f("vm-store-kill");
        const pid_t child = fork();
        if (child == 0) {
            AppRun run(f.path());
            run.openSheet(3);
            int calls = 0;
            run.gm->onCredit = [&calls, step] {
                if (++calls == step) _exit(42);
            };
            run.d.tap(std::string(kSheet) + purchasing::kBuyButton);
            run.d.seconds(0.6);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 42);
        for (int start = 0; start < 2; ++start) {
            AppRun restarted(f.path());
            restarted.openStore();
            restarted.d.seconds(0.6);
            EXPECT_EQ(restarted.slot.getCredit(), 156000u) << "start " << start;
        }
        purchasing::PurchaseLedger ledger(f / "purchases.sqlite");
        EXPECT_TRUE(ledger.pending().empty());
    }
}

}  // namespace
