// The PAR sheet beside a simulation: every exact figure with the simulated one and an interval
// around the exact value, as text, JSON or a one-page HTML report with pictures.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/slot_simulator/par_sheet.h"
#include "tools/slot_simulator/simulation.h"
#include "tools/slot_simulator/win_distribution.h"

namespace simulator {

struct ParFigure {
    std::string name;
    bool frequency = false;  // a chance per spin; otherwise a share of the spin price
    double exact = 0;        // in the long run
    double centre = 0;       // expected over the run: the jackpots start at their seeds
    double halfWidth = 0;    // of the interval around the centre
    double simulated = 0;
    bool outside = false;
};

// One row of the win table: its exact chance and share of the return, beside a run's share of
// spins with an interval around what that run expects (the jackpots start at their seeds).
struct WinRowFigure {
    double exact = 0;
    double share = 0;
    double centre = 0;
    double halfWidth = 0;  // 0: exact by construction (no spin can land there, or every one does)
    double simulated = 0;
    bool outside = false;
};

struct ParComparison {
    ParSheet sheet;
    Result run;
    double z = 1.96;
    std::vector<ParFigure> figures;
    int outsideCount() const;
    // The exact distribution of a spin's whole win, when computed; one row per win class.
    std::vector<WinRowFigure> wins;
    int winsOutsideCount() const;
};

// z sets the interval: 1.96 for 95 %.
ParComparison compareWithRun(const ParSheet& sheet, const Result& run, double z = 1.96);

// Adds the exact distribution of a spin's whole win to the comparison, beside its run if it
// played spins.
void addWinDistribution(ParComparison& c, const GridDistribution& grid, const GamePrizes& games);

std::string parText(const ParComparison& c);
nlohmann::json parJson(const ParComparison& c);

// One line per setting of a lines × bet grid.
std::string gridText(const std::vector<ParComparison>& grid);
nlohmann::json gridJson(const std::vector<ParComparison>& grid);

// The one-page report: settings, the table, the volatility index, the distribution of wins,
// the return by source and the exact return across every lines × bet.
std::string reportHtml(const ParComparison& c, const std::vector<std::vector<ParSheet>>& grid, double gridSeconds,
                       unsigned gridThreads);

}  // namespace simulator
