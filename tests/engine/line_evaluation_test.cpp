// The precomputed line tables must give exactly what trying the 67 prize rows in order gives.
#include <gtest/gtest.h>

#include "engine/line_table.h"
#include "engine_rig.h"

namespace enginetest {
namespace {

using engine::SlotDefs;

// The plain walk: the first row whose five entries all accept the line's icons.
int firstRowByWalk(const std::uint8_t icons[5]) {
    for (int i = 0; i < 67; ++i) {
        bool match = true;
        for (int k = 0; k < 5 && match; ++k) {
            const int want = SlotDefs::prizeLine[i][k];
            match = want <= 0 || want - 1 == icons[k];
        }
        if (match) return i;
    }
    return -1;
}

struct Outcome {
    bool ok;
    std::uint32_t slotPrize, linePrizeMask, iconPrizeMask, bonusPrize;
    std::uint16_t payJackpot, bonusMultiplier;
    SlotState state;
    bool operator==(const Outcome&) const = default;
};

// checkPrizes written straight from the rules, with the walk over every row.
Outcome checkPrizesByWalk(const SlotGrid& g, int lines, int bet, bool useDice) {
    Outcome o{true, 0, 0, 0, 0, 0, 0, SlotState::BET};
    auto addBonus = [&](int c) {
        const int t = c / 10;
        if (t > 3) return false;
        const SlotState targets[4] = {SlotState::BONUS5, SlotState::BONUS1, SlotState::BONUS2, SlotState::BONUS4};
        if (o.state != SlotState::BET && o.state != targets[t]) return false;
        o.state = targets[t];
        o.bonusMultiplier = static_cast<std::uint16_t>(o.bonusMultiplier + c % 10);
        return true;
    };
    for (int j = 0; j < std::min(lines, 20); ++j) {
        for (int i = 0; i < 67; ++i) {
            bool match = true;
            for (int k = 0; k < 5; ++k) {
                const int want = SlotDefs::prizeLine[i][k];
                if (!(want <= 0 || want - 1 == g[k][SlotDefs::line[j][k]])) match = false;
            }
            if (!match) continue;
            const int v = SlotDefs::prizeLine[i][8];
            if (v > 0) {
                o.slotPrize += v;
            } else if (v == 0) {
                if (lines >= 25 && bet >= 2 && o.payJackpot != 1) o.payJackpot = SlotDefs::prizeLine[i][7];  // 1 is kept
            } else if (!addBonus(-v)) {
                o.ok = false;
                return o;
            }
            o.linePrizeMask |= 1u << j;
            for (int k = 0; k < 5; ++k) {
                if (SlotDefs::prizeLine[i][k] > 0) o.iconPrizeMask |= 1u << (SlotDefs::line[j][k] * 5 + k);
            }
            break;
        }
    }
    for (int j = 0; j + 20 < lines; ++j) {
        if (g[j][0] == g[j][1] && g[j][1] == g[j][2]) {
            const int v = SlotDefs::prizeCol[g[j][0]][3];
            if (v > 0) {
                o.slotPrize += v;
            } else if (v < 0 && !addBonus(-v)) {
                o.ok = false;
                return o;
            }
            o.linePrizeMask |= 1u << (20 + j);
            o.iconPrizeMask |= (1u << j) | (1u << (5 + j)) | (1u << (10 + j));
        }
    }
    if (useDice && o.slotPrize >= 20u * bet) {
        int nines = 0;
        for (const auto& reel : g) {
            for (auto c : reel) nines += c == 9;
        }
        if (nines >= 3) {
            if (o.state != SlotState::BET) {
                o.ok = false;
                return o;
            }
            o.state = SlotState::BONUS6;
        }
    }
    return o;
}

TEST(LineEvaluation, FirstMatchingRowEqualsTheWalkForEveryFiveIcons) {
    std::uint8_t icons[5];
    for (int n = 0; n < 100000; ++n) {
        int x = n;
        for (int k = 4; k >= 0; --k) {
            icons[k] = static_cast<std::uint8_t>(x % 10);
            x /= 10;
        }
        ASSERT_EQ(engine::line_table::firstMatchingRow(icons[0], icons[1], icons[2], icons[3], icons[4]),
                  firstRowByWalk(icons))
            << "icons " << n;
    }
}

TEST(LineEvaluation, IdsOutsideTheIconSetMatchOnlyWildcards) {
    platform::host::Prng prng(7);
    std::uint8_t icons[5];
    for (int n = 0; n < 200000; ++n) {
        for (auto& c : icons) c = static_cast<std::uint8_t>(prng.range(0, 12) == 0 ? prng.range(10, 256) : prng.range(0, 10));
        ASSERT_EQ(engine::line_table::firstMatchingRow(icons[0], icons[1], icons[2], icons[3], icons[4]),
                  firstRowByWalk(icons));
    }
}

// Every outcome field of checkPrizes over many random grids, for each line count and some bets,
// with and without the dice rule. Grids are drawn with the game's own weights and also
// uniformly, which makes bonus codes and jackpots far more frequent.
TEST(LineEvaluation, CheckPrizesEqualsTheWalkOverRandomGrids) {
    Rig rig;
    rig.start();
    platform::host::Prng prng(2024);
    int refused = 0, jackpots = 0, bonuses = 0;
    for (int n = 0; n < 150000; ++n) {
        const int lines = 1 + n % 25;
        const int bet = (n / 25) % 3 == 0 ? 1 : ((n / 25) % 3 == 1 ? 2 : 10);
        const bool dice = (n / 75) % 2 == 1;
        SlotGrid g{};
        const bool uniform = n % 2 == 0;
        for (auto& reel : g) {
            for (auto& c : reel) {
                c = static_cast<std::uint8_t>(uniform ? prng.range(n % 4 == 0 ? 8 : 5, 10) : 0);
                if (!uniform) {
                    const std::int32_t r = prng.range(0, 171);
                    std::int32_t run = 0;
                    for (int i = 0; i < 10; ++i) {
                        run += rig.slot.iconFrequenceBx[i];
                        if (run > r) {
                            c = static_cast<std::uint8_t>(i);
                            break;
                        }
                    }
                }
            }
        }
        rig.slot.data.slot = g;
        rig.slot.data.lines = static_cast<std::uint16_t>(lines);
        rig.slot.data.bet = static_cast<std::uint16_t>(bet);
        rig.slot.USE_DICE = dice;
        const bool ok = rig.slot.checkPrizes();
        const Outcome got{ok, rig.slot.data.slotPrize, rig.slot.linePrizeMask, rig.slot.iconPrizeMask,
                          rig.slot.data.bonusPrize, rig.slot.payJackpot, rig.slot.data.bonusMultiplier,
                          rig.slot.data.state};
        const Outcome want = checkPrizesByWalk(g, lines, bet, dice);
        ASSERT_EQ(got, want) << "grid " << n << " lines " << lines << " bet " << bet;
        refused += !ok;
        jackpots += got.payJackpot != 0;
        bonuses += got.state != SlotState::BET;
    }
    // The sample must reach the interesting branches, or the comparison proves little.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(jackpots, 100);
    EXPECT_GT(bonuses, 10000);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// A spin's fifteen cells come from one batch of draws through a lookup table; they must be the
// cells fifteen randomIcon() calls on the same stream give, also after the weights change.
TEST(IconDraws, ShuffleEqualsFifteenSingleDraws) {
    platform::host::Prng streamA(77), streamB(77);
    FakeClock clock;
    platform::host::MemoryPrefs prefsA, prefsB;
    platform::host::MemoryLog log(false);
    Slot a(engine::Host{streamA, clock, prefsA, log});
    Slot b(engine::Host{streamB, clock, prefsB, log});
    for (int round = 0; round < 3000; ++round) {
        const auto bet = static_cast<std::uint16_t>(round % 3 == 0 ? 1 : 2 + round % 9);
        a.data.bet = b.data.bet = bet;
        if (round == 1000) {
            // New weights after the sums were cached: the walk keeps the cached sum.
            a.iconFrequenceBx[9] = b.iconFrequenceBx[9] = 50;
        }
        if (round == 2000) {
            a.iconFrequenceB1 = b.iconFrequenceB1 = {1000, 0, 0, 0, 0, 0, 0, 0, 0, 600};
            a.iconFrequenceSumB1 = b.iconFrequenceSumB1 = 0;  // too large for the table: the walk
        }
        a.shuffleIcons();
        SlotGrid g{};
        for (auto& reel : g) {
            for (auto& cell : reel) cell = b.randomIcon();
        }
        ASSERT_EQ(a.data.slot, g) << "round " << round;
        ASSERT_EQ(a.iconFrequenceSumB1, b.iconFrequenceSumB1);
        ASSERT_EQ(a.iconFrequenceSumBx, b.iconFrequenceSumBx);
    }
}

}  // namespace
}  // namespace enginetest
