// Made-up machines of three icons for the exact computations, small enough to count by hand or
// grid by grid.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/slot_state.h"
#include "tools/slot_simulator/par_sheet.h"

namespace simulator::madeup {

using engine::SlotState;

inline constexpr std::uint16_t cells(std::initializer_list<int> positions) {
    std::uint16_t m = 0;
    for (const int p : positions) m = static_cast<std::uint16_t>(m | (1u << p));
    return m;
}
inline constexpr std::uint16_t TOP_ROW = cells({0, 1, 2, 3, 4});
inline constexpr std::uint16_t MIDDLE_ROW = cells({5, 6, 7, 8, 9});
inline constexpr std::uint16_t BOTTOM_ROW = cells({10, 11, 12, 13, 14});
inline constexpr std::uint16_t REEL_0 = cells({0, 5, 10});

// A made-up machine of three icons, weights 1, 1 and 2: icon 0 on the whole top row starts
// bonus 1, icon 1 on the whole bottom row starts bonus 2 with multiplier 2 (both at once is
// refused), icon 2 on the middle row pays 10 and in reel 0 pays 4.
inline GridRules madeUpRules() {
    GridRules r;
    r.weights = {1, 1, 2};
    r.diceIcon = -1;
    r.evaluate = [](int icon, std::uint16_t set) {
        IconOutcome o;
        auto has = [set](std::uint16_t m) { return (set & m) == m; };
        if (icon == 0 && has(TOP_ROW)) {
            o.state = SlotState::BONUS1;
            o.multiplier = 1;
        }
        if (icon == 1 && has(BOTTOM_ROW)) {
            o.state = SlotState::BONUS2;
            o.multiplier = 2;
        }
        if (icon == 2) o.prize = (has(MIDDLE_ROW) ? 10 : 0) + (has(REEL_0) ? 4 : 0);
        return o;
    };
    return r;
}

// Another made-up machine, small enough to count grid by grid: icon 0 pays 10 on the middle
// row, 8 in reel 0 and 4 on the top row (under the dice threshold of 15 alone, over it
// together); icon 1 starts bonus 2 on the bottom row (multiplier 1) and in reel 4 (multiplier
// 2) and pays 500 in reel 1; icon 2, the dice icon, pays jackpot 1 on the top row, jackpot 2 on
// its first four cells, and 200 on the middle row.
inline GridRules diceRules() {
    GridRules r;
    r.weights = {3, 2, 1};
    r.dice = true;
    r.diceIcon = 2;
    r.diceCount = 3;
    r.diceThreshold = 15;
    r.evaluate = [](int icon, std::uint16_t set) {
        IconOutcome o;
        auto has = [set](std::uint16_t m) { return (set & m) == m; };
        if (icon == 0) o.prize = (has(MIDDLE_ROW) ? 10 : 0) + (has(REEL_0) ? 8 : 0) + (has(TOP_ROW) ? 4 : 0);
        if (icon == 1) {
            if (has(BOTTOM_ROW)) o.multiplier += 1;
            if (has(cells({4, 9, 14}))) o.multiplier += 2;
            if (o.multiplier > 0) o.state = SlotState::BONUS2;
            if (has(cells({1, 6, 11}))) o.prize = 500;
        }
        if (icon == 2) {
            o.jackpot = has(TOP_ROW) ? 1 : has(cells({0, 1, 2, 3})) ? 2 : 0;
            if (has(MIDDLE_ROW)) o.prize = 200;
        }
        return o;
    };
    return r;
}

}  // namespace simulator::madeup
