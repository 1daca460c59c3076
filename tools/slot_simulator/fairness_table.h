// Writes the game's table of exact figures (fairness/par_table_data.cpp) from the PAR sheet of
// every lines x bet, for each setting of the Sena and the dice.
#pragma once

#include <string>
#include <vector>

#include "tools/slot_simulator/par_sheet.h"

namespace simulator {

struct FairnessGrid {
    bool useSena = false;
    bool useDice = false;
    std::vector<std::vector<ParSheet>> sheets;  // [lines - 1][bet - 1]
};

// The C++ source of the table: one fairness::ParTable per grid.
std::string fairnessTableSource(const std::vector<FairnessGrid>& grids);

}  // namespace simulator
