// The simulator's report: the engine's printStats lines, then return to player with confidence
// intervals, frequencies, spread and the distribution of wins; as text or as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/slot_simulator/simulation.h"

namespace simulator {

struct Estimate {
    double value = 0;  // a share of the amount bet (1.0 = everything back)
    double standardError = 0;
    double low() const { return value - 1.96 * standardError; }
    double high() const { return value + 1.96 * standardError; }
};

// Return to player of a per-spin amount, in shares of the spin price.
Estimate returnToPlayer(const Moments& m, std::uint64_t spins, std::uint32_t price);
// A source's return in a run. Its interval is the per-spin one, except for bad luck, whose runs
// make its payments correlated, and the Sena, paid once a card: theirs come from their chains,
// the same intervals as the PAR sheet's.
Estimate sourceReturn(const Result& result, int source);

// Everything except the timing, so that equal seeds give equal documents.
nlohmann::json reportJson(const Result& result);
std::string reportText(const Result& result);

}  // namespace simulator
