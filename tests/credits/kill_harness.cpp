// kill_harness: kills the game's buying and saving code at random moments and checks, after
// each kill, that a restart loses nothing, credits nothing twice and finds nothing damaged.
//
//   vm_kill_harness [--kills N] [--seed S] [--max-delay-ms M]
//
// Rounds alternate between two flows, each on a data folder of its own. In each round a forked
// child runs the flow and the parent kills it with SIGKILL after a random delay, then restarts
// on the folder and checks it.
//
// The buy flow is the real one: the engine on the SQLite store, the Store component, the
// purchasing stand-in with its ledger and confirmation sheet, buying packs as fast as the sheet
// allows. At the restart the store delivers again what was not finished and the Store credits
// it. The store's own record of payments (told to an audit file before the app hears of a
// purchase, and the ledger) is the truth the restart is checked against.
//
// The play flow spins and plays every bonus game to its end on the engine and the SQLite
// store, on a seeded generator, and notes the number of each operation whose save returned.
// The parent replays the same operations from the state the round started with on a store in
// memory: the state on disk must be the one after the last noted operation, or after the one
// that followed it (killed between the save and the note).
//
//   lost     a paid purchase whose credit is not in the saved state after the restart, or a
//            save that had returned and is not on disk
//   doubled  a saved credit above the start credit plus the packs recorded as credited
//   damaged  a store or ledger that did not open as intact, or a state on disk that is no
//            state the operations passed through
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
#include <string>
#include <vector>

#include "credits/store.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/phone/purchasing_stand_in.h"
#include "tests/credits/credits_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using credits::Store;
using credits::StoreSession;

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
// One run of the game: the phone's store (which goes after the app, as at the end of a run),
// the window, the engine on the data folder and the store screen, set up.
struct GameRun {
    purchasing::StoreStandIn phoneStore;
    platform::HeadlessDriver d;
    platform::host::DeviceHost device;
    engine::Slot slot{device.host()};
    Store* store = nullptr;

