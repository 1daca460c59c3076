// The exact distribution of a spin's whole win: the grid's outcomes against a count of every
// grid of made-up machines and against the exact sheet's moments for the engine's tables, the
// bonus games' prizes against their moments, and the whole win's rows summing to every spin and
// to the sheet's return, with a seeded run inside each row's interval.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/made_up_rules.h"
#include "tools/slot_simulator/par_report.h"
#include "tools/slot_simulator/par_sheet.h"
#include "tools/slot_simulator/win_distribution.h"

namespace {

using namespace simulator;
using namespace simulator::madeup;
using engine::SlotState;

// (state, jackpot, multiplier, prize) -> chance among the grids kept.
using Outcomes = std::map<std::tuple<int, int, std::uint32_t, std::uint32_t>, double>;

Outcomes outcomesOf(const GridDistribution& d) {
    Outcomes o;
    for (const auto& [key, chances] : d.prizes) {
        for (std::size_t prize = 0; prize < chances.size(); ++prize) {
            if (chances[prize] != 0) {
                o[{static_cast<int>(key.state), key.jackpot, key.multiplier, static_cast<std::uint32_t>(prize)}] +=
                    chances[prize];
            }
        }
    }
    return o;
}

// Every grid of a three-icon machine, as the engine joins what each icon's cells make (summed in
// long double, so that the count's own rounding stays far below the differences that matter).
Outcomes countEveryGrid(const GridRules& rules, double& kept) {
    std::array<std::vector<IconOutcome>, 3> out;
    for (int icon = 0; icon < 3; ++icon) {
        out[icon].resize(CELL_SETS);
        for (int set = 1; set < CELL_SETS; ++set) out[icon][set] = rules.evaluate(icon, static_cast<std::uint16_t>(set));
    }
    const double sum = rules.weights[0] + rules.weights[1] + rules.weights[2];
    std::array<std::array<double, GRID_CELLS + 1>, 3> power{};
    for (int icon = 0; icon < 3; ++icon) {
        power[icon][0] = 1;
        for (int k = 1; k <= GRID_CELLS; ++k) power[icon][k] = power[icon][k - 1] * rules.weights[icon] / sum;
    }
    // [state][jackpot][multiplier][prize], flat: the count visits 3^15 grids.
    constexpr std::size_t MULTIPLIERS = 8, PRIZES = 2048;
    std::vector<long double> o(7 * 3 * MULTIPLIERS * PRIZES, 0.0L);
    auto at = [&](int state, int jackpot, std::uint32_t multiplier, std::uint32_t prize) -> long double& {
        if (multiplier >= MULTIPLIERS || prize >= PRIZES) std::abort();
        return o[((static_cast<std::size_t>(state) * 3 + jackpot) * MULTIPLIERS + multiplier) * PRIZES + prize];
    };
    long double keptSum = 0;
    for (int zeros = 0; zeros < CELL_SETS; ++zeros) {
        const int rest = (CELL_SETS - 1) ^ zeros;
        for (int ones = rest;; ones = (ones - 1) & rest) {
            const int twos = rest ^ ones;
            const int sets[3] = {zeros, ones, twos};
            double w = 1;
            std::uint32_t prize = 0, multiplier = 0;
            int jackpot = 0;
            SlotState state = SlotState::BET;
            bool refused = false;
            for (int icon = 0; icon < 3; ++icon) {
                w *= power[icon][std::popcount(static_cast<unsigned>(sets[icon]))];
                const IconOutcome& a = out[icon][sets[icon]];
                refused = refused || a.refused;
                prize += a.prize;
                if (a.jackpot != 0) jackpot = a.jackpot;
                if (a.state != SlotState::BET) {
                    refused = refused || (state != SlotState::BET && state != a.state);
                    state = a.state;
                    multiplier += a.multiplier;
                }
            }
            const bool dice = rules.dice && rules.diceIcon >= 0 &&
                              std::popcount(static_cast<unsigned>(sets[rules.diceIcon])) >= rules.diceCount &&
                              prize >= rules.diceThreshold;
            if (dice) {
                refused = refused || state != SlotState::BET;
                state = SlotState::BONUS6;
            }
            if (!refused) {
                at(static_cast<int>(state), jackpot, state == SlotState::BET || dice ? 0 : multiplier, prize) += w;
                keptSum += w;
            }
            if (ones == 0) break;
        }
    }
    Outcomes shares;
    for (int state = 0; state < 7; ++state) {
        for (int jackpot = 0; jackpot < 3; ++jackpot) {
            for (std::uint32_t m = 0; m < MULTIPLIERS; ++m) {
                for (std::uint32_t prize = 0; prize < PRIZES; ++prize) {
                    const long double w = at(state, jackpot, m, prize);
                    if (w != 0) shares[{state, jackpot, m, prize}] = static_cast<double>(w / keptSum);
                }
            }
        }
    }
    kept = static_cast<double>(keptSum);
    return shares;
}

TEST(WinDistributionGrid, MadeUpMachinesMatchACountOfEveryGrid) {
    // The dice machine once more with its threshold at a prize its plain icon pays (10 + 4).
    GridRules atThreshold = diceRules();
    atThreshold.diceThreshold = 14;
    for (const GridRules& rules : {madeUpRules(), diceRules(), atThreshold}) {
        SCOPED_TRACE(!rules.dice ? "the machine of two games" : "the dice rule from " + std::to_string(rules.diceThreshold));
        double kept = 0;
        const Outcomes want = countEveryGrid(rules, kept);
        const GridDistribution got = gridDistribution(rules, 3);
        EXPECT_NEAR(got.acceptance, kept, 1e-12);
        const Outcomes have = outcomesOf(got);
        ASSERT_EQ(have.size(), want.size());
        for (const auto& [key, w] : want) {
            const auto [state, jackpot, multiplier, prize] = key;
            ASSERT_TRUE(have.count(key)) << state << " " << jackpot << " " << multiplier << " " << prize;
            EXPECT_NEAR(have.at(key), w, 1e-11 * w + 1e-300)
                << "state " << state << " jackpot " << jackpot << " x" << multiplier << " prize " << prize;
        }
        // The same figures on one thread as on three.
        EXPECT_EQ(outcomesOf(gridDistribution(rules, 1)), have);
    }
    // The dice machine reaches bonus 6, jackpots and games with and without a prize.
    const Outcomes dice = outcomesOf(gridDistribution(diceRules(), 2));
    int bonus6 = 0, jackpots = 0, games = 0;
    for (const auto& [key, w] : dice) {
        bonus6 += std::get<0>(key) == static_cast<int>(SlotState::BONUS6);
        jackpots += std::get<1>(key) != 0;
        games += std::get<0>(key) == static_cast<int>(SlotState::BONUS2);
    }
    EXPECT_GT(bonus6, 2);
    EXPECT_GT(jackpots, 2);
    EXPECT_GT(games, 2);
}

TEST(WinDistributionGames, EachGamesPrizesSumToOneWithTheMomentsOfTheSheet) {
    const GamePrizes g = gamePrizes();
    const BonusDraws d = bonusDraws();
    auto moments = [](const PrizeChances& m) {
        double sum = 0, mean = 0;
        for (const auto& [prize, w] : m) {
            sum += w;
            mean += w * prize;
        }
        return std::pair{sum, mean};
    };
    const std::pair<const PrizeChances*, double> games[] = {
        {&g.bonus1, d.bonus1.mean},
        {&g.bonus2And3, d.bonus2.mean + d.leadOn * d.bonus3.mean},
        {&g.bonus4, d.bonus4.mean},
        {&g.bonus5, d.bonus5.mean},
        {&g.die, 1 + d.dieExtra.mean},
    };
    for (const auto& [prizes, mean] : games) {
        const auto [sum, got] = moments(*prizes);
        EXPECT_NEAR(sum, 1.0, 1e-13);
        EXPECT_NEAR(got, mean, 1e-10 * mean);
    }
    EXPECT_NEAR(g.bonus1.at(0), 1.0 / 8, 1e-15);  // the first pick loses
    EXPECT_EQ(g.die.begin()->first, 1u);
    EXPECT_EQ(g.die.rbegin()->first, 6u);
    EXPECT_EQ(g.bonus4.size(), 301u);  // 100 to 400
}

// The engine's tables at 25 lines and bet 6 with the dice and the Sena: every source pays.
TEST(WinDistributionWholeWin, SumsToEverySpinAndTheSheetsReturnAndARunLandsInEveryRow) {
    const GridRules rules = engineGridRules(25, 6, true);
    // The two computations side by side: each takes seconds.
    auto sums = std::async(std::launch::async, [] { return exactGrid(engineGridRules(25, 6, true)); });
    const GridDistribution grid = gridDistribution(rules, 3);
    const GridFigures figures = sums.get();

    // The distribution has the exact sheet's moments, class by class.
    EXPECT_NEAR(grid.acceptance, figures.acceptance, 1e-12);
    std::array<std::array<std::array<GridClass, 2>, 3>, 7> classes{};
    for (const auto& [o, chances] : grid.prizes) {
        for (std::size_t prize = 0; prize < chances.size(); ++prize) {
            const double w = chances[prize], s = static_cast<double>(prize), m = o.multiplier;
            GridClass& c = classes[static_cast<int>(o.state)][o.jackpot][prize > 0 ? 1 : 0];
            c.add({w, w * s, w * s * s, w * m, w * m * m, w * m * s});
        }
    }
    int compared = 0;
    for (int state = 0; state < 7; ++state) {
        for (int jp = 0; jp < 3; ++jp) {
            for (int z = 0; z < 2; ++z) {
                const GridClass& want = figures.classes[state][jp][z];
                const GridClass& got = classes[state][jp][z];
                auto near = [](double a, double b) { return std::abs(a - b) <= 1e-10 * std::abs(b) + 1e-300; };
                const std::string where = std::to_string(state) + " " + std::to_string(jp) + " " + std::to_string(z);
                EXPECT_TRUE(near(got.share, want.share)) << where << ": " << got.share << " " << want.share;
                EXPECT_TRUE(near(got.prize, want.prize)) << where;
                EXPECT_TRUE(near(got.prize2, want.prize2)) << where;
                EXPECT_TRUE(near(got.mult, want.mult)) << where;
                EXPECT_TRUE(near(got.mult2, want.mult2)) << where;
                EXPECT_TRUE(near(got.multPrize, want.multPrize)) << where;
                compared += want.share > 0;
            }
        }
    }
    EXPECT_GT(compared, 15);

    // The whole win: every spin lands in a row, the rows return the sheet's figure, and the
    // spins that pay nothing are the ones the hit frequency leaves.
    const ParSheet sheet = parSheet({25, 6, true, true}, bonusDraws(), figures);
    const GamePrizes games = gamePrizes();
    const WinDistribution wins = winDistribution(sheet, grid, games);
    EXPECT_NEAR(wins.chanceSum, 1.0, 1e-12);
    EXPECT_NEAR(wins.rtp, sheet.rtp, 1e-12 * sheet.rtp);
    EXPECT_NEAR(wins.rows[0].chance, 1 - sheet.hitFrequency, 1e-12);
    EXPECT_EQ(wins.rows[0].share, 0.0);
    for (const WinRow& r : wins.rows) EXPECT_GT(r.chance, 0.0);
    // Bad luck's 1000 bets (40 spin prices) carry a large share of the row of 20 to 50.
    EXPECT_GT(wins.rows[6].share, sheet.badLuck.rates[2] * 40);
    // Jackpot 1 starts at 200000 credits (1333 spin prices): its return lies in the top row.
    EXPECT_GT(wins.rows.back().share, sheet.jackpot1.rtp);

    // A seeded run lands inside the interval of every row around what the run expects.
    Settings s;
#ifdef VM_SLOW_BUILD
    s.spins = 200000;
#else
    s.spins = 2000000;
#endif
    s.useSena = s.useDice = true;
    s.seed = 23;
    s.threads = 4;
    ParComparison c = compareWithRun(sheet, simulate(s), 3.0);  // eleven rows: about 3 % of a stray one
    addWinDistribution(c, grid, games);
    ASSERT_EQ(c.wins.size(), WIN_CLASSES);
    for (std::size_t k = 0; k < c.wins.size(); ++k) {
        const WinRowFigure& f = c.wins[k];
        EXPECT_EQ(f.exact, wins.rows[k].chance);
        EXPECT_FALSE(f.outside) << "row " << k << ": expected " << f.centre << " +- " << f.halfWidth << ", simulated "
                                << f.simulated;
    }
    // Engines that start at the jackpots' seeds win the second jackpot at lower meters than in
    // the long run: more of its wins fall under 1000 spin prices.
    EXPECT_GT(c.wins[9].centre, c.wins[9].exact);
    EXPECT_LT(c.wins.back().centre, c.wins.back().exact);
    EXPECT_EQ(c.wins[2].centre, c.wins[2].exact);

    const std::string text = parText(c);
    EXPECT_NE(text.find("Whole win of a spin"), std::string::npos);
    EXPECT_NE(text.find("Win rows outside their interval: 0 of 11"), std::string::npos) << text;
    EXPECT_NE(text.find("(expected over this run"), std::string::npos);
    // Over a thousand spins the jackpots' spread would take the normal band under 0.
    EXPECT_NE(text.find("10^3 spins: 0.00% to"), std::string::npos) << text;
    const nlohmann::json j = parJson(c);
    EXPECT_EQ(j["exact"]["winDistribution"].size(), WIN_CLASSES);
    EXPECT_EQ(j["winRows"].size(), WIN_CLASSES);
    std::vector<std::vector<ParSheet>> sheets(25, std::vector<ParSheet>(10, sheet));
    const std::string html = reportHtml(c, sheets, 1.0, 4);
    EXPECT_NE(html.find("<h2>Whole win of a spin</h2>"), std::string::npos);
    EXPECT_NE(html.find("white line: exact chance"), std::string::npos);
}

}  // namespace
