// vm_soak: plays the whole game on the headless backend with random taps and keys, kills it at
// random moments and checks every restart on the same data folder.
//
//   vm_soak [--kills N] [--seed S] [--max-delay-ms M] [--ready-frames F] [--fault-percent P]
//
// Each round forks a child that runs the game as a player's run would (its screens, the phone's
// stand-ins with the purchase sheet, the preference store and the ledger in one folder, a clock
// moved by the frames) and taps, at random, the controls a player could tap now, or a point of
// the window, or presses a key; now and then the disk refuses a save (the test file system).
// The parent kills the child with SIGKILL: mostly at a random moment after it reached a screen
// the player can use, sometimes during its start. Then the next child starts on the folder.
//
// The child keeps a record the game never reads, through a preference store that wraps the
// real one: before each save the values it is about to write, and after it whether the store
// answered that they reached the disk. The parent follows that record:
//   lost     the values on disk (read with SQLite) after a kill are not those last committed
//            (or those of the save the kill interrupted); the restarted game's credit or open
//            bonus game differs from what was committed; or a purchase paid in an earlier round
//            is not credited once the restart has opened the store to deliver it
//   doubled  a purchase whose credit was committed twice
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

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cue_loader.h"
#include "app/game_manager.h"
#include "app/screens.h"
#include "bonus/bonus_games.h"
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

void writeLine(int fd, const std::string& line) {
    (void)!::write(fd, line.data(), line.size());
    ::fsync(fd);
}

