// kill_harness: kills the game's buying and saving code at random moments and checks, after
// each kill, that a restart loses no paid purchase, credits none twice and finds nothing damaged.
//
//   vm_kill_harness [--kills N] [--seed S] [--max-delay-ms M]
//
// Each round forks a child that runs the real buy flow on one data folder (the engine on the
// SQLite store, the Store component, the purchasing stand-in with its ledger and confirmation
// sheet) and buys packs as fast as the sheet allows. The parent kills it with SIGKILL after a
// random delay, then restarts the game itself on the folder: the store redelivers what was not
// finished and the Store credits it. The store's own record of payments (told to the audit file
// before the app hears of a purchase) is the truth a restart is checked against:
//   lost     a paid purchase whose credit is not in the saved state after the restart
//   doubled  a saved credit above the start credit plus the packs recorded as credited
//   damaged  a preference store or ledger that did not open as intact
// It prints "K kills, L lost, D doubled, X damaged" and exits 1 unless all three are 0.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "credits/store.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/phone/purchasing_stand_in.h"
#include "tests/credits/credits_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace purchasing = phone::purchasing;
constexpr const char* kBuy = "PhoneOverlay/PurchaseSheet/Card/PurchaseBuy";

std::uint32_t packCredits(const std::string& productId) {
    for (std::size_t i = 0; i < Store::kProductIDConsumable.size(); ++i) {
        if (productId == Store::kProductIDConsumable[i]) return Store::kPackCredits[i];
    }
    return 0;
}

purchasing::PurchasingSettings storeSettings(const fs::path& folder) {
    purchasing::PurchasingSettings s;
    s.latency = 0.0;
    s.ledgerFile = folder / "purchases.sqlite";
    return s;
}

// One run of the game on the folder: engine, game manager stand-in on "m", the store screen.
struct GameRun {
    platform::HeadlessDriver d;
    platform::host::DeviceHost device;
    engine::Slot slot{device.host()};
    Store* store = nullptr;

    explicit GameRun(const fs::path& folder)
        : device(platform::host::DeviceHostOptions{.dataFolder = folder, .logEnabled = false, .logToStderr = false}) {
        slot.init();
        auto& m = d.scene().create("m");
        m.add<credits_test::FakeGameManager>(slot);
        m.keepAcrossScreens();
        d.frames(1);
        auto& screen = d.scene().createUi("StoreScreen");
        store = &screen.add<Store>();
        d.frames(1);
        for (int i = 0; i < 20 && !Store::IsInitialized(); ++i) d.frames(1);
    }
};

[[noreturn]] void buyForever(const fs::path& folder, const fs::path& audit, unsigned seed) {
    auto settings = storeSettings(folder);
    settings.onPaid = [audit](const purchasing::PendingPurchase& p) {
        // Durable before the app hears of the purchase, like the store's own records.
        const int fd = ::open(audit.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return;
        const std::string line = p.transactionId + " " + p.productId + "\n";
        (void)!::write(fd, line.data(), line.size());
        ::fsync(fd);
        ::close(fd);
    };
    purchasing::resetStore(settings);
    Store::ResetForTests();
    GameRun run(folder);
    std::mt19937 rng(seed);
    for (;;) {
        run.store->BuyConsumable(static_cast<std::int32_t>(rng() % 5));
        run.d.frames(1);
        run.d.tap(kBuy);
        run.d.frames(2);
    }
}

std::map<std::string, std::string> readAudit(const fs::path& audit) {
    std::map<std::string, std::string> paid;
    std::ifstream in(audit);
    std::string id, product;
    while (in >> id >> product) paid[id] = product;
    return paid;
}

std::set<std::string> creditedIds(const fs::path& prefsFile) {
    std::set<std::string> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefsFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs WHERE key GLOB 'PURCHASED.*'", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + engine::Slot::PURCHASE_KEY_PREFIX.size());
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 500;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    int maxDelayMs = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kills") == 0) kills = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--max-delay-ms") == 0) maxDelayMs = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: vm_kill_harness [--kills N] [--seed S] [--max-delay-ms M]\n");
            return 2;
        }
    }
    testsupport::TempFolder folder("vm-kill");
    const fs::path audit = folder / "audit.txt";
    std::mt19937 rng(seed);
    int lost = 0, doubled = 0, damaged = 0, done = 0;
    std::set<std::string> reportedLost;
    std::map<std::string, std::string> knownPaid;  // transaction id -> product id
    platform::host::MemoryLog quiet(false);
    phone::setLog(&quiet);
    long long purchases = 0;

    for (int k = 0; k < kills; ++k) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) buyForever(folder.path(), audit, seed + static_cast<unsigned>(k));
        ::usleep(static_cast<useconds_t>(1000 + rng() % static_cast<unsigned>(maxDelayMs * 1000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++done;

        // Paid and not yet told to the audit (killed right after the payment): still in the ledger.
        {
            purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
            for (const auto& p : ledger.pending()) knownPaid[p.transactionId] = p.productId;
        }
        for (const auto& [id, product] : readAudit(audit)) knownPaid[id] = product;

        // The restart: the store delivers again what the app never finished.
        purchasing::resetStore(storeSettings(folder.path()));
        Store::ResetForTests();
        {
            GameRun run(folder.path());
            const auto opened = run.device.prefs().opened();
            const bool prefsIntact = opened == platform::host::SqlitePrefs::Opened::Loaded ||
                                     opened == platform::host::SqlitePrefs::Opened::Fresh;
            run.d.frames(3);
            purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
            if (!prefsIntact || !ledger.ok()) ++damaged;

            const auto& paid = knownPaid;
            const auto credited = creditedIds(folder / platform::host::SqlitePrefs::FILE_NAME);
            std::uint64_t expected = engine::Slot::START_CREDIT;
            for (const auto& id : credited) {
                const auto it = paid.find(id);
                expected += it != paid.end() ? packCredits(it->second) : 0;
            }
            for (const auto& [id, product] : paid) {
                if (!credited.count(id) && !reportedLost.count(id)) {
                    reportedLost.insert(id);
                    ++lost;
                }
            }
            if (run.slot.getCredit() > expected) ++doubled;
            if (run.slot.getCredit() < expected) ++lost;  // a credit recorded without its amount
            purchases = static_cast<long long>(paid.size());
        }
        purchasing::endStoreSession();
        Store::ResetForTests();
    }
    std::printf("%d kills, %d lost, %d doubled, %d damaged (%lld purchases paid, seed %u)\n", done, lost, doubled,
                damaged, purchases, seed);
    return lost == 0 && doubled == 0 && damaged == 0 ? 0 : 1;
}
