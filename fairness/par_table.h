// The machine's exact figures for every lines x bet, as the slot simulator's PAR sheet computes
// them from the engine's own tables and rules. The numbers are not computed in the game: the
// table in par_table_data.cpp is written by `slot_simulator --fairness-table FILE` (see the
// README) for each setting of the Sena and the dice, and a test computes some settings again
// and compares them with it.
#pragma once

#include <array>

namespace fairness {

// The sources of a spin's payment, in the order of the PAR sheet.
enum ParSource { LINES, JACKPOTS, SENA, BAD_LUCK, BONUS1, BONUS2, BONUS3, BONUS4, BONUS5, BONUS6, PAR_SOURCES };

struct ParRow {
    double rtp = 0;           // the share of the spin price paid back, in the long run
    double sd = 0;            // the standard deviation of one spin's payment, in spin prices
    double hitFrequency = 0;  // the chance that a spin pays anything
    std::array<double, PAR_SOURCES> sources{};  // each source's share of the spin price
    std::array<double, 7> triggers{};           // per spin: [n] bonus n starts ([3] reached from bonus 2)
    double jackpot1 = 0, jackpot2 = 0;          // each jackpot's share of the spin price
};

struct ParTable {
    bool useSena = false;
    bool useDice = false;
    std::array<std::array<ParRow, 10>, 25> rows{};  // [lines - 1][bet - 1]

    const ParRow& at(int lines, int bet) const { return rows[lines - 1][bet - 1]; }
};

// The table computed with these switches.
const ParTable& parTable(bool useSena, bool useDice);

}  // namespace fairness