// The real store, with the record of what each save wrote and whether it reached the disk.
class RecordingPrefs : public engine::PreferenceStore {
public:
    RecordingPrefs(engine::PreferenceStore& real, int fd) : real_(real), fd_(fd) {}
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
        for (const auto& e : entries) {
            const std::string& text = keyText(e.key);
            forReal.push_back({real_.key(text), e.value});
            line += " " + text + "=" + std::to_string(e.value);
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

std::string engineValues(const engine::Slot& slot) {
    return std::to_string(slot.getCredit()) + " " + std::to_string(static_cast<int>(slot.getState())) + " " +
           std::to_string(slot.getBonusPrize()) + " " + std::to_string(slot.getSlotPrize()) + " " +
           std::to_string(slot.getBonusMultiplier());
}

// One run of the game until it is killed.
[[noreturn]] void playForever(const fs::path& folder, const fs::path& recordFile, const fs::path& paidFile,
                              std::uint32_t seed, double clockStart, int readyFrames, int faultPercent) {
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
    std::mt19937 rng(seed);
    platform::host::MemoryLog log(false);
    platform::host::SqlitePrefs sqlite(folder, log);
    RecordingPrefs prefs(sqlite, fd);
    testsupport::TestClock clock(clockStart);
    platform::host::Prng random(seed);

    phone::PhoneSettings settings;
    settings.analytics.checkSeconds = 0.2;
    settings.analytics.eventsFile = folder / "analytics_events.jsonl";
    settings.analytics.crashFolder = folder;
    settings.ads.latency = 0.3;
    settings.ads.watchSeconds = 1.0;
    settings.ads.seed = seed;
    settings.store.latency = 0.2;
    settings.store.ledgerFile = folder / "purchases.sqlite";
    settings.store.onPaid = [paidFile](const phone::purchasing::PendingPurchase& p) {
        // Durable before the app hears of the purchase, like the store's own records.
        const int paid = ::open(paidFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (paid < 0) return;
        writeLine(paid, p.transactionId + "\n");
        ::close(paid);
    };
    phone::PhoneServices phone(settings);
    platform::HeadlessDriver d(platform::HeadlessDriver::Options{{1280, 720}, 1.0 / 60.0});
    app::CueLoader::setRenderOnDemand(true);
    app::addAppScreens(d.app().screens(), engine::Host{random, clock, prefs, log}, seed, false);
    d.open(app::kStartScreen);

    auto frame = [&] {
        clock.advance(d.step());
        d.frames(1);
    };
    // The start: until a screen the player can use, with nothing tapped.
    int frames = 0;
    std::vector<platform::GameObject*> buttons;
    for (;; ++frames) {
        buttons.clear();
        collectButtons(d.scene().screenRoot(), buttons);
        collectButtons(d.scene().persistentRoot(), buttons);
        if (kPlayable.count(d.screen()) && !buttons.empty()) break;
        if (frames == readyFrames) writeLine(fd, "S " + d.screen() + "\n");
        frame();
    }
    auto* m = d.find("m");
    auto* gm = m ? m->get<app::GameManager>() : nullptr;
    writeLine(fd, "R " + std::to_string(frames) + " " + d.screen() + " " + (gm ? engineValues(gm->slot) : "-") + "\n");

    // An open bonus game: Play on the main menu, and its panel must come back on the play screen.
    if (gm && gm->slot.getState() != engine::SlotState::BET) {
        const bonus::BonusGame* game = nullptr;
        for (const auto& g : bonus::kBonusGames) {
            if (g.presents(gm->slot.getState())) game = &g;
        }
        int reopen = 0;
        for (; reopen < readyFrames; ++reopen) {
            if (d.screen() == "Gameplay" && game && d.shown(game->panel)) break;
            if (d.screen() == "MainMenu" && reopen % 10 == 0) d.tap("Canvas/SafeArea/Play");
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
            if (const auto c = d.centerPixel(spin->path())) d.tapAt(*c);
        } else if (pick < 80 && !buttons.empty()) {
            auto* b = buttons[rng() % buttons.size()];
            // Every control but the quit panel's confirmation: a run that quits is not killed.
            if (b->path().find("QuitPanel") != std::string::npos && b->name() == "Confirm") continue;
            if (const auto c = d.centerPixel(b->path())) d.tapAt(*c);
        } else if (pick < 92) {
            d.tapAt({static_cast<float>(rng() % 1280), static_cast<float>(rng() % 720)});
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

// The purchases the ledger holds unfinished.
std::set<std::string> unfinishedPurchases(const fs::path& folder) {
    std::set<std::string> ids;
    phone::purchasing::PurchaseLedger ledger(folder / "purchases.sqlite");
    for (const auto& p : ledger.pending()) ids.insert(p.transactionId);
    return ids;
}

std::set<std::string> readLines(const fs::path& file) {
    std::set<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.insert(line);
    }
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
    int kills = 0, lost = 0, doubled = 0, stuck = 0, crashes = 0, ready = 0, openBonusRestarts = 0;
    long long saves = 0, purchases = 0;
};

struct Soak {
    fs::path folder;
    Values committed;                  // what the record says reached the disk
    std::set<std::string> credited;    // purchases whose credit was committed
    std::set<std::string> lostPurchases;
    std::set<std::string> screens;     // the screens the runs opened
    std::set<int> bonusStates;         // the bonus games they played
    Tally tally;

    void problem(int round, const std::string& what) { std::fprintf(stderr, "round %d: %s\n", round, what.c_str()); }

    static std::int64_t value(const Values& v, const std::string& key, std::int64_t fallback) {
        const auto it = v.find(key);
        return it == v.end() ? fallback : it->second;
    }

    void commit(int round, const std::vector<std::pair<std::string, std::int64_t>>& entries) {
        ++tally.saves;
        for (const auto& [key, v] : entries) {
            if (key.rfind(kPurchased, 0) == 0 && v != 0 && value(committed, key, 0) == 0) {
                const std::string id = key.substr(kPurchased.size());
                if (!credited.insert(id).second) {
                    ++tally.doubled;
                    problem(round, "the purchase " + id + " was credited a second time");
                }
            }
            committed[key] = v;
        }
    }

    // The record of one child, after it was killed; `paidBefore`: purchases paid in earlier rounds.
    void check(int round, const fs::path& recordFile, const std::set<std::string>& paidBefore,
               const std::set<std::string>& unfinished) {
        std::ifstream in(recordFile, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A line the kill cut short was never acted on: a save's line is written before the save.
        if (const auto end = text.rfind('\n'); end != std::string::npos) text.resize(end + 1);
        else text.clear();
        std::istringstream lines(text);
        std::vector<std::pair<std::string, std::int64_t>> pending;
        bool open = false;  // a save begun and not answered
        bool delivered = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            std::istringstream f(line);
            std::string tag;
            f >> tag;
            if (tag == "I") {
                pending.clear();
                std::string kv;
                while (f >> kv) {
                    const auto eq = kv.find('=');
                    if (eq == std::string::npos) continue;
                    pending.emplace_back(kv.substr(0, eq), std::stoll(kv.substr(eq + 1)));
                }
                open = true;
            } else if (tag == "C" && open) {
                commit(round, pending);
                open = false;
            } else if (tag == "F") {
                open = false;
            } else if (tag == "S") {
                ++tally.stuck;
                problem(round, "the restart was still on \"" + line.substr(2) + "\" after its frames");
            } else if (tag == "R") {
                ++tally.ready;
                int frames = 0;
                std::string screen, credit, state, bonusPrize, slotPrize, mult;
                f >> frames >> screen >> credit >> state >> bonusPrize >> slotPrize >> mult;
                if (credit == "-" || mult.empty()) continue;
                const auto want = [&](const char* key, const std::string& got, std::int64_t fallback) {
                    if (!committed.count(key) && fallback < 0) return;
                    const auto expected = value(committed, key, fallback);
                    if (std::stoll(got) != expected) {
                        ++tally.lost;
                        problem(round, std::string("the restarted game holds ") + key + " " + got +
                                           " where the last commit left " + std::to_string(expected));
                    }
                };
                want("PCREDIT", credit, -1);
                want("PSTATE", state, -1);
                if (value(committed, "PSTATE", 0) != 0) {
                    want("PBONUSPRIZE", bonusPrize, -1);
                    want("PSLOTPRIZE", slotPrize, -1);
                    want("PBONUSMULT", mult, -1);
                }
            } else if (tag == "P") {
                // The open bonus game on the play screen, its panel shown: the engine's values as committed.
                ++tally.openBonusRestarts;
                int frames = 0;
                std::string credit, state, bonusPrize, slotPrize, mult;
                f >> frames >> credit >> state >> bonusPrize >> slotPrize >> mult;
                if (mult.empty()) continue;
                for (const auto& [key, got] : {std::pair<const char*, std::string>{"PCREDIT", credit}, {"PSTATE", state},
                                               {"PBONUSPRIZE", bonusPrize}, {"PSLOTPRIZE", slotPrize},
                                               {"PBONUSMULT", mult}}) {
                    if (committed.count(key) && std::stoll(got) != committed.at(key)) {
                        ++tally.lost;
                        problem(round, "the reopened bonus game (state " + state + ") holds " + key + " " + got +
                                           " where the last commit left " + std::to_string(committed.at(key)));
                    }
                }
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
            for (const auto& [key, v] : pending) withPending[key] = v;
            if (open && differences(withPending, disk).empty()) {
                commit(round, pending);
            } else {
                ++tally.lost;
                problem(round, "the disk does not hold what was committed:" + missing);
                for (const auto& [key, v] : disk) committed[key] = v;  // go on from the disk, one loss counted once
            }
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
};

}  // namespace

int main(int argc, char** argv) {
    int kills = 100;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    int maxDelayMs = 1500;
    int readyFrames = 600;
    int faultPercent = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kills") kills = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--max-delay-ms") maxDelayMs = std::atoi(argv[i + 1]);
        else if (a == "--ready-frames") readyFrames = std::atoi(argv[i + 1]);
        else if (a == "--fault-percent") faultPercent = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr,
                         "usage: vm_soak [--kills N] [--seed S] [--max-delay-ms M] [--ready-frames F] "
                         "[--fault-percent P]\n");
            return 2;
        }
    }
    if (argc % 2 == 0 || kills < 1 || maxDelayMs < 1 || readyFrames < 1 || faultPercent < 0 || faultPercent > 100) {
        std::fprintf(stderr, "vm_soak: --kills, --max-delay-ms and --ready-frames are 1 or more, --fault-percent 0 to 100\n");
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

    std::set<std::string> paid;  // told to the paid file, or found in the ledger after a kill
    for (int k = 0; k < kills; ++k) {
        for (const auto& id : readLines(paidFile)) paid.insert(id);
        const std::set<std::string> paidBefore = paid;
        fs::remove(recordFile);
        const auto childSeed = static_cast<std::uint32_t>(seed * 1000003u + static_cast<unsigned>(k));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) playForever(soak.folder, recordFile, paidFile, childSeed, clockStart, readyFrames, faultPercent);
        clockStart += 3600;  // an hour between runs: the daily credit comes now and then

        // One kill in five during the start; the others at a random moment of play.
        const bool duringStart = rng() % 5 == 0;
        const auto delay = std::chrono::milliseconds(1 + rng() % static_cast<unsigned>(maxDelayMs));
        const auto begun = std::chrono::steady_clock::now();
        auto readyAt = duringStart ? begun : std::chrono::steady_clock::time_point{};
        int status = 0;
        bool ended = false;
        for (;;) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (readyAt == std::chrono::steady_clock::time_point{}) {
                std::ifstream in(recordFile);
                for (std::string line; std::getline(in, line);) {
                    if (line.rfind("R ", 0) == 0 || line.rfind("S ", 0) == 0) readyAt = now;
                }
                if (now - begun > std::chrono::minutes(2)) readyAt = now;  // a start that never ends
            }
            if (readyAt != std::chrono::steady_clock::time_point{} && now - readyAt >= delay) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ++soak.tally.kills;
        } else {
            std::ifstream in(recordFile);
            std::string last, line;
            while (std::getline(in, line)) last = line;
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0 && last == "Q")) {
                ++soak.tally.crashes;
                std::ifstream log(recordFile.string() + ".log");
                for (std::string l; std::getline(log, l);) std::fprintf(stderr, "  game: %s\n", l.c_str());
                soak.problem(k, WIFSIGNALED(status) ? "the game died of signal " + std::to_string(WTERMSIG(status))
                                                    : "the game ended with status " + std::to_string(WEXITSTATUS(status)));
            }
        }
        const auto unfinished = unfinishedPurchases(soak.folder);
        soak.check(k, recordFile, paidBefore, unfinished);
        for (const auto& id : unfinished) paid.insert(id);  // paid, the kill fell before its note
    }
    for (const auto& id : readLines(paidFile)) paid.insert(id);
    soak.tally.purchases = static_cast<long long>(paid.size());
    const Tally& t = soak.tally;
    std::printf("%d kills, %d lost, %d doubled, %d stuck, %d crashes (%d restarts reached a playable screen, %lld saves "
                "committed, %lld purchases paid, %zu credited, seed %u)\n",
                t.kills, t.lost, t.doubled, t.stuck, t.crashes, t.ready, t.saves, t.purchases, soak.credited.size(), seed);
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
