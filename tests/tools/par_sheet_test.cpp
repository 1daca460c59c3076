#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/host/system_clock.h"
#include "tests/tools/made_up_rules.h"
#include "tools/slot_simulator/par_report.h"
#include "tools/slot_simulator/par_sheet.h"

namespace {

using namespace simulator;
using namespace simulator::madeup;
using engine::Slot;
using engine::SlotState;

TEST(ParSheetGrid, AMadeUpTableGivesTheHandCount) {
    const GridFigures f = exactGrid(madeUpRules());
    // M: middle row of icon 2, C: reel 0 of icon 2, T: top row of icon 0, B: bottom row of icon 1.
    const double M = std::pow(0.5, 5), C = std::pow(0.5, 3), T = std::pow(0.25, 5), B = T;
    const double refused = T * B;  // the two games at once
    const double kept = 1 - refused;
    EXPECT_NEAR(f.acceptance, kept, 1e-15);

    // Icon 2 pays M (10) and C (4), one grid may hold both; a refused grid may still hold M.
    const GridClass all = f.all();
    EXPECT_NEAR(all.share, 1.0, 1e-14);
    EXPECT_NEAR(all.prize * kept, 10 * M + 4 * C - refused * 10 * M, 1e-14);
    // Squares: M and C together pay 14, and happen with chance 2^-7.
    const double both = std::pow(0.5, 7);
    const double square = 100 * (M - both) + 16 * (C - both) + 196 * both - refused * 100 * M;
    EXPECT_NEAR(all.prize2 * kept, square, 1e-12);

    const GridClass b1 = f.byState(SlotState::BONUS1), b2 = f.byState(SlotState::BONUS2);
    EXPECT_NEAR(b1.share * kept, T - refused, 1e-15);
    EXPECT_NEAR(b1.mult * kept, T - refused, 1e-15);
    EXPECT_NEAR(b2.mult * kept, 2 * (B - refused), 1e-15);
    EXPECT_NEAR(b2.mult2 * kept, 4 * (B - refused), 1e-15);
    // Bonus 2 with the middle row paid: the bottom row of icon 1 and the middle of icon 2.
    EXPECT_NEAR(b2.multPrize * kept, 2 * 10 * (B * M - refused * M), 1e-15);

    // Nothing at all: none of M, C, T, B, by inclusion and exclusion (C cannot meet T or B).
    const double none = 1 - (M + C + T + B) + (std::pow(0.5, 7) + M * T + M * B + T * B) - M * T * B;
    double zero = 0;
    for (int jp = 0; jp < 3; ++jp) zero += f.classes[0][jp][0].share;
    EXPECT_NEAR(zero * kept, none, 1e-14);
    EXPECT_EQ(f.jackpotShare(1) + f.jackpotShare(2), 0.0);
}

TEST(ParSheetGrid, TheDiceRuleAndJackpotsMatchACountOfEveryGrid) {
    const GridRules rules = diceRules();
    const GridFigures f = exactGrid(rules);

    std::array<std::vector<IconOutcome>, 3> out;
    for (int icon = 0; icon < 3; ++icon) {
        out[icon].resize(CELL_SETS);
        for (int set = 1; set < CELL_SETS; ++set) out[icon][set] = rules.evaluate(icon, static_cast<std::uint16_t>(set));
    }
    const double p[3] = {0.5, 1.0 / 3, 1.0 / 6};
    std::array<std::array<double, GRID_CELLS + 1>, 3> power{};
    for (int icon = 0; icon < 3; ++icon) {
        power[icon][0] = 1;
        for (int k = 1; k <= GRID_CELLS; ++k) power[icon][k] = power[icon][k - 1] * p[icon];
    }
    // Sums in two stages, so that rounding stays far below the differences that matter.
    GridFigures count;
    double kept = 0;
    for (int zeros = 0; zeros < CELL_SETS; ++zeros) {
        GridFigures part;
        double partKept = 0;
        const int rest = (CELL_SETS - 1) ^ zeros;
        for (int ones = rest;; ones = (ones - 1) & rest) {
            const int twos = rest ^ ones;
            const double w = power[0][std::popcount(unsigned(zeros))] * power[1][std::popcount(unsigned(ones))] *
                             power[2][std::popcount(unsigned(twos))];
            const IconOutcome& a = out[0][zeros];
            const IconOutcome& b = out[1][ones];
            const IconOutcome& c = out[2][twos];
            const double prize = a.prize + b.prize + c.prize;
            SlotState state = b.state;
            bool refused = false;
            if (std::popcount(unsigned(twos)) >= 3 && prize >= 15) {
                refused = state != SlotState::BET;
                state = SlotState::BONUS6;
            }
            if (!refused) {
                GridClass& g = part.classes[static_cast<int>(state)][c.jackpot][prize > 0 ? 1 : 0];
                g.share += w;
                g.prize += w * prize;
                g.prize2 += w * prize * prize;
                g.mult += w * b.multiplier;
                g.mult2 += w * b.multiplier * b.multiplier;
                g.multPrize += w * b.multiplier * prize;
                partKept += w;
            }
            if (ones == 0) break;
        }
        for (int st = 0; st < 7; ++st) {
            for (int jp = 0; jp < 3; ++jp) {
                for (int z = 0; z < 2; ++z) count.classes[st][jp][z].add(part.classes[st][jp][z]);
            }
        }
        kept += partKept;
    }
    auto near = [](double got, double want) { return std::abs(got - want) <= 1e-10 * std::abs(want) + 1e-300; };
    EXPECT_TRUE(near(f.acceptance, kept)) << f.acceptance << " " << kept;
    EXPECT_LT(kept, 1.0);  // some grids hold bonus 2 and the dice rule
    int classes = 0;
    for (int s = 0; s < 7; ++s) {
        for (int jp = 0; jp < 3; ++jp) {
            for (int z = 0; z < 2; ++z) {
                const GridClass& want = count.classes[s][jp][z];
                const GridClass& got = f.classes[s][jp][z];
                const std::string where = "state " + std::to_string(s) + " jackpot " + std::to_string(jp) + " prize " +
                                          std::to_string(z);
                classes += want.share > 0;
                EXPECT_TRUE(near(got.share * kept, want.share)) << where << ": " << got.share * kept << " " << want.share;
                EXPECT_TRUE(near(got.prize * kept, want.prize)) << where;
                EXPECT_TRUE(near(got.prize2 * kept, want.prize2)) << where;
                EXPECT_TRUE(near(got.mult * kept, want.mult)) << where;
                EXPECT_TRUE(near(got.mult2 * kept, want.mult2)) << where;
                EXPECT_TRUE(near(got.multPrize * kept, want.multPrize)) << where;
            }
        }
    }
    // Bonus 6 from the plain icon's prizes together, and from the others' own; jackpots with
    // and without a prize; bonus 2 with and without one.
    EXPECT_GT(f.byState(SlotState::BONUS6).share, 0.0);
    EXPECT_GT(f.classes[0][1][0].share, 0.0);
    EXPECT_GT(f.classes[0][2][1].share, 0.0);
    EXPECT_GT(classes, 12);
}

// An engine on stand-in pieces, for driving single steps on prepared grids and runs.
struct EngineBench {
    explicit EngineBench(std::uint64_t seed) : random(seed), slot(engine::Host{random, clock, prefs, log}) {}
    platform::host::Prng random;
    platform::host::SystemClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::NullLog log;
    Slot slot;
};

// The engine's own evaluation of a whole grid, and the same grid put together from what each
// icon's cells make alone, as the exact computation puts it together.
struct Evaluated {
    std::uint32_t prize;
    SlotState state;
    std::uint32_t multiplier;
    int jackpot;
    bool kept;
    bool operator==(const Evaluated&) const = default;
};

Evaluated joinIcons(const GridRules& rules, const engine::SlotGrid& g) {
    Evaluated e{0, SlotState::BET, 0, 0, true};
    int nines = 0;
    for (int icon = 0; icon < 10; ++icon) {
        std::uint16_t set = 0;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                if (g[reel][row] == icon) set = static_cast<std::uint16_t>(set | (1u << (row * 5 + reel)));
            }
        }
        if (icon == 9) nines = std::popcount(static_cast<unsigned>(set));
        const IconOutcome o = set == 0 ? IconOutcome{} : rules.evaluate(icon, set);
        if (o.refused) e.kept = false;
        e.prize += o.prize;
        if (o.state != SlotState::BET) {
            if (e.state != SlotState::BET && e.state != o.state) e.kept = false;
            e.state = o.state;
            e.multiplier += o.multiplier;
        }
        if (o.jackpot != 0) e.jackpot = o.jackpot;
    }
    if (rules.dice && nines >= rules.diceCount && e.prize >= rules.diceThreshold) {
        if (e.state != SlotState::BET) e.kept = false;
        e.state = SlotState::BONUS6;
    }
    return e;
}

