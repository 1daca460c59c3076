// The exact distribution of a spin's whole win: what the grid pays, the bonus game it starts,
// bad luck, a jackpot and the Sena together, by the rows of the win table (in spin prices).
//
// The grid: fifteen cells drawn on their own, each icon's cells evaluated alone, as for the PAR
// sheet's sums. For every set of cells, the icons that only pay (no game, no jackpot, not the
// dice icon) give the chance of each prize in bets, and the other icons the chance of each of
// their outcomes (prize, game and multiplier, jackpot, enough dice icons); joining the two on
// complementary sets gives every accepted grid's prize, state, multiplier and jackpot with its
// chance, nothing summed away. The bonus games' prizes are the engine's own, every sequence of
// draws walked, so what a grid and its game pay together is exact.
//
// Bad luck, the Sena and the jackpots' meters depend on the spins before: they enter at their
// long-run chances (the run of losses before the spin, the card's numbers, the meter's age
// since its last win), as in the PAR sheet; for a run of engines started at their seeds, the
// jackpots can instead enter with the meters' ages that run expects.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/slot_state.h"
#include "tools/slot_simulator/par_sheet.h"
#include "tools/slot_simulator/simulation.h"

namespace simulator {

// What an accepted grid leaves besides its prize.
struct GridOutcome {
    engine::SlotState state = engine::SlotState::BET;  // BONUS6: the dice rule
    int jackpot = 0;                                   // 0 none, 1 or 2
    std::uint32_t multiplier = 0;                      // of the game; 0 without one
    auto operator<=>(const GridOutcome&) const = default;
};

struct GridDistribution {
    double acceptance = 0;  // share of drawn grids that the engine keeps
    // [outcome][prize in bets]: the chance among the grids kept.
    std::map<GridOutcome, std::vector<double>> prizes;
};

// Every accepted grid's outcome and prize under the rules, on `threads` threads (the same
// figures on any number).
GridDistribution gridDistribution(const GridRules& rules, unsigned threads);

// One row of the win table: the chance that a spin's whole win falls in it, and what those
// spins return, as a share of the spin price.
struct WinRow {
    double chance = 0;
    double share = 0;
};

struct WinDistribution {
    std::array<WinRow, WIN_CLASSES> rows{};  // by WIN_CLASS_EDGES; row 0: nothing paid
    double chanceSum = 0;                    // 1 to rounding
    double rtp = 0;                          // the mean: the sheet's return to player
};

// A spin's whole win at the sheet's setting. `jackpotRuns` lists the spins of each engine of a
// run started at the jackpots' seeds, for the win that run expects; empty: the long run.
WinDistribution winDistribution(const ParSheet& sheet, const GridDistribution& grid, const GamePrizes& games,
                                const std::vector<std::uint64_t>& jackpotRuns = {});

}  // namespace simulator
