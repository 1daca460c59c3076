// A slot engine on scripted draws, a fake clock, a store in memory and a recording log.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"

namespace enginetest {

using engine::Slot;
using engine::SlotGrid;
using engine::SlotState;

// Answers the scripted values in order, then falls back to a seeded generator. A scripted
// value outside the asked range is a test fault and fails the test.
class ScriptedRandom final : public engine::Random {
public:
    std::int32_t range(std::int32_t min, std::int32_t max) override {
        ++calls;
        if (script.empty()) return fallback.range(min, max);
        const std::int32_t v = script.front();
        script.pop_front();
        EXPECT_TRUE(v >= min && v < max) << "scripted draw " << v << " outside [" << min << ", " << max << ")";
        return v;
    }
    void push(std::initializer_list<std::int32_t> values) { script.insert(script.end(), values); }

    std::deque<std::int32_t> script;
    std::uint64_t calls = 0;
    platform::host::Prng fallback{12345};
};

class FakeClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    }
    std::int64_t seconds = 1'700'000'000;
};

// Draw that makes randomIcon answer `icon` under the weights for `bet`.
inline std::int32_t drawForIcon(const Slot& slot, int icon, int bet) {
    const auto& w = bet == 1 ? slot.iconFrequenceB1 : slot.iconFrequenceBx;
    std::int32_t before = 0;
    for (int i = 0; i < icon; ++i) before += w[i];
    return before;
}

// A grid written as it looks: three rows (top first) of five icon digits (reel 0 first).
inline SlotGrid gridFromRows(const std::array<const char*, 3>& rows) {
    SlotGrid g{};
    for (int row = 0; row < 3; ++row) {
        for (int reel = 0; reel < 5; ++reel) g[reel][row] = static_cast<std::uint8_t>(rows[row][reel] - '0');
    }
    return g;
}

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
    void scriptGrid(const SlotGrid& g) {
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) random.script.push_back(drawForIcon(slot, g[reel][row], slot.data.bet));
        }
    }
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
