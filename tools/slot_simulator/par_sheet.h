// The machine's PAR sheet: the exact return of every source of prizes, computed from the
// engine's own tables and rules without sampling.
//
// Lines and columns: a grid is fifteen cells drawn on their own from a weight table, and every
// prize row needs three or more cells of one icon, so what a grid pays is the sum of what each
// icon's cells pay alone (the engine evaluates each icon's cells with every other cell blank).
// Summing over the ways to split the fifteen cells among the ten icons (a subset convolution,
// 3^15 pairs per icon) gives the exact share, prize moments and bonus multipliers of every class
// of grid, including the grids the engine refuses and draws again.
//
// Bonus games: the engine plays each pick against a random source that walks every sequence of
// draws, so their distributions are the engine's. Bad luck is a chain over the run of losing
// spins, the Sena a chain over the card's drawn numbers, and each jackpot a renewal process:
// between two wins the meter takes in one hundredth of every spin price on top of its seed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/host.h"
#include "engine/slot_state.h"
#include "tools/slot_simulator/simulation.h"

namespace simulator {

inline constexpr int GRID_CELLS = 15;
inline constexpr int CELL_SETS = 1 << GRID_CELLS;  // sets of cells, bit row * 5 + reel

// What the cells of one icon make of a grid on their own.
struct IconOutcome {
    std::uint32_t prize = 0;  // in bets
    engine::SlotState state = engine::SlotState::BET;
    std::uint32_t multiplier = 0;
    int jackpot = 0;  // 0 none, 1 or 2
    bool refused = false;
};

using IconEvaluator = std::function<IconOutcome(int icon, std::uint16_t cells)>;

struct GridRules {
    std::vector<double> weights;  // per icon id; any positive scale
    IconEvaluator evaluate;
    bool dice = false;            // three or more of diceIcon with a prize of diceThreshold start bonus 6
    int diceIcon = 9;
    int diceCount = 3;
    std::uint32_t diceThreshold = 0;  // in bets
};

// Sums over one class of accepted grids, each as a share of all accepted grids; prizes in bets.
struct GridClass {
    double share = 0;
    double prize = 0, prize2 = 0;  // prize, prize squared
    double mult = 0, mult2 = 0;    // bonus multiplier, multiplier squared
    double multPrize = 0;          // multiplier × prize
    void add(const GridClass& o);
};

struct GridFigures {
    double acceptance = 0;  // share of drawn grids that the engine keeps
    // [state][jackpot][prize > 0]
    std::array<std::array<std::array<GridClass, 2>, 3>, 7> classes{};

