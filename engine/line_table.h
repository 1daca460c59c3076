// Precomputed form of SlotDefs::prizeLine for fast payline evaluation.
//
// For each reel and icon we keep the set of prize rows that accept that icon on that reel (a
// 67-bit set). The rows that match a payline are the intersection of its five reels' sets, and
// the first matching row is the lowest bit of that intersection: the same answer as trying the
// rows in table order, found with five ANDs instead of up to 67 × 5 comparisons.
#pragma once

#include <array>
#include <cstdint>

#include "engine/slot_defs.h"

namespace engine::line_table {

inline constexpr int ROWS = static_cast<int>(SlotDefs::prizeLine.size());
inline constexpr int PAYLINES = static_cast<int>(SlotDefs::line.size());
static_assert(ROWS <= 128, "the row sets hold at most 128 rows");

// No default member values: a spin fills a local array of these, which must not be zeroed first.
struct RowSet {
    std::uint64_t lo;  // rows 0 to 63
    std::uint64_t hi;  // rows 64 to 127

    constexpr RowSet operator&(const RowSet& o) const { return {lo & o.lo, hi & o.hi}; }
};

struct Tables {
    // accept[k][c]: rows whose reel-k entry is 0 or less, or equals c + 1. Every byte value is
    // covered, so a grid holding an id outside 0-9 gets the same answer as the plain walk.
    std::array<std::array<RowSet, 256>, 5> accept{};
    // cells[j][i]: the iconPrizeMask bits of payline j when it matches row i.
    std::array<std::array<std::uint16_t, ROWS>, PAYLINES> cells{};
};

constexpr Tables build() {
    Tables t{};
    for (int k = 0; k < 5; ++k) {
        for (int c = 0; c < 256; ++c) {
            RowSet set{0, 0};
            for (int i = 0; i < ROWS; ++i) {
                const std::int32_t want = SlotDefs::prizeLine[i][k];
                if (want <= 0 || want - 1 == c) {
                    if (i < 64) {
                        set.lo |= std::uint64_t{1} << i;
                    } else {
                        set.hi |= std::uint64_t{1} << (i - 64);
                    }
                }
            }
            t.accept[k][c] = set;
        }
    }
    for (int j = 0; j < PAYLINES; ++j) {
        for (int i = 0; i < ROWS; ++i) {
            std::uint16_t bits = 0;
            for (int k = 0; k < 5; ++k) {
                if (SlotDefs::prizeLine[i][k] > 0) bits |= std::uint16_t(1u << (SlotDefs::line[j][k] * 5 + k));
            }
            t.cells[j][i] = bits;
        }
    }
    return t;
}

inline constexpr Tables tables = build();

// The lowest row of a set, or -1 for the empty set.
inline int firstRow(const RowSet& m) {
    if (m.lo != 0) return __builtin_ctzll(m.lo);
    if (m.hi != 0) return 64 + __builtin_ctzll(m.hi);
    return -1;
}

// The first row of prizeLine that the five icons match, or -1 when none does.
inline int firstMatchingRow(std::uint8_t i0, std::uint8_t i1, std::uint8_t i2, std::uint8_t i3,
                            std::uint8_t i4) {
    return firstRow(tables.accept[0][i0] & tables.accept[1][i1] & tables.accept[2][i2] & tables.accept[3][i3] &
                    tables.accept[4][i4]);
}

}  // namespace engine::line_table