    GameRun(const fs::path& folder, purchasing::PurchasingSettings settings)
        : phoneStore(std::move(settings)),
          device(platform::host::DeviceHostOptions{.dataFolder = folder, .logEnabled = false, .logToStderr = false}) {
        slot.init();
        auto& m = d.scene().create("m");
        m.add<credits_test::FakeGameManager>(slot);
        m.add<StoreSession>();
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
    GameRun run(folder, std::move(settings));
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

// --- the play flow -------------------------------------------------------------------------

using StoredState = std::map<std::string, std::int64_t>;

StoredState readStored(const fs::path& prefsFile) {
    StoredState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefsFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                state[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return state;
}

// One operation of the play flow, chosen by the machine's state alone so that a replay makes
// the same choices: a spin (topped up when the credit is short), or the open bonus game's pick.
void playStep(engine::Slot& slot, std::uint32_t n) {
    using engine::SlotState;
    switch (slot.getState()) {
        case SlotState::BET:
            if (slot.play() == -3) slot.addCredit(100000);
            break;
        case SlotState::BONUS1: {
            std::uint32_t pos = 0;
            while (pos < 11 && slot.getBonusValues()[pos] != 0) ++pos;
            slot.bonus1Pick(pos);
            break;
        }
        case SlotState::BONUS2: slot.bonus2Pick(n % 5); break;
        case SlotState::BONUS3: slot.bonus3Pick(n % 5); break;
        case SlotState::BONUS4: slot.bonus4Pick(); break;
        case SlotState::BONUS5: slot.bonus5Pick(); break;
        case SlotState::BONUS6: slot.bonus6Pick(); break;
    }
}

void configure(engine::Slot& slot) {
    slot.USE_SENA = true;
    slot.USE_DICE = true;
}

[[noreturn]] void playForever(const fs::path& folder, const fs::path& audit, std::uint64_t seed) {
    platform::host::DeviceHost device({.dataFolder = folder, .seed = seed, .logEnabled = false, .logToStderr = false});
    engine::Slot slot(device.host());
    configure(slot);
    slot.init();
    const int fd = ::open(audit.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    for (std::uint32_t n = 1;; ++n) {
        playStep(slot, n);
        if (!slot.lastSaveOk()) continue;
        const std::string line = std::to_string(n) + "\n";
        (void)!::write(fd, line.data(), line.size());
        ::fsync(fd);
    }
}

// The states the play flow passes through from `start`: entry n is the state after operation n.
std::vector<StoredState> replay(const StoredState& start, std::uint64_t seed, std::uint32_t operations) {
    platform::host::MemoryHost host(seed);
    for (const auto& [key, value] : start) host.prefs().setInt(key, static_cast<std::int32_t>(value));
    engine::Slot slot(host.host());
    configure(slot);
    slot.init();
    std::vector<StoredState> states{start};
    for (std::uint32_t n = 1; n <= operations; ++n) {
        playStep(slot, n);
        StoredState s = states.back();
        for (auto& [key, value] : s) value = host.prefs().find(key).value_or(static_cast<std::int32_t>(value));
        for (const char* key : {"PSTATE", "PBONUSMULT", "PBET", "PBONUSPRIZE", "PSLOTPRIZE"}) {
            if (const auto v = host.prefs().find(key)) s[key] = *v;
        }
        for (int i = 0; i < 12; ++i) {
            const std::string key = "PBONUS" + std::to_string(i);
            if (const auto v = host.prefs().find(key)) s[key] = *v;
        }
        states.push_back(std::move(s));
    }
    return states;
}

// The number of the last operation noted: an operation whose save failed is not noted, so the
// notes can skip numbers and their count is not the last one.
std::uint32_t lastNoted(const fs::path& file) {
    std::ifstream in(file);
    std::uint32_t last = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) last = static_cast<std::uint32_t>(std::stoul(line));
    }
    return last;
}

struct Tally {
    int kills = 0;
    int lost = 0;
    int doubled = 0;
    int damaged = 0;
    long long purchases = 0;
    long long operations = 0;
};

void killAfterRandomDelay(pid_t child, std::mt19937& rng, int maxDelayMs) {
    ::usleep(static_cast<useconds_t>(1000 + rng() % static_cast<unsigned>(maxDelayMs * 1000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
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
    if (kills < 0 || maxDelayMs < 1) {
        std::fprintf(stderr, "vm_kill_harness: --kills must be 0 or more and --max-delay-ms 1 or more\n");
        return 2;
    }
    std::mt19937 rng(seed);
    Tally tally;
    platform::host::MemoryLog quiet(false);
    phone::LogTarget quietLog(quiet);

    testsupport::TempFolder buyFolder("vm-kill-buy");
    const fs::path paidAudit = buyFolder / "audit.txt";
    std::set<std::string> reportedLost;
    std::map<std::string, std::string> knownPaid;  // transaction id -> product id

    testsupport::TempFolder playFolder("vm-kill-play");
    const fs::path playAudit = playFolder / "audit.txt";
    const fs::path playPrefs = playFolder / platform::host::SqlitePrefs::FILE_NAME;
    {
        // The first state is on disk before any round, so every round starts from a stored one.
        platform::host::DeviceHost device({.dataFolder = playFolder.path(), .seed = 1, .logEnabled = false});
        engine::Slot slot(device.host());
        slot.init();
        slot.save();
    }
    StoredState playState = readStored(playPrefs);

    for (int k = 0; k < kills; ++k) {
        const bool playRound = k % 2 == 1;
        const std::uint64_t childSeed = static_cast<std::uint64_t>(seed) * 1000003u + static_cast<std::uint64_t>(k);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            if (playRound) playForever(playFolder.path(), playAudit, childSeed);
            buyForever(buyFolder.path(), paidAudit, static_cast<unsigned>(childSeed));
        }
        killAfterRandomDelay(child, rng, maxDelayMs);
        ++tally.kills;

        if (playRound) {
            const std::uint32_t noted = lastNoted(playAudit);
            fs::remove(playAudit);
            {
                platform::host::DeviceHost device({.dataFolder = playFolder.path(), .logEnabled = false});
                if (device.prefs().opened() != platform::host::SqlitePrefs::Opened::Loaded) ++tally.damaged;
            }
            const StoredState stored = readStored(playPrefs);
            const auto states = replay(playState, childSeed, noted + 1);
            if (stored == states[noted] || stored == states[noted + 1]) {
                tally.operations += stored == states[noted] ? noted : noted + 1;
            } else {
                bool older = false;
                for (std::uint32_t n = 0; n < noted && !older; ++n) older = stored == states[n];
                ++(older ? tally.lost : tally.damaged);
                std::fprintf(stderr, "round %d: the state on disk is %s (%u operations noted)\n", k,
                             older ? "an older one" : "none the operations passed through", noted);
            }
            playState = stored;
            continue;
        }

        // Paid and not yet told to the audit (killed right after the payment): still in the ledger.
        {
            purchasing::PurchaseLedger ledger(buyFolder / "purchases.sqlite");
            for (const auto& p : ledger.pending()) knownPaid[p.transactionId] = p.productId;
        }
        for (const auto& [id, product] : readAudit(paidAudit)) knownPaid[id] = product;

        // The restart: the store delivers again what the app never finished.
        {
            GameRun run(buyFolder.path(), storeSettings(buyFolder.path()));
            const auto opened = run.device.prefs().opened();
            const bool prefsIntact = opened == platform::host::SqlitePrefs::Opened::Loaded ||
                                     opened == platform::host::SqlitePrefs::Opened::Fresh;
            run.d.frames(3);
            purchasing::PurchaseLedger ledger(buyFolder / "purchases.sqlite");
            if (!prefsIntact || !ledger.ok()) ++tally.damaged;

            const auto credited = creditedIds(buyFolder / platform::host::SqlitePrefs::FILE_NAME);
            std::uint64_t expected = engine::Slot::START_CREDIT;
            for (const auto& id : credited) {
                const auto it = knownPaid.find(id);
                expected += it != knownPaid.end() ? packCredits(it->second) : 0;
            }
            for (const auto& [id, product] : knownPaid) {
                if (!credited.count(id) && !reportedLost.count(id)) {
                    reportedLost.insert(id);
                    ++tally.lost;
                }
            }
            if (run.slot.getCredit() > expected) ++tally.doubled;
            if (run.slot.getCredit() < expected) ++tally.lost;  // a purchase recorded without its credit
            tally.purchases = static_cast<long long>(knownPaid.size());
        }
    }
    std::printf("%d kills, %d lost, %d doubled, %d damaged (%lld purchases paid, %lld play operations saved, seed %u)\n",
                tally.kills, tally.lost, tally.doubled, tally.damaged, tally.purchases, tally.operations, seed);
    return tally.lost == 0 && tally.doubled == 0 && tally.damaged == 0 ? 0 : 1;
}
