/*
 * Splits a run's spins over threads, plays each share on an engine of its own and adds the tallies
 * up. In playShare every payment is measured as the change in the engine's running totals across
 * one spin and the bonus game it starts. The workers share only the progress counters; each writes
 * its own Tally, which simulate merges after joining them. simulate does not validate its
 * settings, so checkSettings should have passed first. printStatsLines works the other way round,
 * loading summed statistics into a fresh engine so that it prints them.
 */
#include "tools/slot_simulator/simulation.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/saturate.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/host/system_clock.h"

namespace simulator {

using engine::Slot;
using engine::SlotState;

// The names stand in the order of the Source enum and also serve as keys in the JSON report, so a
// new source needs its name at the same position.
const char* sourceName(int source) {
    static constexpr const char* NAMES[SOURCE_COUNT] = {"slot",   "jackpot", "sena",   "badLuck", "bonus1",
                                                        "bonus2", "bonus3",  "bonus4", "bonus5",  "bonus6"};
    return source >= 0 && source < SOURCE_COUNT ? NAMES[source] : "?";
}

void Tally::merge(const Tally& o) {
    spins += o.spins;
    hits += o.hits;
    losing += o.losing;
    topUps += o.topUps;
    maxWin = std::max(maxWin, o.maxWin);
    win.merge(o.win);
    winWithoutJackpots.merge(o.winWithoutJackpots);
    for (int s = 0; s < SOURCE_COUNT; ++s) bySource[s].merge(o.bySource[s]);
    for (std::size_t c = 0; c < WIN_CLASSES; ++c) winClasses[c] += o.winClasses[c];
    for (std::size_t n = 0; n < triggers.size(); ++n) triggers[n] += o.triggers[n];
    engine::addSaturating(engine.hands, o.engine.hands);
    engine::addSaturating(engine.creditIn, o.engine.creditIn);
    engine::addSaturating(engine.creditOut, o.engine.creditOut);
    for (int s = 0; s < SOURCE_COUNT; ++s) engine::addSaturating(engine.creditOutBy[s], o.engine.creditOutBy[s]);
    engine::addSaturating(engine.countJackpot, o.engine.countJackpot);
    engine::addSaturating(engine.countSena, o.engine.countSena);
    for (int i = 0; i < 3; ++i) engine::addSaturating(engine.countBadLuck[i], o.engine.countBadLuck[i]);
    for (int i = 0; i < 6; ++i) engine::addSaturating(engine.countBonus[i], o.engine.countBonus[i]);
    // The first failure merged wins. As simulate merges in thread order, that is the failure of
    // the lowest-numbered thread, whichever stopped first in time.
    if (o.failed && !failed) {
        failed = true;
        failLine = o.failLine;
    }
}

namespace {

// These are running totals since the engine started, and playShare subtracts two snapshots to get
// one spin's payments. The order must match the Source enum, since the result is indexed with its
// constants.
std::array<std::int64_t, SOURCE_COUNT> paidBySource(const Slot& s) {
    return {s.creditOutSlot,   s.creditOutJackpot, s.creditOutSena,   s.creditOutBadLuck, s.creditOutBonus1,
            s.creditOutBonus2, s.creditOutBonus3,  s.creditOutBonus4, s.creditOutBonus5,  s.creditOutBonus6};
}

EngineStats statsOf(const Slot& s) {
    EngineStats e;
    e.hands = s.hands;
    e.creditIn = s.data.creditIn;
    e.creditOut = s.data.creditOut;
    e.creditOutBy = paidBySource(s);
    e.countJackpot = s.countJackpot;
    e.countSena = s.countSena;
    for (int i = 0; i < 3; ++i) e.countBadLuck[i] = s.countBadLuck[i];
    e.countBonus = {s.countBonus1, s.countBonus2, s.countBonus3, s.countBonus4, s.countBonus5, s.countBonus6};
    return e;
}

// Plays the bonus game the last spin started to its end, as the simulator sequence does.
// Answers whether bonus 2 led on to bonus 3.
bool finishBonus(Slot& slot) {
    switch (slot.getState()) {
        case SlotState::BONUS1:
            // Picks positions 0, 1, 2 and so on until the game leaves BONUS1. The state test stops
            // the picks as soon as the game is over, and the bound caps them at twelve.
            for (std::uint32_t pos = 0; pos <= 11 && slot.getState() == SlotState::BONUS1; ++pos) slot.bonus1Pick(pos);
            return false;
        case SlotState::BONUS2:
            slot.bonus2Pick(2);
            // Only the state after the pick tells whether bonus 3 follows; it has to be played
            // here too, so that its payment counts towards the same spin.
            if (slot.getState() != SlotState::BONUS3) return false;
            slot.bonus3Pick(2);
            return true;
        case SlotState::BONUS4: slot.bonus4Pick(); return false;
        case SlotState::BONUS5: slot.bonus5Pick(); return false;
        case SlotState::BONUS6: slot.bonus6Pick(); return false;
        default: return false;
    }
}

// One engine on its own stream; the pieces live as long as the engine.
struct Machine {
    // The switches are set before init and the first spin. Five betUp calls reach the default bet
    // of 6, and setBet is used only for another bet. Lines are stepped with lineUp until they
    // match, so a count that lineUp cannot reach would loop forever.
    explicit Machine(const Settings& settings, const platform::host::Prng& stream)
        : random(stream),
          log({.toStderr = true, .file = {}, .enabled = settings.engineLog}),
          slot(engine::Host{random, clock, prefs, log}) {
        slot.simulator = true;
        slot.keepHistory = false;  // millions of spins: no screen reads their history
        slot.USE_SENA = settings.useSena;
        slot.USE_DICE = settings.useDice;
        slot.init();
        for (int i = 0; i < 5; ++i) slot.betUp();
        if (slot.data.bet != settings.bet) slot.setBet(static_cast<std::uint16_t>(settings.bet));
        while (slot.data.lines != settings.lines) slot.lineUp();
    }
    // Members are built in the order declared and destroyed in reverse. slot must stay last,
    // because its Host is made from the four before it.
    platform::host::Prng random;
    platform::host::SystemClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::StreamLog log;
    Slot slot;
};

// Each thread adds to its progress counter once per 16384 spins, which keeps atomic writes out of
// nearly every spin.
constexpr std::uint64_t PROGRESS_STEP = 1 << 14;

Tally playShare(const Settings& settings, const platform::host::Prng& stream, std::uint64_t quota,
                std::atomic<std::uint64_t>& done) {
    auto machine = std::make_unique<Machine>(settings, stream);
    Slot& slot = machine->slot;
    Tally t;
    const std::uint64_t price = slot.getBetPrice();
    std::uint64_t sinceReport = 0;

    // The engine's own count of hands ends the loop. It has 32 bits, so a larger quota would never
    // be reached; checkSettings rules that out.
    while (slot.hands < quota) {
        const std::int64_t outBefore = slot.data.creditOut;
        const auto bySourceBefore = paidBySource(slot);
        // The top-up raises credit but not creditOut, so it is not taken for a win. One is enough:
        // the dearest spin, 25 lines at bet 10, costs 250.
        if (slot.data.credit < slot.getBetPrice()) {
            engine::addSaturating(slot.data.credit, 2000u);
            ++t.topUps;
        }
        // A refused play ends this share only. The spins tallied so far are kept, and the engine's
        // statistics are still collected after the loop.
        if (slot.play() != 0) {
            t.failed = true;
            t.failLine = "Fail to play (no credit?) " + std::to_string(slot.data.credit);
            break;
        }
        // Must be read before finishBonus, which plays on and changes the state.
        const SlotState started = slot.getState();
        // Bad luck can pay on such a spin, so one spin may count both as losing and as a hit.
        t.losing += slot.getSlotPrize() == 0 && started == SlotState::BET;
        if (started != SlotState::BET) {
            // The state's numeric value is the index, so BONUSn must have the value n. A spin that
            // goes on from bonus 2 to bonus 3 is counted in both places.
            ++t.triggers[static_cast<int>(started)];
            if (finishBonus(slot)) ++t.triggers[3];
        }
        // Taken after the bonus game has ended, so its payment belongs to this spin: creditOut
        // going from 5000 to 5120 is a win of 120.
        const auto win = static_cast<std::uint64_t>(slot.data.creditOut - outBefore);
        const auto bySourceAfter = paidBySource(slot);
        for (int s = 0; s < SOURCE_COUNT; ++s) {
            t.bySource[s].add(static_cast<std::uint64_t>(bySourceAfter[s] - bySourceBefore[s]));
        }
        t.win.add(win);
        t.winWithoutJackpots.add(win - static_cast<std::uint64_t>(bySourceAfter[JACKPOT] - bySourceBefore[JACKPOT]));
        t.hits += win != 0;
        t.maxWin = std::max(t.maxWin, win);
        // At price 150 a win of 450 reaches the edges 150 and 300 but not 750, so it lands in
        // class 3, from 2 up to 5 prices.
        ++t.winClasses[winClassOf(win, price)];
        ++t.spins;
        if (++sinceReport == PROGRESS_STEP) {
            done.fetch_add(sinceReport, std::memory_order_relaxed);
            sinceReport = 0;
        }
    }
    // Adds the spins since the last full step: of 20000 spins, 16384 were reported in the loop and
    // 3616 are added here.
    done.fetch_add(sinceReport, std::memory_order_relaxed);
    t.engine = statsOf(slot);
    return t;
}

}  // namespace

std::string checkSettings(const Settings& s) {
    std::string problems;
    if (s.lines < 1 || s.lines > 25) problems += "lines must be 1 to 25\n";
    if (s.bet < 1 || s.bet > 10) problems += "bet must be 1 to 10\n";
    if (s.spins < 1) problems += "spins must be at least 1\n";
    if (s.threads < 1 || s.threads > 1024) problems += "threads must be 1 to 1024\n";
    // Each thread's engine counts its spins in 32 bits.
    if (s.threads >= 1 && (s.spins + s.threads - 1) / s.threads > UINT32_MAX) {
        // The rounded-up quotient is the largest share simulate hands out: 10 spins on 4 threads
        // give (10 + 3) / 4 = 3. Testing threads first keeps zero out of the division.
        problems += "at most 4294967295 spins per thread\n";
    }
    return problems;
}

Result simulate(const Settings& settings, const Progress& progress) {
    Result result;
    result.settings = settings;
    result.price = static_cast<std::uint32_t>(settings.lines * settings.bet);
    result.openingLines = {"SIMULATING START. PLEASE WAIT!",
                           "LINES " + std::to_string(settings.lines) + " BET " + std::to_string(settings.bet)};

    const unsigned n = settings.threads;
    std::vector<Tally> tallies(n);
    // Sized once and never resized, as atomics can be neither copied nor moved.
    std::vector<std::atomic<std::uint64_t>> done(n);
    std::atomic<unsigned> finished{0};
    std::vector<std::thread> workers;
    platform::host::Prng stream(settings.seed);

    const auto start = std::chrono::steady_clock::now();
    for (unsigned t = 0; t < n; ++t) {
        // The first spins % n threads take one spin more: 10 spins on 4 threads become 3, 3, 2 and
        // 2, so the shares add up exactly.
        const std::uint64_t quota = settings.spins / n + (t < settings.spins % n ? 1 : 0);
        // t, quota and stream are copied because the loop changes them while the worker may
        // already be running. The rest is captured by reference and outlives the workers, which
        // are joined below.
        workers.emplace_back([&, t, quota, stream] {
            tallies[t] = playShare(settings, stream, quota, done[t]);
            finished.fetch_add(1, std::memory_order_release);
        });
        // Must come after the worker has its copy: thread 0 plays the seed's own stream, thread 1
        // the stream jumped once, and so on.
        stream.jump();
    }
    // An empty callback skips the polling, and the joins below do the waiting.
    if (progress) {
        auto report = [&] {
            std::uint64_t sum = 0;
            for (const auto& d : done) sum += d.load(std::memory_order_relaxed);
            progress(sum, settings.spins);
        };
        while (finished.load(std::memory_order_acquire) < n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            report();
        }
    }
    // Joining makes each worker's tally complete and visible to this thread, so no lock is needed
    // for the merge.
    for (auto& w : workers) w.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& tally : tallies) result.tally.merge(tally);
    return result;
}

