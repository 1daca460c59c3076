// kill_harness: kills the game's buying and saving code at random moments and checks, after
// each kill, that a restart loses nothing, credits nothing twice and finds nothing damaged.
//
//   vm_kill_harness [--kills N] [--seed S] [--max-delay-ms M] [--min-operations N]
//                   [--fault-percent P]
//
// Rounds alternate between two flows, each on a data folder of its own. In each round a forked
// child runs the flow and the parent kills it with SIGKILL after a random delay, then restarts
// on the folder and checks it. In the child, a save fails now and then: the test file system
// refuses the writes of P percent of the operations, as a full disk would.
//
// The buy flow is the real one: the engine on the SQLite store, the Store component, the
// purchasing stand-in with its ledger and confirmation sheet, buying packs as fast as the sheet
// allows. At the restart the store delivers again what was not finished and the Store credits
// it. The store's own record of payments (told to an audit file before the app hears of a
// purchase, and the ledger) is the truth the restart is checked against; once the restart has
// had its frames to deliver, nothing paid is left unfinished in the ledger.
//
// The play flow spins and plays every bonus game to its end on the engine and the SQLite
// store, on a seeded generator, and notes each operation with the values the game then holds
// (credit, state, bet, prizes, bonus values) and whether its save returned as saved. That note
// is the harness's own record of what was committed: after the kill, the credit on disk (read
// with SQLite) and the game restarted on the folder must show the values of the last operation
// noted as saved. Only when the kill fell between a save and its note may they show the
// operation that followed instead, which the parent finds by replaying the round's operations
// on a store in memory.
//
//   lost     a paid purchase whose credit is not in the saved state after the restart, or a
//            save that had returned and is not on disk
//   doubled  a saved credit above the start credit plus the packs recorded as credited
//   damaged  a store or ledger that did not open as intact, or a state on disk that is no
//            state the operations passed through
//   stuck    a paid purchase still unfinished in the ledger after the restart delivered (counted
//            as lost)
// It prints "K kills, L lost, D doubled, X damaged" and exits 1 unless all three are 0, and also
// when fewer than N operations (purchases paid and play operations saved) were done in all: a
// run whose children were killed before they did anything proves nothing.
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
#include <vector>

#include "credits/store.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/phone/purchasing_stand_in.h"
#include "tests/credits/credits_fixture.h"
#include "tests/support/faulty_vfs.h"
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

// Tells the parent through `fd` that the child is set up, or has done one more operation.
void progress(int fd) { (void)!::write(fd, "r", 1); }

// Sets the next operation's fault: the disk is full for `percent` percent of the operations.
void maybeFail(testsupport::FaultyVfs& vfs, std::mt19937& rng, int percent) {
    vfs.set(static_cast<int>(rng() % 100) < percent ? testsupport::FaultyVfs::Fault::DiskFull
                                                     : testsupport::FaultyVfs::Fault::None);
}