TEST(ParSheetGrid, EachIconsCellsAloneAddUpToTheEnginesWholeGrid) {
    EngineBench bench(77);
    platform::host::Prng& random = bench.random;
    Slot& slot = bench.slot;
    int refused = 0, games = 0, jackpots = 0, dice = 0;
    for (const auto& [lines, bet] : std::vector<std::pair<int, int>>{{25, 6}, {25, 1}, {20, 10}, {23, 2}, {7, 3}}) {
        const GridRules rules = engineGridRules(lines, bet, true);
        slot.data.lines = static_cast<std::uint16_t>(lines);
        slot.data.bet = static_cast<std::uint16_t>(bet);
        slot.USE_DICE = true;
        for (int n = 0; n < 20000; ++n) {
            // Mostly the rare icons, so that games, jackpots, refusals and the dice rule all occur.
            engine::SlotGrid g;
            for (auto& reel : g) {
                for (auto& cell : reel) {
                    cell = static_cast<std::uint8_t>(random.range(0, 3) == 0 ? random.range(0, 10) : random.range(5, 10));
                }
            }
            slot.data.slot = g;
            const bool ok = slot.checkPrizes();
            const Evaluated joined = joinIcons(rules, g);
            ASSERT_EQ(joined.kept, ok) << lines << " x " << bet << " grid " << n;
            if (!ok) {
                ++refused;
                continue;
            }
            const Evaluated engineSays{slot.data.slotPrize, slot.data.state, slot.data.bonusMultiplier, slot.payJackpot, ok};
            ASSERT_EQ(joined, engineSays) << lines << " x " << bet << " grid " << n;
            games += slot.data.state != SlotState::BET;
            jackpots += slot.payJackpot != 0;
            dice += slot.data.state == SlotState::BONUS6;
        }
    }
    // The draws reached every case.
    EXPECT_GT(refused, 100);
    EXPECT_GT(games, 1000);
    EXPECT_GT(jackpots, 10);
    EXPECT_GT(dice, 10);
}

