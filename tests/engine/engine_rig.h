// A slot engine on scripted draws, a fake clock, a store in memory and a recording log.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "tests/support/scripted_random.h"
#include "tests/support/test_clock.h"

namespace enginetest {

using engine::Slot;
using engine::SlotGrid;
using engine::SlotState;

using testsupport::drawForIcon;
using testsupport::gridFromRows;
using testsupport::ScriptedRandom;
// The engine tests' clock starts a little earlier than the app's; only whole seconds matter here.
struct FakeClock : testsupport::TestClock {
    FakeClock() : testsupport::TestClock(1'700'000'000) {}
};

// A store whose storage can refuse writes, as a locked database or a full disk does. What it
// has stored lives in `disk`, which a restarted engine reads; a refused save is kept only in
// the memory view that getInt answers, as the real store does.
class FlakyPrefs final : public engine::PreferenceStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override {
        const auto it = memory.find(std::string(key));
        return it != memory.end() ? it->second : disk.getInt(key, defaultValue);
    }
    bool setInts(std::span<const engine::PrefEntry> entries) override {
        ++attempts;
        for (const auto& e : entries) memory[keyText(e.key)] = e.value;
        if (failing) return false;
        for (const auto& e : entries) disk.setInt(keyText(e.key), e.value);
        memory.clear();
        return true;
    }
    std::int32_t getCommittedInt(std::string_view key, std::int32_t defaultValue) override {
        return disk.getInt(key, defaultValue);
    }
    void refreshSafetyCopy() override { ++safetyCopies; }

    bool failing = false;
    int attempts = 0;
    int safetyCopies = 0;
    platform::host::MemoryPrefs disk;
    std::map<std::string, std::int32_t> memory;
};

struct Rig {
    ScriptedRandom random;
    FakeClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::MemoryLog log{false};
    Slot slot{engine::Host{random, clock, prefs, log}};

    // init, then the lines and bet (set directly: init always comes up at 25 lines, bet 1).
    void start(int lines = 25, int bet = 1) {
        slot.init();
        slot.data.lines = static_cast<std::uint16_t>(lines);
        slot.data.bet = static_cast<std::uint16_t>(bet);
    }
    // The next spin draws exactly this grid (the draws are used in the engine's order:
    // reel 0 top to bottom, then reel 1 ...).
    void scriptGrid(const SlotGrid& g) { testsupport::scriptGrid(random, slot, g); }
    void scriptGrid(const std::array<const char*, 3>& rows) { scriptGrid(gridFromRows(rows)); }
    // Plays a spin on this grid and checks that it used exactly the scripted draws.
    int playGrid(const std::array<const char*, 3>& rows) {
        scriptGrid(rows);
        const int r = slot.play();
        EXPECT_TRUE(random.script.empty()) << "the grid was refused and redrawn";
        return r;
    }
    // How many log lines hold this fragment.
    int logCount(std::string_view fragment) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    // Evaluates a grid without a spin.
    bool evaluate(const std::array<const char*, 3>& rows) {
        slot.data.slot = gridFromRows(rows);
        return slot.checkPrizes();
    }
};

// Every field of the engine and every stored key, for "nothing changed" checks.
inline std::vector<std::int64_t> snapshot(const Slot& s) {
    const auto& d = s.data;
    std::vector<std::int64_t> v = {
        s.initialized, s.jackpotWon, s.payJackpot, s.linePrizeMask, s.iconPrizeMask, s.hands, s.senaPrize,
        s.badLuckPrize, s.creditOutSlot, s.creditOutJackpot, s.creditOutSena, s.creditOutBadLuck,
        s.creditOutBonus1, s.creditOutBonus2, s.creditOutBonus3, s.creditOutBonus4, s.creditOutBonus5,
        s.creditOutBonus6, s.countJackpot, s.countSena, s.countBonus1, s.countBonus2, s.countBonus3,
        s.countBonus4, s.countBonus5, s.countBonus6, s.badLuckId, static_cast<std::int64_t>(s.debugState),
        s.debugJackpot, s.debugSena, s.simulator, s.USE_DICE, s.USE_SENA, s.USE_BADLUCK, s.iconFrequenceSumB1,
        s.iconFrequenceSumBx, s.showDifficult, d.credit, d.slotPrize, d.bonusPrize, d.lastDailyCredit,
        d.jackpot1, d.jackpot2, d.creditIn, d.creditOut, static_cast<std::int64_t>(d.state), d.lines, d.bet,
        d.bonusMultiplier, d.lastSena, d.senaMask, d.flags};
    for (auto x : s.countBadLuck) v.push_back(x);
    for (auto x : s.iconFrequenceB1) v.push_back(x);
    for (auto x : s.iconFrequenceBx) v.push_back(x);
    for (auto x : d.bonusValues) v.push_back(x);
    for (const auto& reel : d.slot) {
        for (auto x : reel) v.push_back(x);
    }
    for (auto x : d.sena) v.push_back(x);
    for (auto x : d.badLuckCount) v.push_back(x);
    return v;
}

}  // namespace enginetest
