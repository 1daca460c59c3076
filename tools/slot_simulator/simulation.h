// Plays many spins through the real engine, every bonus game to its end the way the play
// screen's simulator sequence plays them, and tallies what a slot mathematician asks for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/slot.h"

namespace simulator {

struct Settings {
    std::uint64_t spins = 100000;
    int lines = 25;
    int bet = 6;  // five betUp from the start-up bet of 1
    std::uint64_t seed = 0;
    unsigned threads = 1;
    bool useSena = false;
    bool useDice = false;
    bool engineLog = false;  // the engine's own debug lines, to stderr (slow)
};

// Where a spin's payment came from.
enum Source { SLOT, JACKPOT, SENA, BADLUCK, BONUS1, BONUS2, BONUS3, BONUS4, BONUS5, BONUS6, SOURCE_COUNT };
const char* sourceName(int source);

// Sum and sum of squares of per-spin amounts, exact.
struct Moments {
    std::uint64_t sum = 0;
    unsigned __int128 sumSquares = 0;
    void add(std::uint64_t x) {
        if (x == 0) return;  // most spins pay nothing from most sources
        sum += x;
        sumSquares += static_cast<unsigned __int128>(x) * x;
    }
    void merge(const Moments& o) {
        sum += o.sum;
        sumSquares += o.sumSquares;
    }
};

// Upper edges of the win classes, in spin prices: a win w falls in the first class with
// w < edge × price; class 0 holds the spins that paid nothing.
inline constexpr std::array<std::uint64_t, 10> WIN_CLASS_EDGES = {1, 2, 5, 10, 20, 50, 100, 500, 1000, UINT64_MAX};
inline constexpr std::size_t WIN_CLASSES = WIN_CLASS_EDGES.size() + 1;
// The class of a spin's win of `win` credits at a spin price of `price`.
inline std::size_t winClassOf(std::uint64_t win, std::uint64_t price) {
    if (win == 0) return 0;
    std::size_t cls = 1;
    while (cls < WIN_CLASSES - 1 && win >= WIN_CLASS_EDGES[cls - 1] * price) ++cls;
    return cls;
}

// The engine's own statistics, summed over threads.
struct EngineStats {
    std::uint64_t hands = 0;
    std::int64_t creditIn = 0, creditOut = 0;
    std::array<std::int64_t, SOURCE_COUNT> creditOutBy{};
    std::int64_t countJackpot = 0, countSena = 0;
    std::array<std::int64_t, 3> countBadLuck{};
    std::array<std::int64_t, 6> countBonus{};
};

struct Tally {
    std::uint64_t spins = 0;
    std::uint64_t hits = 0;     // spins that paid anything, bonus game included
    std::uint64_t topUps = 0;   // 2000-credit top-ups before a spin
    std::uint64_t losing = 0;   // spins that neither won on a line or column nor started a game
    std::uint64_t maxWin = 0;
    Moments win;                // per-spin payment, all sources
    Moments winWithoutJackpots; // the same without the progressive jackpots
    std::array<Moments, SOURCE_COUNT> bySource{};
    std::array<std::uint64_t, WIN_CLASSES> winClasses{};
    std::array<std::uint64_t, 7> triggers{};  // [n]: spins that started bonus n (3: reached from 2)
    EngineStats engine;
    bool failed = false;
    std::string failLine;

    void merge(const Tally& o);
};

struct Result {
    Settings settings;
    std::uint32_t price = 0;
    Tally tally;
    double seconds = 0;
    std::vector<std::string> openingLines;  // "SIMULATING START. PLEASE WAIT!", "LINES … BET …"
};

// Progress callback: spins done so far, out of the total. Called from the calling thread.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// The settings' problems, one per line; empty when they can run.
std::string checkSettings(const Settings& settings);

// Runs the simulation: thread t plays its share of the spins with its own engine and its own
// random stream (the seed's stream jumped t times), so a seed and a thread count always give
// the same result.
Result simulate(const Settings& settings, const Progress& progress = {});

// The printStats lines of the summed statistics, written by the engine itself.
std::vector<std::string> printStatsLines(const EngineStats& stats);

}  // namespace simulator