    GridClass byState(engine::SlotState state) const;
    GridClass all() const;
    double jackpotShare(int jackpot) const;
};

// The bonus games a grid can start from the tables: the game index of a grid class.
inline constexpr engine::SlotState GRID_GAMES[5] = {engine::SlotState::BET, engine::SlotState::BONUS1,
                                                   engine::SlotState::BONUS2, engine::SlotState::BONUS4,
                                                   engine::SlotState::BONUS5};
int gameIndex(engine::SlotState s);
// Codes of two different games refuse the grid (-1); codes of one game add up.
int combineGames(int a, int b);

// One icon's cells: chance and outcome for every set of cells.
struct IconTable {
    std::vector<double> chance;  // p^|cells|, 0 when the cells alone refuse the grid
    std::vector<IconOutcome> out;
    std::vector<std::int8_t> game;  // index into GRID_GAMES
};
IconTable tableFor(const GridRules& rules, int icon, double p);

// The exact classes of accepted grids under the rules.
GridFigures exactGrid(const GridRules& rules);

// The rules as the engine plays them at these lines and bet: its weight table and its own
// evaluation of each icon's cells.
GridRules engineGridRules(int lines, int bet, bool useDice);

// A random source that walks every sequence of draws: run an operation, read weight(), then
// next() until it answers false. Each draw of [min, max) has max - min equally likely values.
class DrawWalk final : public engine::Random {
public:
    std::int32_t range(std::int32_t min, std::int32_t max) override;
    double weight() const;  // the chance of the sequence just played
    bool next();            // the next sequence; false when every one has been played
    void rewind() { depth_ = 0; }

private:
    std::vector<std::int32_t> sizes_;
    std::vector<std::int32_t> picks_;
    std::size_t depth_ = 0;
};

// Mean and mean square of a game's prize for a multiplier × bet of 1.
struct PrizeMoments {
    double mean = 0, square = 0;
};

// The bonus games as the engine draws them, for the picks the simulator makes.
struct BonusDraws {
    PrizeMoments bonus1;    // the whole game, picks 0, 1, 2 … until it ends
    PrizeMoments bonus2;    // bonus 2 alone (0 when it leads on)
    double leadOn = 0;      // chance that bonus 2 leads on to bonus 3
    PrizeMoments bonus3;    // bonus 3, once reached
    PrizeMoments bonus4;
    PrizeMoments bonus5;
    PrizeMoments dieExtra;  // bonus 6: the die minus one, times the spin's prize
    double bonus1Loses = 0;  // chance that bonus 1's first pick loses, so the game pays nothing
    // Bonus 2 and 3 by the position picked (the shuffle is not uniform): [0] bonus 2 alone,
    // [1] bonus 3 reached through bonus 2, per multiplier × bet.
    std::array<std::array<double, 5>, 2> byPosition{};
};
BonusDraws bonusDraws(std::uint32_t bonus2Pick = 2, std::uint32_t bonus3Pick = 2);

// The chance of each prize of a bonus game for a multiplier × bet of 1, as the engine draws it
// for the picks the simulator makes; the die: the number of times the spin's prize is paid.
using PrizeChances = std::map<std::uint32_t, double>;
struct GamePrizes {
    PrizeChances bonus1;      // the whole game
    PrizeChances bonus2And3;  // bonus 2, or the bonus 3 it leads on to
    PrizeChances bonus4, bonus5;
    PrizeChances die;  // 1 to 6
};
GamePrizes gamePrizes(std::uint32_t bonus2Pick = 2, std::uint32_t bonus3Pick = 2);

// The long-run chain of losing spins at one bet level.
struct BadLuckFigures {
    std::array<double, 3> rates{};  // per spin: the 5th, 6th and 7th losing spin in a row
    double paidBets = 0;            // bets paid per spin
    double asymptoticVar = 0;       // of the bets paid, per spin, with the runs' correlation
    double paysWhenLosing = 0;      // chance that a losing spin pays
};
BadLuckFigures badLuckChain(double losing);
// Expected payments of each step over the first `spins` spins from a run of 0.
std::array<double, 3> badLuckCounts(double losing, int spins);

struct SenaFigures {
    double rate = 0;       // full cards per spin
    double cycleMean = 0;  // spins per card
    double cycleVar = 0;
};
SenaFigures senaChain(int bet);

// One jackpot as a renewal process: won with chance `chance` per spin, seeded at `seed`
// hundredths, growing by `price` hundredths every spin, stopping at the meter's maximum.
struct JackpotFigures {
    double chance = 0;
    double meanPrize = 0;  // credits, in the long run
    double meanSquare = 0;
    double rtp = 0;        // share of the spin price
};
JackpotFigures jackpotRenewal(double chance, std::uint32_t seed, std::uint32_t price);
// Expected credits that jackpot pays over `spins` spins of one engine started at its seed.
double jackpotRunPaid(double chance, std::uint32_t seed, std::uint32_t price, std::uint64_t spins);

struct ParSettings {
    int lines = 25;
    int bet = 6;
    bool useSena = false;
    bool useDice = false;
};

struct SourceFigure {
    double rtp = 0;  // share of the spin price paid per spin
    double sd = 0;   // standard deviation of one spin's payment, in spin prices, for the intervals
};

struct ParSheet {
    ParSettings settings;
    std::uint32_t price = 0;
    std::array<SourceFigure, SOURCE_COUNT> sources{};
    double rtp = 0;
    double sd = 0;               // of one spin's whole payment, in spin prices
    double volatilityIndex = 0;  // 1.96 × sd
    double sdWithoutJackpots = 0;  // the same without the two progressive jackpots
    double volatilityIndexWithoutJackpots = 0;
    std::array<double, SOURCE_COUNT> spinSd{};  // of one spin's payment from each source alone, in spin prices
    double hitFrequency = 0;     // spins that pay anything
    std::array<double, 7> triggers{};  // per spin, [n] bonus n; [3] bonus 3 reached from bonus 2
    double acceptance = 0;
    double losing = 0;  // spins that neither win nor start a game
    // Bonus 2 with what bonus 3 adds, by the position the player picks in both (the shuffle
    // favours some positions); the sources above follow the simulator's pick, position 2.
    std::array<double, 5> bonus2And3ByPick{};
    JackpotFigures jackpot1, jackpot2;
    BadLuckFigures badLuck;
    SenaFigures sena;
};

// The exact sheet for one setting; the grid's classes can be handed in when already computed.
ParSheet parSheet(const ParSettings& settings, const BonusDraws& draws);
ParSheet parSheet(const ParSettings& settings, const BonusDraws& draws, const GridFigures& grid);

// One row of the prize table on a drawn grid (before the few grids the engine draws again):
// how often it is the first row a payline matches, or three of an icon fill a reel column, and
// what it returns.
struct PrizeRowFigure {
    int row = 0;           // the row of SlotDefs::prizeLine; -1 - icon: three of that icon in a reel column
    double perLine = 0;    // the chance on one payline (one reel column)
    double perSpin = 0;    // matches expected per spin at these lines
    double share = 0;      // the share of the spin price it pays (0 for a jackpot or a bonus row)
};
std::vector<PrizeRowFigure> prizeRows(int lines, int bet);

// Every lines × bet setting, computed on `threads` threads; [lines - 1][bet - 1].
std::vector<std::vector<ParSheet>> parGrid(bool useSena, bool useDice, unsigned threads);

}  // namespace simulator