TEST(ParSheetBadLuck, RatesEqualABruteForceCountOverEveryShortRun) {
    EngineBench bench(1);
    Slot& slot = bench.slot;
    slot.data.lines = 25;
    slot.data.bet = 3;
    for (const double q : {0.46, 0.8}) {
        for (const int spins : {6, 9, 14}) {
            // Every sequence of wins and losses, through the engine's own count.
            std::array<double, 3> expected{};
            for (int seq = 0; seq < (1 << spins); ++seq) {
                slot.data.badLuckCount.fill(0);
                slot.countBadLuck = {};
                int losses = 0;
                for (int n = 0; n < spins; ++n) {
                    const bool lose = (seq >> n) & 1;
                    losses += lose;
                    slot.data.slotPrize = lose ? 0 : 10;
                    slot.data.state = SlotState::BET;
                    slot.playBadLuck();
                }
                const double chance = std::pow(q, losses) * std::pow(1 - q, spins - losses);
                for (int s = 0; s < 3; ++s) expected[s] += chance * slot.countBadLuck[s];
            }
            const auto counts = badLuckCounts(q, spins);
            for (int s = 0; s < 3; ++s) EXPECT_NEAR(counts[s], expected[s], 1e-12) << q << " " << spins << " " << s;
        }
        // In the long run each spin adds the chain's rate.
        const auto before = badLuckCounts(q, 3000), after = badLuckCounts(q, 3001);
        const BadLuckFigures chain = badLuckChain(q);
        for (int s = 0; s < 3; ++s) EXPECT_NEAR(after[s] - before[s], chain.rates[s], 1e-12);
        EXPECT_NEAR(chain.paidBets, 50 * chain.rates[0] + 200 * chain.rates[1] + 1000 * chain.rates[2], 1e-12);
        EXPECT_NEAR(chain.rates[0], std::pow(q, 5) * (1 - q) / (1 - std::pow(q, 7)), 1e-12);
    }
}