[[noreturn]] void buyForever(const fs::path& folder, const fs::path& audit, unsigned seed, int faultPercent,
                             int readyFd) {
    testsupport::FaultyVfs vfs;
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
    progress(readyFd);
    for (;;) {
        maybeFail(vfs, rng, faultPercent);
        run.store->BuyConsumable(static_cast<std::int32_t>(rng() % 5));
        run.d.frames(1);
        run.d.tap(kBuy);
        run.d.frames(2);
        progress(readyFd);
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

// The values of the game that a save keeps, as one line of the play flow's record: the credit,
// the state and the bet, and an open bonus game's prizes, multiplier and values.
std::string valuesOf(const engine::Slot& slot) {
    std::string s = std::to_string(slot.getCredit()) + " " + std::to_string(static_cast<int>(slot.getState())) + " " +
                    std::to_string(slot.getBet());
    if (slot.getState() == engine::SlotState::BET) return s;
    s += " " + std::to_string(slot.getSlotPrize()) + " " + std::to_string(slot.getBonusPrize()) + " " +
         std::to_string(slot.getBonusMultiplier());
    for (const auto v : slot.getBonusValues()) s += " " + std::to_string(v);
    return s;
}


// The record: one line per operation, "n saved|failed values", written after the operation.
[[noreturn]] void playForever(const fs::path& folder, const fs::path& audit, std::uint64_t seed, int faultPercent,
                              int readyFd) {
    testsupport::FaultyVfs vfs;
    platform::host::DeviceHost device({.dataFolder = folder, .seed = seed, .logEnabled = false, .logToStderr = false});
    engine::Slot slot(device.host());
    configure(slot);
    slot.init();
    std::mt19937 rng(static_cast<unsigned>(seed));
    const int fd = ::open(audit.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    progress(readyFd);
    for (std::uint32_t n = 1;; ++n) {
        maybeFail(vfs, rng, faultPercent);
        playStep(slot, n);
        const std::string line =
            std::to_string(n) + (slot.lastSaveOk() ? " saved " : " failed ") + valuesOf(slot) + "\n";
        (void)!::write(fd, line.data(), line.size());
        ::fsync(fd);
        progress(readyFd);
    }
}

struct PlayRecord {
    std::uint32_t lastOperation = 0;  // the last operation noted, saved or not
    std::uint32_t lastSaved = 0;      // the last one noted as saved
    std::string savedValues;          // its values; empty when none was saved
};

PlayRecord readPlayRecord(const fs::path& file) {
    PlayRecord r;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::uint32_t n = 0;
        std::string result;
        if (!(fields >> n >> result) || line.back() == ' ') continue;  // a line cut short by the kill
        std::string values;
        std::getline(fields >> std::ws, values);
        if (values.empty()) continue;
        r.lastOperation = n;
        if (result == "saved") {
            r.lastSaved = n;
            r.savedValues = values;
        }
    }
    return r;
}

// The values the play flow holds after operation `operation` from `start`, replayed on a store
// in memory with no fault (a failed save changes nothing but the disk).
std::string replayedValues(const StoredState& start, std::uint64_t seed, std::uint32_t operation) {
    platform::host::MemoryHost host(seed);
    for (const auto& [key, value] : start) host.prefs().setInt(key, static_cast<std::int32_t>(value));
    engine::Slot slot(host.host());
    configure(slot);
    slot.init();
    for (std::uint32_t n = 1; n <= operation; ++n) playStep(slot, n);
    return valuesOf(slot);
}

// The values of the game restarted on the folder, and the credit on disk read with SQLite.
struct Restarted {
    bool intact = false;
    std::string values;
    std::int64_t storedCredit = -1;
};

Restarted restartPlay(const fs::path& folder) {
    Restarted r;
    platform::host::DeviceHost device({.dataFolder = folder, .logEnabled = false, .logToStderr = false});
    r.intact = device.prefs().opened() == platform::host::SqlitePrefs::Opened::Loaded;
    engine::Slot slot(device.host());
    configure(slot);
    slot.init();
    r.values = valuesOf(slot);
    const auto stored = readStored(folder / platform::host::SqlitePrefs::FILE_NAME);
    if (const auto it = stored.find("PCREDIT"); it != stored.end()) r.storedCredit = it->second;
    return r;
}

std::int64_t creditOf(const std::string& values) { return std::stoll(values.substr(0, values.find(' '))); }

struct Tally {
    int kills = 0;
    int lost = 0;
    int doubled = 0;
    int damaged = 0;
    long long purchases = 0;
    long long operations = 0;
};

// Kills the child after a random delay: one kill in five counted from the fork, during the
// child's start (the stores opening, a repair); the others after the child said it was set up
// and did a random number of operations (0 to 7), so that a slow machine (a sanitizer, an
// emulator) does as much work before the kill falls at a random moment.
void killAfterRandomDelay(pid_t child, int progressFd, std::mt19937& rng, int maxDelayMs) {
    const bool duringStart = rng() % 5 == 0;
    const auto delay = static_cast<useconds_t>(rng() % static_cast<unsigned>(maxDelayMs * 1000));
    const unsigned operations = duringStart ? 0 : 1 + rng() % 8;  // the set-up's note, then operations
    for (unsigned n = 0; n < operations; ++n) {
        char c = 0;
        if (::read(progressFd, &c, 1) != 1) break;  // the child died
    }
    ::usleep(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(progressFd);  // only now: a child writing to a closed pipe would die of that instead
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 500;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    int maxDelayMs = 40;
    int faultPercent = 15;
    long long minOperations = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kills") == 0) kills = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--max-delay-ms") == 0) maxDelayMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--min-operations") == 0) minOperations = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--fault-percent") == 0) faultPercent = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr,
                         "usage: vm_kill_harness [--kills N] [--seed S] [--max-delay-ms M] [--min-operations N] "
                         "[--fault-percent P]\n");
            return 2;
        }
    }
    if (kills < 0 || maxDelayMs < 1 || faultPercent < 0 || faultPercent > 100) {
        std::fprintf(stderr,
                     "vm_kill_harness: --kills must be 0 or more, --max-delay-ms 1 or more and --fault-percent 0 to 100\n");
        return 2;
    }
    // By default every kill must have let some work through: one operation per kill on average.
    if (minOperations < 0) minOperations = kills;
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
    std::string committed;  // the harness's record of the values last saved by the play flow
    {
        // The first state is on disk before any round, so every round starts from a stored one.
        platform::host::DeviceHost device({.dataFolder = playFolder.path(), .seed = 1, .logEnabled = false});
        engine::Slot slot(device.host());
        configure(slot);
        slot.init();
        slot.save();
        committed = valuesOf(slot);
    }
    StoredState playState = readStored(playPrefs);

    for (int k = 0; k < kills; ++k) {
        const bool playRound = k % 2 == 1;
        const std::uint64_t childSeed = static_cast<std::uint64_t>(seed) * 1000003u + static_cast<std::uint64_t>(k);
        int readyPipe[2];
        if (::pipe2(readyPipe, O_CLOEXEC) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            ::close(readyPipe[0]);
            if (playRound) playForever(playFolder.path(), playAudit, childSeed, faultPercent, readyPipe[1]);
            buyForever(buyFolder.path(), paidAudit, static_cast<unsigned>(childSeed), faultPercent, readyPipe[1]);
        }
        ::close(readyPipe[1]);
        killAfterRandomDelay(child, readyPipe[0], rng, maxDelayMs);
        ++tally.kills;

        if (playRound) {
            const PlayRecord record = readPlayRecord(playAudit);
            fs::remove(playAudit);
            if (record.lastSaved != 0) committed = record.savedValues;
            const Restarted restarted = restartPlay(playFolder.path());
            if (!restarted.intact) ++tally.damaged;
            // Killed between the save and its note: the operation after the last one noted.
            std::string next;
            if (restarted.values != committed) next = replayedValues(playState, childSeed, record.lastOperation + 1);
            if (restarted.values == committed && restarted.storedCredit == creditOf(committed)) {
                tally.operations += record.lastSaved;
            } else if (restarted.values == next && restarted.storedCredit == creditOf(next)) {
                tally.operations += record.lastOperation + 1;
                committed = next;
            } else {
                ++tally.lost;
                std::fprintf(stderr,
                             "round %d: the restart shows \"%s\" (credit on disk %lld), the last saved operation (%u) "
                             "left \"%s\"\n",
                             k, restarted.values.c_str(), static_cast<long long>(restarted.storedCredit),
                             record.lastSaved, committed.c_str());
                committed = restarted.values;  // go on from what is there, so one loss counts once
            }
            playState = readStored(playPrefs);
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
            for (const auto& p : ledger.pending()) {
                if (reportedLost.insert(p.transactionId).second) {
                    ++tally.lost;
                    std::fprintf(stderr, "round %d: the paid purchase %s (%s) is still unfinished after the restart\n", k,
                                 p.transactionId.c_str(), p.productId.c_str());
                }
            }

            const auto prefsFile = buyFolder / platform::host::SqlitePrefs::FILE_NAME;
            const auto credited = creditedIds(prefsFile);
            std::uint64_t expected = engine::Slot::START_CREDIT;
            for (const auto& id : credited) {
                const auto it = knownPaid.find(id);
                expected += it != knownPaid.end() ? packCredits(it->second) : 0;
            }
            for (const auto& [id, product] : knownPaid) {
                if (!credited.count(id) && reportedLost.insert(id).second) {
                    ++tally.lost;
                    std::fprintf(stderr, "round %d: the paid purchase %s (%s) was never credited\n", k, id.c_str(),
                                 product.c_str());
                }
            }
            const auto stored = readStored(prefsFile);
            // A store that has not saved yet holds no credit: the game starts with its start credit.
            const auto storedCredit = stored.count("PCREDIT") ? stored.at("PCREDIT") : engine::Slot::START_CREDIT;
            for (const std::int64_t credit : {static_cast<std::int64_t>(run.slot.getCredit()), storedCredit}) {
                if (credit == static_cast<std::int64_t>(expected)) continue;
                ++(credit > static_cast<std::int64_t>(expected) ? tally.doubled : tally.lost);
                std::fprintf(stderr, "round %d: a credit of %lld where the credited packs make %llu\n", k,
                             static_cast<long long>(credit), static_cast<unsigned long long>(expected));
            }
            tally.purchases = static_cast<long long>(knownPaid.size());
        }
    }
    std::printf("%d kills, %d lost, %d doubled, %d damaged (%lld purchases paid, %lld play operations saved, seed %u)\n",
                tally.kills, tally.lost, tally.doubled, tally.damaged, tally.purchases, tally.operations, seed);
    const long long done = tally.purchases + tally.operations;
    if (done < minOperations) {
        std::fprintf(stderr,
                     "vm_kill_harness: only %lld operations were done (%lld needed): the children were killed before "
                     "they could work, which proves nothing; give them longer (--max-delay-ms)\n",
                     done, minOperations);
        return 1;
    }
    return tally.lost == 0 && tally.doubled == 0 && tally.damaged == 0 ? 0 : 1;
}
