// Draws a test decides: the scripted values in order, then a seeded generator. Shared by the
// engine, screen and app tests, so a spin's grid is scripted the same way everywhere.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "engine/slot.h"
#include "platform/host/prng.h"

namespace testsupport {

// A scripted value outside the asked range is a fault of the test and fails it.
class ScriptedRandom final : public engine::Random {
public:
    explicit ScriptedRandom(std::uint64_t seed = 12345) : fallback(seed) {}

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
    platform::host::Prng fallback;
};

// The draw that makes the engine pick `icon` under the weights it uses at `bet`.
inline std::int32_t drawForIcon(const engine::Slot& slot, int icon, int bet) {
    const auto& w = bet == 1 ? slot.iconFrequenceB1 : slot.iconFrequenceBx;
    std::int32_t before = 0;
    for (int i = 0; i < icon; ++i) before += w[i];
    return before;
}

// A grid written as it looks: three rows (top first) of five icon digits (reel 0 first).
inline engine::SlotGrid gridFromRows(const std::array<const char*, 3>& rows) {
    engine::SlotGrid g{};
    for (int row = 0; row < 3; ++row) {
        for (int reel = 0; reel < 5; ++reel) g[reel][row] = static_cast<std::uint8_t>(rows[row][reel] - '0');
    }
    return g;
}

// Queues the draws that make the next spin of `slot` show exactly this grid (the engine draws
// reel 0 top to bottom, then reel 1 and so on), at the engine's current bet.
inline void scriptGrid(ScriptedRandom& random, const engine::Slot& slot, const engine::SlotGrid& g) {
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) random.script.push_back(drawForIcon(slot, g[reel][row], slot.data.bet));
    }
}

}  // namespace testsupport
