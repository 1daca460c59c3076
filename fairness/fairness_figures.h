// The figures the fairness and history screens show, worked out from the exact table and the
// spin history, without any screen: the exact return of a setting and its sources, and the
// player's own return over the history with the band that chance gives for that many spins.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/spin_history.h"
#include "fairness/par_table.h"
#include "widgets/language.h"

namespace fairness {

// A share as the screens show it: "114.17 %" (a decimal comma in Portuguese and Spanish).
std::string percentText(double share, widgets::Language language, int digits = 2);
// A chance per spin: "1 in 271 spins" in the player's language.
std::string oneInText(double chance, widgets::Language language);

// One named source of the exact return and its share.
struct ReturnSource {
    std::string name;  // three languages
    double share = 0;
};
// The sources of a setting's return that can pay at it: lines and columns, bad luck at 25
// lines, each bonus game, each jackpot at 25 lines and a bet of 2 or more, the Sena at 25
// lines when it is on.
std::vector<ReturnSource> returnSources(const ParRow& row, int lines, int bet, bool useSena);

// The session's summary of the history: the rows from the session's first spin on.
struct SessionSummary {
    std::uint64_t spins = 0, spent = 0, won = 0;
    double returnShare() const { return spent == 0 ? 0 : static_cast<double>(won) / static_cast<double>(spent); }
};
SessionSummary sessionSummary(const std::deque<engine::SpinHistoryRow>& rows, std::uint32_t firstSessionId);

// The player's return after the first `spins` spins of the history, what the machine's exact
// figures expect for those spins at their own lines and bets, and the interval of 1.96
// standard deviations around it (the normal approximation of the sum of that many spins).
struct ReturnPoint {
    int spins = 0;
    double player = 0;
    double expected = 0;
    double low = 0, high = 0;
};
// At most `points` points, evenly spread over the history (the last one is the whole history).
std::vector<ReturnPoint> returnOverHistory(const std::deque<engine::SpinHistoryRow>& rows, const ParTable& table,
                                           int points);

}  // namespace fairness