// The engine here is only a printer: no spin is played on it. Its counters are filled in,
// printStats writes to the in-memory log, and the log's lines are the result.
std::vector<std::string> printStatsLines(const EngineStats& e) {
    platform::host::Prng random(0);
    platform::host::SystemClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::MemoryLog log(true);
    Slot report(engine::Host{random, clock, prefs, log});
    // Sums over threads can outgrow the engine's 32-bit counters, so they are capped instead of
    // wrapping: two threads of 3000000000 hands print as 4294967295. to32 does the same for the
    // signed counts.
    report.hands = static_cast<std::uint32_t>(std::min<std::uint64_t>(e.hands, UINT32_MAX));
    report.data.creditIn = e.creditIn;
    report.data.creditOut = e.creditOut;
    report.creditOutSlot = e.creditOutBy[SLOT];
    report.creditOutJackpot = e.creditOutBy[JACKPOT];
    report.creditOutSena = e.creditOutBy[SENA];
    report.creditOutBadLuck = e.creditOutBy[BADLUCK];
    report.creditOutBonus1 = e.creditOutBy[BONUS1];
    report.creditOutBonus2 = e.creditOutBy[BONUS2];
    report.creditOutBonus3 = e.creditOutBy[BONUS3];
    report.creditOutBonus4 = e.creditOutBy[BONUS4];
    report.creditOutBonus5 = e.creditOutBy[BONUS5];
    report.creditOutBonus6 = e.creditOutBy[BONUS6];
    auto to32 = [](std::int64_t v) { return static_cast<std::int32_t>(std::min<std::int64_t>(v, INT32_MAX)); };
    report.countJackpot = to32(e.countJackpot);
    report.countSena = to32(e.countSena);
    for (int i = 0; i < 3; ++i) report.countBadLuck[i] = to32(e.countBadLuck[i]);
    // countBonus starts at bonus 1, so index n - 1 holds bonus n, unlike Tally::triggers.
    report.countBonus1 = to32(e.countBonus[0]);
    report.countBonus2 = to32(e.countBonus[1]);
    report.countBonus3 = to32(e.countBonus[2]);
    report.countBonus4 = to32(e.countBonus[3]);
    report.countBonus5 = to32(e.countBonus[4]);
    report.countBonus6 = to32(e.countBonus[5]);
    report.printStats();
    return log.lines();
}

}  // namespace simulator
