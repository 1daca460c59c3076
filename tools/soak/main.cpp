// vm_soak: plays the whole game on the headless backend with random taps and keys, kills it at
// random moments and checks every restart on the same data folder.
//
//   vm_soak [--kills N] [--seed S] [--max-ops M] [--ready-frames F] [--fault-percent P]
//
// Each round forks a child that runs the game as a player's run would (its screens, the phone's
// stand-ins with the purchase sheet and the ads, the preference store and the ledger in one
// folder, a clock moved by the frames) and taps, at random, the controls a player could tap now,
// or a point of the window, or presses a key; now and then the disk refuses a save (the test
// file system). The child counts its operations, each frame and each write, truncation or sync
// of a file of its stores, and kills itself with SIGKILL at one the parent drew from the seed:
// mostly from 1 to M operations after it reached a screen the player can use, one round in five
// during its start. So the same seed kills at the same moments on a fast machine and a slow one,
// and often in the middle of a transaction. Then the next child starts on the folder.
//
// The child keeps a record the game never reads, through a preference store that wraps the
// real one: before each save the values it is about to write (and the engine's count of what
// it took in bets and paid since the start), after it whether the store answered that they
// reached the disk; each purchase the store was paid for and each reward an ad granted, as the
// stand-ins tell them. The parent follows that record:
//   lost     the values on disk (read with SQLite) after a kill are not those last committed
//            (or those of the save the kill interrupted); the restarted game's credit or open
//            bonus game differs from what was committed; a purchase paid in an earlier round
//            is not credited once the restart has opened the store to deliver it; or a
//            committed credit is below what the last one, the spins' bets and prizes, the
//            purchases newly credited, the daily credit and the ads' rewards make
//   doubled  a committed credit above that (a purchase credited twice shows so, whatever its
//            record says), or a purchase whose record was committed twice
//   stuck    a restart that did not reach a screen the player can use within F frames, or that
//            left an open bonus game anywhere but on the play screen
//   crashes  a child that ended by itself (an exit, an abort, a sanitizer's report)
// It prints "K kills, L lost, D doubled, S stuck, C crashes" and exits 1 unless all four are 0
// and at least one child reached a playable screen.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cue_loader.h"
#include "app/game_manager.h"
#include "app/screens.h"
#include "bonus/bonus_games.h"
#include "credits/store.h"
#include "credits/store_screen.h"
#include "engine/host.h"
#include "platform/headless/driver.h"
#include "platform/host/logs.h"
#include "platform/host/sqlite_prefs.h"
#include "platform/phone/phone_services.h"
#include "platform/phone/purchase_ledger.h"
#include "platform/ui/button.h"
#include "tests/support/faulty_vfs.h"
#include "platform/host/prng.h"
#include "tests/support/test_clock.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int64_t>;

constexpr std::string_view kPurchased = "PURCHASED.";
const std::set<std::string> kPlayable = {"MainMenu", "Gameplay", "Store", "About", "Prize List"};

// The child's operations, and the one at which it kills itself (0: none set yet).
std::atomic<long long> gOperations{0};
std::atomic<long long> gKillAt{0};

void countOperation() {
    const long long n = ++gOperations;
    if (n == gKillAt.load()) ::kill(::getpid(), SIGKILL);
}

void writeLine(int fd, const std::string& line) {
    (void)!::write(fd, line.data(), line.size());
    ::fsync(fd);
}

