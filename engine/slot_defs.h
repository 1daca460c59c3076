// The machine's fixed tables: paylines, line and column prizes, jackpot minimums, bad luck.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

struct SlotDefs {
    SlotDefs() = delete;  // a holder of constants, never instantiated

    static constexpr std::int32_t JACKPOT1_MIN = 20000000;  // hundredths: 200000 credits
    static constexpr std::int32_t JACKPOT2_MIN = 10000000;  // hundredths: 100000 credits

    static constexpr std::array<std::int32_t, 3> BADLUCKCOUNT{5, 6, 7};
    static constexpr std::array<std::int32_t, 3> BADLUCKPRIZE{50, 200, 1000};
    // What the kettles pay, in units (bonus multiplier x bet), by the value a kettle hides:
    // bonus 2's values 0 to 3 (value 4 leads on to bonus 3) and bonus 3's values 0 to 4.
    static constexpr std::array<std::uint32_t, 4> BONUS2_PRIZES{50, 75, 100, 150};
    static constexpr std::array<std::uint32_t, 5> BONUS3_PRIZES{150, 200, 250, 500, 1000};

    // Row n - 1 is payline n: for reels 0 to 4, the row of the cell the line passes through.
    static constexpr std::array<std::array<std::uint8_t, 5>, 20> line{{
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 2, 1},
        {1, 2, 1, 0, 1}, {2, 1, 0, 0, 0}, {0, 1, 2, 2, 2}, {0, 0, 0, 1, 2}, {2, 2, 2, 1, 0},
        {0, 0, 0, 0, 1}, {2, 2, 2, 2, 1}, {1, 0, 0, 0, 0}, {1, 2, 2, 2, 2}, {2, 1, 1, 1, 0},
    }};

    // Columns 0-4: v > 0 needs icon v - 1 on that reel, v <= 0 takes any icon. Column 5 the prize
    // number and 6 the grade (read by nothing), 7 the jackpot number, 8 the value: v > 0 pays v
    // bets, 0 is the jackpot of column 7, v < 0 a bonus code. The first matching row counts.
    static constexpr std::array<std::array<std::int32_t, 9>, 67> prizeLine{{
        {10, 10, 10, 10, 10, 39, 1, 1, 0},      {10, 10, 10, 10, -1, 38, 2, 2, 0},
        {-1, 10, 10, 10, 10, 38, 2, 2, 0},      {9, 9, 9, 9, 9, 37, 2, 0, 2000},
        {8, 8, 8, 8, 8, 36, 2, 0, 2000},        {7, 7, 7, 7, 7, 35, 2, 0, 2000},
        {9, 9, 9, 9, -1, 34, 3, 0, 1000},       {-1, 9, 9, 9, 9, 34, 3, 0, 1000},
        {8, 8, 8, 8, -1, 33, 4, 0, 500},        {-1, 8, 8, 8, 8, 33, 4, 0, 500},
        {10, 10, 10, -1, -1, 32, 4, 0, 200},    {-1, 10, 10, 10, -1, 32, 4, 0, 200},
        {-1, -1, 10, 10, 10, 32, 4, 0, 200},    {5, 5, 5, 5, 5, 31, 4, 0, 200},
        {4, 4, 4, 4, 4, 30, 4, 0, 150},         {3, 3, 3, 3, 3, 29, 4, 0, 100},
        {2, 2, 2, 2, 2, 28, 4, 0, 50},          {5, 5, 5, 5, -1, 27, 4, 0, 50},
        {5, 5, 5, -1, 5, 27, 4, 0, 50},         {5, 5, -1, 5, 5, 27, 4, 0, 50},
        {5, -1, 5, 5, 5, 27, 4, 0, 50},         {-1, 5, 5, 5, 5, 27, 4, 0, 50},
        {4, 4, 4, 4, -1, 26, 4, 0, 40},         {-1, 4, 4, 4, 4, 26, 4, 0, 40},
        {3, 3, 3, 3, -1, 25, 4, 0, 30},         {-1, 3, 3, 3, 3, 25, 4, 0, 30},
        {1, 1, 1, 1, 1, 24, 4, 0, 25},          {2, 2, 2, 2, -1, 23, 4, 0, 10},
        {-1, 2, 2, 2, 2, 23, 4, 0, 10},         {5, 5, 5, -1, -1, 22, 4, 0, 10},
        {5, 5, -1, 5, -1, 22, 4, 0, 10},        {5, -1, 5, 5, -1, 22, 4, 0, 10},
        {-1, 5, 5, 5, -1, 22, 4, 0, 10},        {5, 5, -1, -1, 5, 22, 4, 0, 10},
        {5, -1, 5, -1, 5, 22, 4, 0, 10},        {-1, 5, 5, -1, 5, 22, 4, 0, 10},
        {5, -1, -1, 5, 5, 22, 4, 0, 10},        {-1, 5, -1, 5, 5, 22, 4, 0, 10},
        {-1, -1, 5, 5, 5, 22, 4, 0, 10},        {4, 4, 4, -1, -1, 21, 4, 0, 7},
        {-1, 4, 4, 4, -1, 21, 4, 0, 7},         {-1, -1, 4, 4, 4, 21, 4, 0, 7},
        {3, 3, 3, -1, -1, 20, 4, 0, 7},         {-1, 3, 3, 3, -1, 20, 4, 0, 7},
        {-1, -1, 3, 3, 3, 20, 4, 0, 7},         {2, 2, 2, -1, -1, 19, 4, 0, 5},
        {-1, 2, 2, 2, -1, 19, 4, 0, 5},         {-1, -1, 2, 2, 2, 18, 4, 0, 5},
        {-1, 1, 1, 1, 1, 17, 4, 0, 3},          {1, 1, 1, 1, -1, 17, 4, 0, 3},
        {6, 6, 6, 6, 6, 16, 8, 0, -33},         {7, 7, 7, 7, -1, 15, 8, 0, -22},
        {-1, 7, 7, 7, 7, 15, 8, 0, -22},        {9, 9, 9, -1, -1, 14, 4, 0, -1},
        {-1, 9, 9, 9, -1, 14, 4, 0, -1},        {-1, -1, 9, 9, 9, 14, 4, 0, -1},
        {6, 6, 6, 6, -1, 13, 8, 0, -32},        {-1, 6, 6, 6, 6, 13, 8, 0, -32},
        {8, 8, 8, -1, -1, 12, 4, 0, -11},       {-1, 8, 8, 8, -1, 12, 4, 0, -11},
        {-1, -1, 8, 8, 8, 12, 4, 0, -11},       {7, 7, 7, -1, -1, 11, 4, 0, -21},
        {-1, 7, 7, 7, -1, 11, 4, 0, -21},       {-1, -1, 7, 7, 7, 11, 4, 0, -21},
        {6, 6, 6, -1, -1, 10, 4, 0, -31},       {-1, 6, 6, 6, -1, 10, 4, 0, -31},
        {-1, -1, 6, 6, 6, 10, 4, 0, -31},
    }};

    // Row i for icon i: icon id + 1, icon id, cell count (read by nothing), then the value of
    // three equal icons in one reel, read like column 8 of prizeLine.
    static constexpr std::array<std::array<std::int32_t, 4>, 10> prizeCol{{
        {1, 0, 3, 10},   {2, 1, 3, 20}, {3, 2, 3, 30},   {4, 3, 3, 40},  {5, 4, 3, 50},
        {6, 5, 3, -31},  {7, 6, 3, -21}, {8, 7, 3, -11}, {9, 8, 3, -1},  {10, 9, 3, 300},
    }};
};

}  // namespace engine