TEST(ParSheetDraws, TheEnginesBonusGamesWalkedDrawByDraw) {
    const BonusDraws d = bonusDraws();
    // One pick pays 10, 20, 50 or 100 with chances 1, 2, 2, 2 in 8 and loses with 1 in 8; the
    // game ends with a loss or after the 11th pick.
    EXPECT_NEAR(d.bonus1Loses, 1.0 / 8, 1e-15);
    EXPECT_NEAR(d.bonus1.mean, 350 * (1 - std::pow(7.0 / 8, 11)), 1e-9);
    EXPECT_NEAR(d.bonus4.mean, 250, 1e-9);                     // 100 + [0, 301)
    EXPECT_NEAR(d.bonus5.mean, 50 * (0.7 * 8.5 + 0.3 * 12.5), 1e-9);  // the wheel's two ranges
    EXPECT_NEAR(d.dieExtra.mean, 2.5, 1e-12);                  // both dice ranges average 3.5
    EXPECT_NEAR(d.dieExtra.square, 0.6 * (0 + 1 + 4 + 9 + 16 + 25) / 6 + 0.4 * (1 + 4 + 9 + 16) / 4, 1e-12);
    // Bonus 2's fifth value leads on; over the positions the shuffle is not even.
    EXPECT_GT(d.leadOn, 0.2);
    EXPECT_LT(d.leadOn, 0.4);
    double lo = 1e9, hi = 0;
    for (int pos = 0; pos < 5; ++pos) {
        lo = std::min(lo, d.byPosition[0][pos] + d.byPosition[1][pos]);
        hi = std::max(hi, d.byPosition[0][pos] + d.byPosition[1][pos]);
    }
    EXPECT_GT(hi - lo, 1.0);
    EXPECT_NEAR(d.byPosition[0][2], d.bonus2.mean, 1e-12);
    EXPECT_NEAR(d.byPosition[1][2], d.leadOn * d.bonus3.mean, 1e-12);
}

TEST(ParSheetJackpot, TheRenewalFormulaEqualsTheSumOverEveryAge) {
    struct Case {
        double chance;
        std::uint32_t seed, price;
    };
    // The last case starts near the meter's maximum, so most ages pay the maximum.
    for (const Case c : {Case{0.01, 150, 37}, Case{0.003, 20000000, 150}, Case{0.02, 4294960000u, 250}}) {
        double sum = 0, q = 1;
        for (std::uint64_t age = 1; age < 40000; ++age) {
            const std::uint64_t meter = std::min<std::uint64_t>(c.seed + std::uint64_t{c.price} * age, 4294967295u);
            sum += c.chance * q * static_cast<double>(meter / 100);
            q *= 1 - c.chance;
        }
        const JackpotFigures f = jackpotRenewal(c.chance, c.seed, c.price);
        EXPECT_NEAR(f.meanPrize, sum, sum * 1e-10) << c.seed;
        EXPECT_NEAR(f.rtp, c.chance * f.meanPrize / c.price, 1e-12);
        // A long run from the seed expects nearly the long run.
        const double run = jackpotRunPaid(c.chance, c.seed, c.price, 200000) / 200000;
        EXPECT_NEAR(run, c.chance * f.meanPrize, c.chance * f.meanPrize * 0.01);
        EXPECT_LT(jackpotRunPaid(c.chance, c.seed, c.price, 100) / 100, c.chance * f.meanPrize);
    }
}