// The real store, with the record of what each save wrote and whether it reached the disk.
class RecordingPrefs : public engine::PreferenceStore {
public:
    RecordingPrefs(engine::PreferenceStore& real, int fd) : real_(real), fd_(fd) {}
    // The engine whose saves these are, once the game has made it.
    std::function<const engine::Slot*()> engineOf;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override {
        return real_.getInt(key, defaultValue);
    }
    std::int32_t getCommittedInt(std::string_view key, std::int32_t defaultValue) override {
        return real_.getCommittedInt(key, defaultValue);
    }
    void refreshSafetyCopy() override { real_.refreshSafetyCopy(); }
    bool setInts(std::span<const engine::PrefEntry> entries) override {
        return recorded(entries, [&](std::span<const engine::PrefEntry> e) { return real_.setInts(e); });
    }
    bool setIntsAndHistory(std::span<const engine::PrefEntry> entries,
                           std::span<const engine::SpinHistoryRow> rows) override {
        return recorded(entries, [&](std::span<const engine::PrefEntry> e) { return real_.setIntsAndHistory(e, rows); });
    }
    std::deque<engine::SpinHistoryRow> spinHistory() override { return real_.spinHistory(); }

private:
    template <class Save>
    bool recorded(std::span<const engine::PrefEntry> entries, Save save) {
        std::vector<engine::PrefEntry> forReal;
        std::string line = "I";
        bool credit = false;
        for (const auto& e : entries) {
            const std::string& text = keyText(e.key);
            forReal.push_back({real_.key(text), e.value});
            line += " " + text + "=" + std::to_string(e.value);
            credit = credit || text == "PCREDIT";
        }
        // What the credit being saved is made of: the engine's bets and prizes since the start.
        if (const engine::Slot* slot = credit && engineOf ? engineOf() : nullptr) {
            writeLine(fd_, "N " + std::to_string(slot->data.creditIn) + " " + std::to_string(slot->data.creditOut) + "\n");
        }
        writeLine(fd_, line + "\n");
        const bool ok = save(forReal);
        writeLine(fd_, ok ? "C\n" : "F\n");
        return ok;
    }

    engine::PreferenceStore& real_;
    int fd_;
};

void collectButtons(platform::GameObject& o, std::vector<platform::GameObject*>& out) {
    if (!o.isShown()) return;
    if (const auto* b = o.get<platform::Button>(); b && b->interactable()) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) collectButtons(*o.child(i), out);
}

// The saved values of the engine, in the order of kEngineKeys.
const std::vector<std::string> kEngineKeys = {"PCREDIT", "PSTATE",  "PBONUSPRIZE", "PSLOTPRIZE", "PBONUSMULT",
                                              "PBET",    "PBONUS0", "PBONUS1",     "PBONUS2",    "PBONUS3",
                                              "PBONUS4", "PBONUS5", "PBONUS6",     "PBONUS7",    "PBONUS8",
                                              "PBONUS9", "PBONUS10", "PBONUS11"};

std::string engineValues(const engine::Slot& slot) {
    std::string out = std::to_string(static_cast<std::int32_t>(slot.getCredit())) + " " +
                      std::to_string(static_cast<int>(slot.getState())) + " " +
                      std::to_string(static_cast<std::int32_t>(slot.getBonusPrize())) + " " +
                      std::to_string(static_cast<std::int32_t>(slot.getSlotPrize())) + " " +
                      std::to_string(slot.getBonusMultiplier()) + " " + std::to_string(slot.data.bet);
    for (const std::int32_t v : slot.getBonusValues()) out += " " + std::to_string(v);
    return out;
}

// When a run kills itself: at operation `killInStart` counted from its start (0 for none), else
// `killInPlay` operations after it reached a screen the player can use.
struct ChildPlan {
    std::uint32_t seed = 0;
    double clockStart = 0;
    long long killInStart = 0;
    long long killInPlay = 1;
};

// One run of the game until it kills itself (or quits).
[[noreturn]] void playForever(const fs::path& folder, const fs::path& recordFile, const fs::path& paidFile,
                              const ChildPlan& plan, int readyFrames, int faultPercent) {
    const std::uint32_t seed = plan.seed;
    gKillAt = plan.killInStart;
    // A run that hangs, and so never reaches its kill, ends after a quarter of an hour: a crash.
    ::alarm(900);
    // The game's own messages go to a file beside the record; a sanitizer's report too.
    if (const int log = ::open((recordFile.string() + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        log >= 0) {
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    setenv("VM_ASSETS", VM_ASSET_ROOT, 1);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    const int fd = ::open(recordFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    testsupport::FaultyVfs vfs;
    vfs.onWrite(&countOperation);
    std::mt19937 rng(seed);
    platform::host::MemoryLog log(false);
    platform::host::SqlitePrefs sqlite(folder, log);
    RecordingPrefs prefs(sqlite, fd);
    testsupport::TestClock clock(plan.clockStart);
    platform::host::Prng random(seed);

    phone::PhoneSettings settings;
    settings.analytics.checkSeconds = 0.2;
    settings.analytics.eventsFile = folder / "analytics_events.jsonl";
    settings.analytics.crashFolder = folder;
    settings.ads.latency = 0.3;
    settings.ads.watchSeconds = 1.0;
    settings.ads.seed = seed;
    settings.ads.onRewardGranted = [fd] { writeLine(fd, "A\n"); };
    settings.store.latency = 0.2;
    settings.store.ledgerFile = folder / "purchases.sqlite";
    settings.store.onPaid = [paidFile](const phone::purchasing::PendingPurchase& p) {
        // Durable before the app hears of the purchase, like the store's own records.
        const int paid = ::open(paidFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (paid < 0) return;
        writeLine(paid, p.transactionId + " " + p.productId + "\n");
        ::close(paid);
    };
    phone::PhoneServices phone(settings);
    platform::HeadlessDriver d(platform::HeadlessDriver::Options{{1280, 720}, 1.0 / 60.0});
    prefs.engineOf = [&d]() -> const engine::Slot* {
        auto* m = d.find("m");
        auto* manager = m ? m->get<app::GameManager>() : nullptr;
        return manager ? &manager->slot : nullptr;
    };
    app::CueLoader::setRenderOnDemand(true);
    app::addAppScreens(d.app().screens(), engine::Host{random, clock, prefs, log}, seed, false);
    d.open(app::kStartScreen);

    auto frame = [&] {
        clock.advance(d.step());
        d.frames(1);
        countOperation();
    };
    // A press and the frame that takes it.
    auto tapAt = [&](platform::Vec2 pixel) {
        d.tapAt(pixel);
        clock.advance(d.step());
        countOperation();
    };
    // The start: until a screen the player can use, with nothing tapped.
    int frames = 0;
    std::vector<platform::GameObject*> buttons;
    for (;; ++frames) {
        buttons.clear();
        collectButtons(d.scene().screenRoot(), buttons);
        collectButtons(d.scene().persistentRoot(), buttons);
        if (kPlayable.count(d.screen()) && !buttons.empty()) break;
        if (frames == readyFrames) {
            writeLine(fd, "S " + d.screen() + "\n");
            if (gKillAt.load() == 0) gKillAt = gOperations.load() + plan.killInPlay;  // a stuck start is killed too
        }
        frame();
    }
    auto* m = d.find("m");
    auto* gm = m ? m->get<app::GameManager>() : nullptr;
    writeLine(fd, "R " + std::to_string(frames) + " " + d.screen() + " " + (gm ? engineValues(gm->slot) : "-") + "\n");
    if (plan.killInStart == 0) gKillAt = gOperations.load() + plan.killInPlay;

    // An open bonus game: Play on the main menu, and its panel must come back on the play screen.
    if (gm && gm->slot.getState() != engine::SlotState::BET) {
        const bonus::BonusGame* game = nullptr;
        for (const auto& g : bonus::kBonusGames) {
            if (g.presents(gm->slot.getState())) game = &g;
        }
        int reopen = 0;
        for (; reopen < readyFrames; ++reopen) {
            if (d.screen() == "Gameplay" && game && d.shown(game->panel)) break;
            if (d.screen() == "MainMenu" && reopen % 10 == 0) {
                if (const auto c = d.centerPixel("Canvas/SafeArea/Play")) tapAt(*c);
            }
            frame();
        }
        if (reopen == readyFrames) {
            writeLine(fd, "S " + d.screen() + " without the panel of the open bonus game\n");
        } else {
            writeLine(fd, "P " + std::to_string(reopen) + " " + engineValues(gm->slot) + "\n");
        }
    }

    static const char* kKeys[] = {"Escape", "Space", "Return", "Up", "Down", "Left", "Right"};
    int storeFrames = 0;
    std::string seenScreen;
    int seenState = -1;
    bool delivered = false;
    for (;;) {
        vfs.set(static_cast<int>(rng() % 100) < faultPercent ? testsupport::FaultyVfs::Fault::DiskFull
                                                              : testsupport::FaultyVfs::Fault::None);
        buttons.clear();
        collectButtons(d.scene().screenRoot(), buttons);
        collectButtons(d.scene().persistentRoot(), buttons);
        const unsigned pick = rng() % 100;
        // On the play screen at rest, a spin one time in three, and one spin in six forced into a
        // bonus game (the engine's debug switch), so that every game and award comes up often.
        platform::GameObject* spin = nullptr;
        if (d.screen() == "Gameplay" && gm && gm->slot.getState() == engine::SlotState::BET) {
            if (auto* manager = d.find("Manager")) spin = manager->findDeep("SpinButton");
        }
        if (spin && pick < 33) {
            if (rng() % 6 == 0) gm->slot.setDebugState(static_cast<engine::SlotState>(1 + rng() % 6), false);
            if (const auto c = d.centerPixel(spin->path())) tapAt(*c);
        } else if (pick < 80 && !buttons.empty()) {
            auto* b = buttons[rng() % buttons.size()];
            // Every control but the quit panel's confirmation: a run that quits is not killed.
            if (b->path().find("QuitPanel") != std::string::npos && b->name() == "Confirm") continue;
            if (const auto c = d.centerPixel(b->path())) tapAt(*c);
        } else if (pick < 92) {
            tapAt({static_cast<float>(rng() % 1280), static_cast<float>(rng() % 720)});
        } else {
            d.pressKey(kKeys[rng() % std::size(kKeys)]);
        }
        const int n = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            frame();
            // What the run has been through, for the summary.
            const int state = gm ? static_cast<int>(gm->slot.getState()) : 0;
            if (d.screen() != seenScreen || state != seenState) {
                seenScreen = d.screen();
                seenState = state;
                writeLine(fd, "V " + std::to_string(state) + " " + seenScreen + "\n");
            }
            if (d.screen() == "Store") ++storeFrames;
        }
        // The store has had its time to deliver what earlier runs paid for.
        if (!delivered && storeFrames >= 120) {
            delivered = true;
            writeLine(fd, "D\n");
        }
        if (d.app().quitRequested()) {
            writeLine(fd, "Q\n");
            std::_Exit(0);
        }
    }
}

Values readDisk(const fs::path& file) {
    Values v;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                v[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// The purchases the ledger holds unfinished, with their products.
std::map<std::string, std::string> unfinishedPurchases(const fs::path& folder) {
    std::map<std::string, std::string> ids;
    phone::purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
    for (const auto& p : ledger.pending()) ids[p.transactionId] = p.productId;
    return ids;
}

// The paid file: a transaction id and its product a line.
std::map<std::string, std::string> readPaid(const fs::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    for (std::string id, product; in >> id >> product;) out[id] = product;
    return out;
}

// The keys of `expected` that the disk does not hold with their value, for the log.
std::string differences(const Values& expected, const Values& disk) {
    std::string out;
    for (const auto& [key, value] : expected) {
        const auto it = disk.find(key);
        if (it == disk.end() || it->second != value) {
            out += " " + key + "=" + std::to_string(value) + " (disk " +
                   (it == disk.end() ? std::string("none") : std::to_string(it->second)) + ")";
        }
    }
    return out;
}

struct Tally {
    int kills = 0, lost = 0, doubled = 0, stuck = 0, crashes = 0, ready = 0, openBonusRestarts = 0, quits = 0;
    long long saves = 0, purchases = 0, creditChecks = 0;
};

// A save as the record tells it: its values and the engine's bets and prizes since the start.
struct Save {
    std::vector<std::pair<std::string, std::int64_t>> entries;
    bool counted = false;
    std::int64_t in = 0, out = 0;
};

// The credit a run's commits must show: from the last commit's, what the engine's count of bets
// and prizes says changed since, plus what came from outside (purchases, the daily credit, ads).
struct Account {
    bool known = false;  // a first start has no committed credit to begin from
    std::int64_t credit = 0, in = 0, out = 0;
    int rewards = 0;  // the ads' rewards granted since the last commit
};

std::int64_t storedUnsigned(std::int64_t v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); }

struct Soak {
    fs::path folder;
    Values committed;                  // what the record says reached the disk
    std::set<std::string> credited;    // purchases whose credit was committed
    std::set<std::string> lostPurchases;
    std::map<std::string, std::string> products;  // every purchase paid, with its product
    std::set<std::string> screens;     // the screens the runs opened
    std::set<int> bonusStates;         // the bonus games they played
    Account account;
    Tally tally;

    void problem(int round, const std::string& what) { std::fprintf(stderr, "round %d: %s\n", round, what.c_str()); }

    static std::int64_t value(const Values& v, const std::string& key, std::int64_t fallback) {
        const auto it = v.find(key);
        return it == v.end() ? fallback : it->second;
    }

    static std::int64_t packCredits(const std::string& product) {
        for (std::size_t i = 0; i < credits::Store::kProductIDConsumable.size(); ++i) {
            if (product == credits::Store::kProductIDConsumable[i]) return credits::Store::kPackCredits[i];
        }
        return -1;
    }

    void commit(int round, const Save& save) {
        ++tally.saves;
        std::int64_t bought = 0;
        bool unknownPack = false;
        std::optional<std::int64_t> credit;
        bool daily = false;
        for (const auto& [key, v] : save.entries) {
            if (key.rfind(kPurchased, 0) == 0 && v != 0 && value(committed, key, 0) == 0) {
                const std::string id = key.substr(kPurchased.size());
                if (!credited.insert(id).second) {
                    ++tally.doubled;
                    problem(round, "the purchase " + id + " was credited a second time");
                }
                const auto it = products.find(id);
                const std::int64_t pack = it == products.end() ? -1 : packCredits(it->second);
                if (pack < 0) unknownPack = true;
                else bought += pack;
            }
            if (key == "PCREDIT") credit = storedUnsigned(v);
            if (key == "PLASTDAILY" && v != value(committed, key, v)) daily = true;
            committed[key] = v;
        }
        if (!credit || !save.counted) return;
        // The credit against the account: a surplus is credit given twice, a shortfall credit lost.
        if (account.known && !unknownPack) {
            ++tally.creditChecks;
            const std::int64_t expected = account.credit + (save.out - account.out) - (save.in - account.in) + bought +
                                          (daily ? credits::StoreScreen::DAILY_CREDIT : 0);
            const std::int64_t surplus = *credit - expected;
            const std::int64_t reward = engine::Slot::REWARD_CREDIT;
            const bool rewards = surplus >= 0 && surplus % reward == 0 && surplus / reward <= account.rewards;
            if (!rewards) {
                if (surplus > 0) {
                    ++tally.doubled;
                    problem(round, "the committed credit " + std::to_string(*credit) + " is " + std::to_string(surplus) +
                                       " above what play, " + std::to_string(bought) + " bought and " +
                                       std::to_string(account.rewards) + " ads' rewards since the last commit make");
                } else {
                    ++tally.lost;
                    problem(round, "the committed credit " + std::to_string(*credit) + " is " + std::to_string(-surplus) +
                                       " below what play, " + std::to_string(bought) + " bought and " +
                                       std::to_string(account.rewards) + " ads' rewards since the last commit make");
                }
            }
        }
        account = Account{true, *credit, save.in, save.out, 0};
    }

    // The values the restarted or reopened game holds, against the record. The open game's values
    // are saved only while a game is open: a game that ended (bonus 4, 5 and 6
    // are drawn, paid and saved as their panel opens) keeps its prize in memory but saves PSTATE 0.
    void compareEngine(int round, const std::string& what, std::istringstream& f) {
        std::vector<std::string> got;
        for (std::string v; f >> v;) got.push_back(v);
        if (got.size() != kEngineKeys.size()) return;
        const bool open = value(committed, "PSTATE", 0) != 0;
        for (std::size_t i = 0; i < kEngineKeys.size(); ++i) {
            const std::string& key = kEngineKeys[i];
            if (i >= 2 && !open) break;
            if (!committed.count(key) || std::stoll(got[i]) == committed.at(key)) continue;
            ++tally.lost;
            problem(round, what + " (state " + got[1] + ") holds " + key + " " + got[i] + " where the last commit left " +
                               std::to_string(committed.at(key)));
        }
    }

    // The record of one child, after it ended; `paidBefore`: purchases paid in earlier rounds.
    void check(int round, const fs::path& recordFile, const std::set<std::string>& paidBefore,
               const std::map<std::string, std::string>& unfinished) {
        std::ifstream in(recordFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A line the kill cut short was never acted on: a save's line is written before the save.
        if (const auto end = text.rfind('\n'); end != std::string::npos) text.resize(end + 1);
        else text.clear();
        std::istringstream lines(text);
        // The run starts from the committed credit, with no bets or prizes counted yet.
        account = Account{committed.count("PCREDIT") != 0, storedUnsigned(value(committed, "PCREDIT", 0)), 0, 0, 0};
        Save pending;
        bool counted = false;
        std::int64_t countedIn = 0, countedOut = 0;
        bool open = false;  // a save begun and not answered
        bool delivered = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            std::istringstream f(line);
            std::string tag;
            f >> tag;
            if (tag == "N") {
                counted = static_cast<bool>(f >> countedIn >> countedOut);
            } else if (tag == "I") {
                pending = Save{{}, counted, countedIn, countedOut};
                counted = false;
                std::string kv;
                while (f >> kv) {
                    const auto eq = kv.find('=');
                    if (eq == std::string::npos) continue;
                    pending.entries.emplace_back(kv.substr(0, eq), std::stoll(kv.substr(eq + 1)));
                }
                open = true;
            } else if (tag == "C" && open) {
                commit(round, pending);
                open = false;
            } else if (tag == "F") {
                open = false;
            } else if (tag == "A") {
                ++account.rewards;
            } else if (tag == "S") {
                ++tally.stuck;
                problem(round, "the restart was still on \"" + line.substr(2) + "\" after its frames");
            } else if (tag == "R") {
                ++tally.ready;
                int frames = 0;
                std::string screen;
                f >> frames >> screen;
                compareEngine(round, "the restarted game", f);
            } else if (tag == "P") {
                // The open bonus game on the play screen, its panel shown: the engine's values as
                // committed, after whatever the panel's opening committed (the record has it above).
                ++tally.openBonusRestarts;
                int frames = 0;
                f >> frames;
                compareEngine(round, "the reopened bonus game", f);
            } else if (tag == "V") {
                std::string screen;
                int state = 0;
                f >> state >> std::ws;
                std::getline(f, screen);
                screens.insert(screen);
                if (state != 0) bonusStates.insert(state);
            } else if (tag == "D") {
                delivered = true;
            }
        }
        // The disk holds what was committed, or that and the save the kill interrupted.
        const Values disk = readDisk(folder / platform::host::SqlitePrefs::FILE_NAME);
        const std::string missing = differences(committed, disk);
        if (!missing.empty()) {
            Values withPending = committed;
            for (const auto& [key, v] : pending.entries) withPending[key] = v;
            if (open && differences(withPending, disk).empty()) {
                commit(round, pending);
            } else {
                ++tally.lost;
                problem(round, "the disk does not hold what was committed:" + missing);
                committed = disk;  // go on from the disk, one loss counted once
            }
        } else if (open && !pending.entries.empty() && differences(withValues(pending), disk).empty() &&
                   !differences(withValues(pending), committed).empty()) {
            // The kill fell after the commit and before its answer: the save reached the disk.
            commit(round, pending);
        }
        if (delivered) {
            for (const auto& id : paidBefore) {
                // One still in the ledger is owed, not lost: its credit's save failed, it comes again.
                if (!credited.count(id) && !unfinished.count(id) && lostPurchases.insert(id).second) {
                    ++tally.lost;
                    problem(round, "the purchase " + id + ", paid in an earlier run, was not credited");
                }
            }
        }
    }

    Values withValues(const Save& save) const {
        Values v = committed;
        for (const auto& [key, value] : save.entries) v[key] = value;
        return v;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int kills = 100;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    long long maxOps = 3000;
    int readyFrames = 600;
    int faultPercent = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kills") kills = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--max-ops") maxOps = std::atoll(argv[i + 1]);
        else if (a == "--ready-frames") readyFrames = std::atoi(argv[i + 1]);
        else if (a == "--fault-percent") faultPercent = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr,
                         "usage: vm_soak [--kills N] [--seed S] [--max-ops M] [--ready-frames F] [--fault-percent P]\n");
            return 2;
        }
    }
    if (argc % 2 == 0 || kills < 1 || maxOps < 1 || readyFrames < 1 || faultPercent < 0 || faultPercent > 100) {
        std::fprintf(stderr, "vm_soak: --kills, --max-ops and --ready-frames are 1 or more, --fault-percent 0 to 100\n");
        return 2;
    }
    std::mt19937 rng(seed);
    char pattern[] = "/tmp/vm-soak-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path work(pattern);
    Soak soak;
    soak.folder = work / "data";
    fs::create_directories(soak.folder);
    ::chmod(soak.folder.c_str(), 0700);
    const fs::path recordFile = work / "record.txt";
    const fs::path paidFile = work / "paid.txt";
    double clockStart = 1'800'000'000;

    // A run that quits is not a kill: rounds go on until the kills are done (a bound keeps a
    // game that always quits from going on for ever).
    for (int k = 0; soak.tally.kills < kills && k < 3 * kills; ++k) {
        for (const auto& [id, product] : readPaid(paidFile)) soak.products.emplace(id, product);
        std::set<std::string> paidBefore;
        for (const auto& [id, product] : soak.products) paidBefore.insert(id);
        fs::remove(recordFile);
        ChildPlan plan;
        plan.seed = static_cast<std::uint32_t>(seed * 1000003u + static_cast<unsigned>(k));
        plan.clockStart = clockStart;
        // One kill in five during the start (the stores' opening and repair, the first frames);
        // the others from 1 to --max-ops operations into play.
        const bool duringStart = rng() % 5 == 0;
        const long long inStart = 1 + static_cast<long long>(rng() % 120);
        const long long inPlay = 1 + static_cast<long long>(rng() % static_cast<unsigned long long>(maxOps));
        plan.killInStart = duringStart ? inStart : 0;
        plan.killInPlay = inPlay;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) playForever(soak.folder, recordFile, paidFile, plan, readyFrames, faultPercent);
        clockStart += 3600;  // an hour between runs: the daily credit comes now and then

        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        std::string last;
        {
            std::ifstream in(recordFile);
            for (std::string line; std::getline(in, line);) last = line;
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++soak.tally.kills;
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && last == "Q") {
            ++soak.tally.quits;
        } else {
            ++soak.tally.crashes;
            std::ifstream log(recordFile.string() + ".log");
            for (std::string l; std::getline(log, l);) std::fprintf(stderr, "  game: %s\n", l.c_str());
            soak.problem(k, WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? std::string("the game hung")
                            : WIFSIGNALED(status) ? "the game died of signal " + std::to_string(WTERMSIG(status))
                                                : "the game ended with status " + std::to_string(WEXITSTATUS(status)));
        }
        for (const auto& [id, product] : readPaid(paidFile)) soak.products.emplace(id, product);
        const auto unfinished = unfinishedPurchases(soak.folder);
        for (const auto& [id, product] : unfinished) soak.products.emplace(id, product);  // the kill fell before its note
        soak.check(k, recordFile, paidBefore, unfinished);
    }
    soak.tally.purchases = static_cast<long long>(soak.products.size());
    const Tally& t = soak.tally;
    std::printf("%d kills, %d lost, %d doubled, %d stuck, %d crashes (%d runs quit by themselves, %d restarts reached a "
                "playable screen, %lld saves committed, %lld credits checked against the account, %lld purchases paid, "
                "%zu credited, seed %u)\n",
                t.kills, t.lost, t.doubled, t.stuck, t.crashes, t.quits, t.ready, t.saves, t.creditChecks, t.purchases,
                soak.credited.size(), seed);
    std::string seen;
    for (const auto& s : soak.screens) seen += (seen.empty() ? "" : ", ") + s;
    std::string bonuses;
    for (const int b : soak.bonusStates) bonuses += (bonuses.empty() ? "" : " ") + std::to_string(b);
    std::printf("screens opened: %s; bonus games played: %s; restarts into an open bonus game: %d\n", seen.c_str(),
                bonuses.empty() ? "none" : bonuses.c_str(), t.openBonusRestarts);
    std::error_code ec;
    fs::remove_all(work, ec);
    if (t.ready == 0) {
        std::fprintf(stderr, "vm_soak: no restart reached a playable screen, which proves nothing\n");
        return 1;
    }
    return t.lost == 0 && t.doubled == 0 && t.stuck == 0 && t.crashes == 0 ? 0 : 1;
}