// The interval z that keeps the chance of any of n figures falling outside at 5 %.
double familyZ(int n) {
    const double tail = 0.05 / (2 * n);
    double lo = 0, hi = 10;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (0.5 * std::erfc(mid / std::sqrt(2.0)) > tail ? lo : hi) = mid;
    }
    return hi;
}

// For the real tables, a long simulation lands inside the interval around every exact figure.
// Each run checks about 20 figures, so the intervals are widened to keep the chance of a stray
// figure anywhere in the test at 5 %. The sanitizer build (the engine unoptimised) and the ARM64
// build (under an emulator) play fewer spins and check the same figures with their wider intervals.
TEST(ParSheetAgainstSimulation, EverySourceLandsInsideItsIntervalAtThreeSettings) {
#ifdef VM_SLOW_BUILD
    constexpr std::uint64_t SPINS = 300000;
#else
    constexpr std::uint64_t SPINS = 10000000;
#endif
    struct Case {
        int lines, bet;
        bool sena, dice;
        std::uint64_t seed;
    };
    const std::vector<Case> cases = {{25, 6, false, false, 101}, {25, 6, true, true, 102}, {25, 1, true, true, 103},
                                     {20, 10, true, true, 104}};
    const BonusDraws draws = bonusDraws();
    std::vector<ParComparison> done;
    int figures = 0;
    for (const Case& c : cases) {
        Settings s;
        s.spins = SPINS;
        s.lines = c.lines;
        s.bet = c.bet;
        s.useSena = c.sena;
        s.useDice = c.dice;
        s.seed = c.seed;
        s.threads = 4;
        done.push_back(compareWithRun(parSheet({c.lines, c.bet, c.sena, c.dice}, draws), simulate(s)));
        figures += static_cast<int>(done.back().figures.size());
    }
    const double z = familyZ(figures);
    for (const ParComparison& c : done) {
        const ParComparison wide = compareWithRun(c.sheet, c.run, z);
        for (const ParFigure& f : wide.figures) {
            EXPECT_FALSE(f.outside) << c.sheet.settings.lines << " x " << c.sheet.settings.bet << " " << f.name
                                    << ": exact " << f.exact << ", expected " << f.centre << " +- " << f.halfWidth
                                    << ", simulated " << f.simulated;
        }
    }
    // What each setting plays: jackpots only at 25 lines and bet 2 or more, the Sena and bad
    // luck only at 25 lines, the dice game where it is on.
    EXPECT_GT(done[0].sheet.sources[JACKPOT].rtp, 0.01);
    EXPECT_EQ(done[0].sheet.sources[SENA].rtp, 0.0);
    EXPECT_GT(done[1].sheet.sources[SENA].rtp, 0.0);
    EXPECT_GT(done[1].sheet.sources[BONUS6].rtp, 0.0);
    EXPECT_EQ(done[2].sheet.sources[JACKPOT].rtp, 0.0);
    EXPECT_GT(done[2].sheet.sources[BADLUCK].rtp, 0.0);
    EXPECT_EQ(done[3].sheet.sources[BADLUCK].rtp, 0.0);
    EXPECT_EQ(done[3].sheet.sources[SENA].rtp, 0.0);
    // The text and JSON carry both figures and the flags.
    const std::string text = parText(done[1]);
    EXPECT_NE(text.find("PAR sheet: 25 lines, bet 6"), std::string::npos);
    EXPECT_NE(text.find("volatility index"), std::string::npos);
    const nlohmann::json j = parJson(done[1]);
    EXPECT_EQ(j["figures"].size(), done[1].figures.size());
    EXPECT_EQ(j["figures"][0]["name"], "return to player");
    EXPECT_TRUE(j["figures"][0].contains("simulated"));
    EXPECT_TRUE(j["figures"][0].contains("interval"));
}

TEST(ParSheetReport, TheOnePageReportDrawsItsFourPictures) {
    const BonusDraws draws = bonusDraws();
    Settings s;
    s.spins = 20000;
    s.seed = 5;
    const ParSheet sheet = parSheet({25, 6, false, false}, draws);
    const ParComparison c = compareWithRun(sheet, simulate(s));
    // A grid of one setting copied everywhere is enough for the picture; the real grid is
    // computed by the program.
    std::vector<std::vector<ParSheet>> grid(25, std::vector<ParSheet>(10, sheet));
    grid[0][0].rtp = 0.9;
    const std::string html = reportHtml(c, grid, 1.5, 4);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    std::size_t svgs = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++svgs;
    EXPECT_EQ(svgs, 4u);
    EXPECT_NE(html.find("Return to player against spins played"), std::string::npos);
    // The two bands are drawn whole: 51 points along each edge.
    int bands = 0;
    for (std::size_t at = html.find("<polygon points='"); at != std::string::npos;
         at = html.find("<polygon points='", at + 1)) {
        const std::size_t from = at + 17, to = html.find('\'', from);
        ASSERT_NE(to, std::string::npos);
        const std::string points = html.substr(from, to - from);
        EXPECT_EQ(std::count(points.begin(), points.end(), ','), 102) << points;
        EXPECT_EQ(html.compare(to, 8, "' fill='"), 0);
        ++bands;
    }
    EXPECT_EQ(bands, 2);
    EXPECT_NE(html.find("Prize rows"), std::string::npos);
    EXPECT_NE(html.find("Icon weights"), std::string::npos);
    EXPECT_NE(html.find("log scale; bar: exact"), std::string::npos);
    EXPECT_EQ(html.find("interval around exact"), std::string::npos);
    EXPECT_NE(html.find("Wins in spin prices"), std::string::npos);
    EXPECT_NE(html.find("Return by source"), std::string::npos);
    char title[64];
    std::snprintf(title, sizeof title, "25 lines, bet 6: %.4f%%", sheet.rtp * 100);
    EXPECT_NE(html.find(title), std::string::npos);  // the chosen cell's title
    EXPECT_NE(html.find("volatility index"), std::string::npos);
    EXPECT_NE(html.find("Exact computation of all 250 settings: 1.50 s on 4 thread(s)."), std::string::npos);
}

// The spread without the jackpots and of each source alone, against a run's own spread of the
// same payments (at 25 lines the jackpots carry most of the whole spread).
TEST(ParSheetVolatility, WithoutTheJackpotsAndBySourceMatchARunsSpread) {
    const BonusDraws draws = bonusDraws();
    const ParSheet sheet = parSheet({25, 6, false, false}, draws);
    EXPECT_LT(sheet.volatilityIndexWithoutJackpots, 0.5 * sheet.volatilityIndex);
    EXPECT_NEAR(sheet.volatilityIndexWithoutJackpots, 1.96 * sheet.sdWithoutJackpots, 1e-12);
    // Without jackpots at this setting the two are the same figure.
    const ParSheet noJackpots = parSheet({24, 6, false, false}, draws);
    EXPECT_NEAR(noJackpots.sdWithoutJackpots, noJackpots.sd, 1e-12);

    Settings s;
#ifdef VM_SLOW_BUILD
    s.spins = 150000;
    const double tolerance = 0.06;
#else
    s.spins = 400000;
    const double tolerance = 0.03;
#endif
    s.seed = 11;
    s.threads = 4;
    const Result run = simulate(s);
    const Tally& t = run.tally;
    auto sampleSd = [&](const Moments& m) {
        const double n = static_cast<double>(t.spins), mean = static_cast<double>(m.sum) / n;
        return std::sqrt(static_cast<double>(m.sumSquares) / n - mean * mean) / run.price;
    };
    EXPECT_NEAR(sampleSd(t.winWithoutJackpots), sheet.sdWithoutJackpots, 2 * tolerance * sheet.sdWithoutJackpots);
    // Bad luck spin by spin (the runs' correlation widens only the interval of its mean); the
    // sources with rare prizes of thousands of bets need far longer runs for their spread.
    EXPECT_NEAR(sampleSd(t.bySource[BADLUCK]), sheet.spinSd[BADLUCK], tolerance * sheet.spinSd[BADLUCK]);
    // Its runs make the spread of its mean wider than spin-by-spin draws would.
    EXPECT_GT(sheet.sources[BADLUCK].sd, 1.1 * sheet.spinSd[BADLUCK]);
}

TEST(ParSheetPrizeRows, EachRowsChanceAndShareAddUpToTheLinesAndColumns) {
    const BonusDraws draws = bonusDraws();
#ifdef VM_SLOW_BUILD
    const std::vector<std::pair<int, int>> settings = {{25, 6}};
#else
    const std::vector<std::pair<int, int>> settings = {{25, 6}, {20, 1}, {7, 3}};
#endif
    for (const auto& [lines, bet] : settings) {
        SCOPED_TRACE(std::to_string(lines) + " x " + std::to_string(bet));
        const ParSheet sheet = parSheet({lines, bet, false, false}, draws);
        const auto rows = prizeRows(lines, bet);
        ASSERT_EQ(rows.size(), engine::SlotDefs::prizeLine.size() + 10);
        double share = 0, perLine = 0;
        for (const PrizeRowFigure& r : rows) {
            share += r.share;
            if (r.row >= 0) perLine += r.perLine;
        }
        // The rows are counted on drawn grids, the sheet on the grids kept: they differ only by
        // the few grids drawn again.
        EXPECT_NEAR(share, sheet.sources[SLOT].rtp, 2e-3 * sheet.sources[SLOT].rtp);
        EXPECT_LT(perLine, 1.0);
        // Row 0 is icon 9 on all five reels.
        // The engine's weight tables at bet 1 and above.
        const std::array<double, 10> w = bet == 1 ? std::array<double, 10>{39, 39, 37, 10, 9, 9, 9, 8, 7, 4}
                                                  : std::array<double, 10>{39, 39, 36, 10, 9, 9, 9, 8, 7, 5};
        double sum = 0;
        for (const auto x : w) sum += x;
        EXPECT_NEAR(rows[0].perLine, std::pow(w[9] / sum, 5), 1e-15);
        EXPECT_NEAR(rows[0].perSpin, std::min(lines, 20) * rows[0].perLine, 1e-15);
        EXPECT_EQ(rows[0].share, 0.0);  // the jackpot pays through its own source
    }
}

TEST(ParSheetReport, TheTextCountsOnlyTheFiguresChanceCanMoveAndShowsTheBand) {
    const BonusDraws draws = bonusDraws();
    Settings s;
    s.lines = 24;
    s.spins = 20000;
    s.seed = 3;
    const ParComparison c = compareWithRun(parSheet({24, 6, false, false}, draws), simulate(s));
    std::size_t moving = 0;
    for (const ParFigure& f : c.figures) moving += f.halfWidth > 0;
    // At 24 lines the jackpots, bad luck and the Sena cannot pay: their figures are exact.
    EXPECT_LE(moving + 4, c.figures.size());
    const std::string text = parText(c);
    EXPECT_NE(text.find("among the " + std::to_string(moving) + " that chance can move"), std::string::npos) << text;
    EXPECT_NE(text.find("exact by construction"), std::string::npos);
    EXPECT_NE(text.find("10^8 spins"), std::string::npos);
    EXPECT_NE(text.find("Without the progressive jackpots"), std::string::npos);
    EXPECT_NE(text.find("Icon weights at bet 1 (icons 0 to 9): 39 39 37 10 9 9 9 8 7 4"), std::string::npos);
}

}  // namespace
