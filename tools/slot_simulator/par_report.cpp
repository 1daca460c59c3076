/*
 * Turns the exact sheet of one slot setting and a simulation run into a comparison, then writes it
 * as text, JSON or an HTML page with inline SVG pictures. compareWithRun() comes first and fills
 * the figures in a fixed order that the writers index by position; addWinDistribution() may then
 * add the win rows, and the win tables are left out while those rows are empty. Figures are held
 * as fractions of the spins or of the spin price and become percentages or "1 in N" only when
 * formatted. A simulated value is judged against what this run expects, which differs from the
 * long-run exact value where jackpots are involved.
 */
#include "tools/slot_simulator/par_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/slot_simulator/text_format.h"

namespace simulator {

namespace {

// Takes a fraction, not a percentage: 0.9532 becomes "95.3200%" with the default four digits.
std::string percent(double share, int digits = 4) { return format("%.*f%%", digits, share * 100); }

// The reciprocal of a chance per spin: 0.004 becomes "1 in 250.0".
std::string oneIn(double chance) {
    // Covers events that cannot happen at this setting and interval ends cut off at 0, and keeps
    // the division below from meeting a zero.
    if (chance <= 0) return "never";
    return format("1 in %.1f", 1 / chance);
}

// Common events as a share of spins, rare ones as one in so many spins.
std::string shown(const ParFigure& f, double value) {
    // Shares of the return stay percentages however small they are, because "1 in N" only makes
    // sense for an event.
    if (!f.frequency) return percent(value);
    // The choice rests on the exact value, not on the value passed in, so the exact and simulated
    // columns of one row use the same unit even when they lie on either side of 5 %.
    return f.exact >= 0.05 ? percent(value, 3) : oneIn(value);
}

// The spins each thread's engine plays, as simulate() shares them out.
std::vector<std::uint64_t> threadQuotas(const Settings& s) {
    // The jackpot expectations depend on how many spins each engine plays from its seeds, so this
    // split has to stay the same as the one in simulate().
    std::vector<std::uint64_t> quotas;
    // The remainder goes one spin each to the first threads: 10 spins on 4 threads give 3, 3, 2
    // and 2, which again add up to 10. With zero threads the loop does not run, so nothing is
    // divided by zero.
    for (unsigned t = 0; t < s.threads; ++t) quotas.push_back(s.spins / s.threads + (t < s.spins % s.threads ? 1 : 0));
    return quotas;
}

// Indexed by source number, so the order must follow the source constants. Raising SOURCE_COUNT
// without adding a title here leaves a null pointer at the end of the array.
const char* SOURCE_TITLES[SOURCE_COUNT] = {"lines and columns", "jackpots", "Sena", "bad luck", "bonus 1",
                                           "bonus 2", "bonus 3", "bonus 4", "bonus 5", "bonus 6"};

// Names win class c in spin prices. Class 0 is a spin that wins nothing, class 1 runs from above
// nothing to the first edge, and each later class c lies between edges c - 2 and c - 1.
std::string classLabel(std::size_t c) {
    if (c == 0) return "0";
    // Class 1 has no edge below it; reading c - 2 there would wrap round to a huge index.
    const std::uint64_t lo = c == 1 ? 0 : WIN_CLASS_EDGES[c - 2];
    const std::uint64_t hi = WIN_CLASS_EDGES[c - 1];
    // The largest 64-bit value marks a class with no upper end, so only its lower edge is printed,
    // with a plus sign.
    if (hi == UINT64_MAX) return format("%llu+", static_cast<unsigned long long>(lo));
    if (c == 1) return format("under %llu", static_cast<unsigned long long>(hi));
    return format("%llu-%llu", static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi));
}

// The chance that a figure falls outside an interval of z standard deviations.
double chanceOutside(double z) { return std::erfc(z / std::sqrt(2.0)); }

// Figures that chance can move: a figure exact by construction (nothing of it can pay at this
// setting) has no interval and is not counted.
std::size_t randomFigures(const ParComparison& c) {
    // This count is the base for the number of figures expected to fall outside by chance;
    // counting fixed figures too would make that number too high.
    return static_cast<std::size_t>(
        std::count_if(c.figures.begin(), c.figures.end(), [](const ParFigure& f) { return f.halfWidth > 0; }));
}

// The spin counts of the return's band.
constexpr int BAND_DECADES[] = {3, 4, 5, 6, 7, 8};

// The return's 95 % band after 10^decade spins, with the jackpots and without them. A return
// cannot fall below 0: the band then starts there (over few spins the jackpots' rare prizes
// make the normal band reach below it).
struct ReturnBand {
    // All four are fractions of the spin price, so 0.95 stands for a return of 95 %.
    double low, high, lowWithout, highWithout;
};
// The standard deviation of an average over n spins is the one-spin value divided by the root of
// n. With a deviation of 10 and decade 6 the half width is 1.96 x 10 / 1000 = 0.0196, about two
// percentage points either side; each further decade narrows it by a factor of about 3.16.
ReturnBand returnBand(const ParSheet& s, int decade) {
    const double n = std::pow(10.0, decade);
    const double half = 1.96 * s.sd / std::sqrt(n), halfNo = 1.96 * s.sdWithoutJackpots / std::sqrt(n);
    // The return without jackpots is the whole return less the jackpots' share, and it is paired
    // with the standard deviation that leaves them out too.
    const double rtpNo = s.rtp - s.sources[JACKPOT].rtp;
    return {std::max(0.0, s.rtp - half), s.rtp + half, std::max(0.0, rtpNo - halfNo), rtpNo + halfNo};
}

// A row of the prize table as its pattern: the icon each reel needs ("-" any), or a column.
std::string rowPattern(const PrizeRowFigure& r) {
    // Negative rows stand for reel columns: row -1 is icon 0, row -2 is icon 1 and so on, which
    // keeps them apart from the line rows that count up from 0.
    if (r.row < 0) return format("reel column of three %d", -1 - r.row);
    std::string p;
    for (int k = 0; k < 5; ++k) {
        // The table stores icons one higher than they are printed, so that 0 and below can mean
        // any icon: a stored 3 is shown as 2.
        const std::int32_t want = engine::SlotDefs::prizeLine[r.row][k];
        p += want <= 0 ? "-" : std::to_string(want - 1);
    }
    // One character per reel as long as icons are single digits; a line row that needs icon 4 on
    // the first three reels reads "444--".
    return p;
}

// The sign of the table's pay value selects the kind of prize: positive is a number of bets, zero
// a jackpot, negative a bonus game with its multiplier packed into one number.
std::string rowPays(const PrizeRowFigure& r) {
    const std::int32_t v = r.row < 0 ? engine::SlotDefs::prizeCol[-1 - r.row][3] : engine::SlotDefs::prizeLine[r.row][8];
    if (v > 0) return format("%d bets", v);
    // The pay column holds no amount for a jackpot row, so the jackpot's number is read from the
    // column before it.
    if (v == 0) return format("jackpot %d", engine::SlotDefs::prizeLine[r.row][7]);
    // The tens of the negated value select the game and the last digit is the multiplier: -23
    // gives entry 2 and "bonus 2, x3", and -5 gives entry 0 and "bonus 5, x5".
    const int game = (-v) / 10;
    // Maps the packed code to the bonus number shown to readers; the two are not in the same
    // order. Codes above 3 have no entry, hence the check before the lookup.
    static const int GAMES[4] = {5, 1, 2, 4};
    return game <= 3 ? format("bonus %d, x%d", GAMES[game], (-v) % 10) : "bonus";
}

// The icon weight tables the engine draws from.
std::array<std::vector<double>, 2> weightTables() {
    // Entry 0 holds the weights for bet 1 and entry 1 those for bet 2, which the writers label as
    // valid for bets 2 to 10.
    return {engineGridRules(25, 1, false).weights, engineGridRules(25, 2, false).weights};
}

// A row of the win table: common rows as a share of spins, rare ones as one in so many.
std::string rowChance(const WinRowFigure& f, double value) { return f.exact >= 0.05 ? percent(value, 3) : oneIn(value); }

// The star marks an interval that is not centred on the exact chance. Plain inequality is enough
// to detect it because addWinDistribution() sets the centre equal to the exact chance when the two
// differ only by rounding.
std::string rowInterval(const WinRowFigure& f) {
    if (f.halfWidth == 0) return "exact by construction";
    return format("%s%s to %s", f.centre != f.exact ? "*" : "", percent(std::max(0.0, f.centre - f.halfWidth), 5).c_str(),
                  percent(f.centre + f.halfWidth, 5).c_str());
}

// The counterpart of randomFigures() for the win rows: a class with zero width cannot leave its
// interval by chance.
std::size_t movingRows(const ParComparison& c) {
    return static_cast<std::size_t>(
        std::count_if(c.wins.begin(), c.wins.end(), [](const WinRowFigure& f) { return f.halfWidth > 0; }));
}

// The three texts are shared by parText() and reportHtml(). They are joined to the output and not
// used as format strings, so a percent sign in them would need no doubling.
constexpr const char* WIN_TABLE_TITLE =
    "Whole win of a spin (lines and columns, bonus games, bad luck, jackpots, Sena), in spin prices";
constexpr const char* WIN_TABLE_NOTE =
    "Exact: the grid (its prize, game, multiplier and jackpot) and every bonus game; at their long-run values: bad "
    "luck (the run of losses before the spin), the Sena (the card's numbers) and the jackpots' meters (their age "
    "since the last win)";
constexpr const char* WIN_TABLE_RUN_NOTE =
    "* around the chance expected over this run: its jackpots start at their seeds";

}  // namespace

int ParComparison::outsideCount() const {
    return static_cast<int>(std::count_if(figures.begin(), figures.end(), [](const ParFigure& f) { return f.outside; }));
}

int ParComparison::winsOutsideCount() const {
    return static_cast<int>(std::count_if(wins.begin(), wins.end(), [](const WinRowFigure& f) { return f.outside; }));
}

// Needs the sheet, run and z already in the comparison, so it is called after compareWithRun(). It
// replaces earlier win rows, so a second call does not add duplicates.
void addWinDistribution(ParComparison& c, const GridDistribution& grid, const GamePrizes& games) {
    const WinDistribution exact = winDistribution(c.sheet, grid, games);
    const Tally& t = c.run.tally;
    const bool simulated = t.spins > 0;
    // A second distribution, worked out from each thread's number of spins, is needed only when a
    // run was played and a jackpot can be won; otherwise the long-run one serves for both.
    const bool jackpots = c.sheet.jackpot1.chance > 0 || c.sheet.jackpot2.chance > 0;
    const WinDistribution expected =
        simulated && jackpots ? winDistribution(c.sheet, grid, games, threadQuotas(c.run.settings)) : exact;
    // With no spins played the divisor becomes 1, which gives simulated shares of 0 instead of a
    // division by zero.
    const double n = static_cast<double>(std::max<std::uint64_t>(t.spins, 1));
    c.wins.clear();
    for (std::size_t k = 0; k < WIN_CLASSES; ++k) {
        WinRowFigure f;
        f.exact = exact.rows[k].chance;
        f.share = exact.rows[k].share;
        // Rows away from the jackpots expect the same over a run; rounding aside.
        const double centre = expected.rows[k].chance;
        // Snapping to the exact value lets later code use "centre != exact" to mean that the run
        // really expects something else. The tolerance is relative, so it also works for very rare
        // classes.
        f.centre = std::abs(centre - f.exact) <= 1e-12 * f.exact ? f.exact : centre;
        // The share of spins landing in a class has standard deviation sqrt(p(1 - p) / n). For p =
        // 0.01, a million spins and z = 1.96 the half width is about 0.000195. The max() guards
        // the root against a p that rounding has pushed past 0 or 1.
        f.halfWidth = c.z * std::sqrt(std::max(0.0, f.centre * (1 - f.centre)) / n);
        f.simulated = static_cast<double>(t.winClasses[k]) / n;
        if (simulated) {
            // A class with zero width leaves no room for chance, so any difference beyond rounding
            // counts as outside, for example a win counted in a class whose chance is 0.
            f.outside = f.halfWidth > 0 ? std::abs(f.simulated - f.centre) > f.halfWidth
                                        : std::abs(f.simulated - f.centre) > 1e-12;
        }
        // The position in the vector is the class number; the writers pass it straight to
        // classLabel().
        c.wins.push_back(f);
    }
}

// The order in which figures are added is a contract: the return first, then one entry per source
// in source order, then the frequencies. gridText() reads the first entry, while sourcePicture()
// and reportHtml() find source s at 1 + s.
ParComparison compareWithRun(const ParSheet& sheet, const Result& run, double z) {
    ParComparison c;
    c.sheet = sheet;
    c.run = run;
    c.z = z;
    const Tally& t = run.tally;
    // At least 1, so that a comparison without a played run still divides cleanly and shows
    // simulated values of 0.
    const double n = static_cast<double>(std::max<std::uint64_t>(t.spins, 1));
    const double price = sheet.price;

    // Each engine's jackpots start at their seeds, so a run of finite length expects less
    // than the long run from them.
    double jackpotRun = 0;
    // Summed engine by engine because each one starts again from the seeds: the same number of
    // spins on more threads means shorter stretches for the meters to grow.
    for (const std::uint64_t quota : threadQuotas(run.settings)) {
        jackpotRun += jackpotRunPaid(sheet.jackpot1.chance, engine::SlotDefs::JACKPOT1_MIN, sheet.price, quota);
        jackpotRun += jackpotRunPaid(sheet.jackpot2.chance, engine::SlotDefs::JACKPOT2_MIN, sheet.price, quota);
    }
    // Turns the credits into a fraction of everything staked: 500 credits over 1000 spins at price
    // 25 give 500 / 25000 = 0.02.
    jackpotRun /= n * price;

    // All figures pass through here, so the interval and the outside test follow one rule. The sd
    // argument is that of a single spin, in the same unit as the value; the division by the root
    // of n happens inside.
    auto add = [&](std::string name, bool frequency, double exact, double centre, double sd, double simulated) {
        ParFigure f{std::move(name), frequency, exact, centre, z * sd / std::sqrt(n), simulated, false};
        // Uses the same rule as the win rows: with zero width, any difference beyond rounding is
        // outside.
        f.outside = f.halfWidth > 0 ? std::abs(simulated - centre) > f.halfWidth : std::abs(simulated - centre) > 1e-12;
        c.figures.push_back(std::move(f));
    };
    // The centre takes the jackpots' long-run share out of the return and puts in what they are
    // expected to pay over this run.
    add("return to player", false, sheet.rtp, sheet.rtp - sheet.sources[JACKPOT].rtp + jackpotRun, sheet.sd,
        static_cast<double>(t.win.sum) / (n * price));
    for (int s = 0; s < SOURCE_COUNT; ++s) {
        // Only the jackpots get a centre that depends on the run; for the other sources the
        // long-run return is used as it is.
        const double centre = s == JACKPOT ? jackpotRun : sheet.sources[s].rtp;
        add(SOURCE_TITLES[s], false, sheet.sources[s].rtp, centre, sheet.sources[s].sd,
            static_cast<double>(t.bySource[s].sum) / (n * price));
    }
    // Frequencies use the exact chance as their centre too, so they do not get the star that marks
    // a shifted interval.
    auto chance = [&](std::string name, double p, double sd, std::uint64_t count) {
        add(std::move(name), true, p, p, sd, static_cast<double>(count) / n);
    };
    // The deviation of an event that either happens in a spin or does not. The max() keeps a
    // chance that rounding has pushed slightly above 1 from giving the root a negative number.
    auto binomial = [](double p) { return std::sqrt(std::max(0.0, p * (1 - p))); };
    chance("hit frequency", sheet.hitFrequency, binomial(sheet.hitFrequency), t.hits);
    // Triggers are indexed by bonus number, so entry 0 is not used here.
    for (int g = 1; g <= 6; ++g) {
        chance(g == 3 ? "bonus 3 (from bonus 2)" : format("bonus %d", g), sheet.triggers[g], binomial(sheet.triggers[g]),
               t.triggers[g]);
    }
    // The engine's counter is compared with the two jackpots together, so their chances are added
    // before the deviation is taken.
    const double jackpots = sheet.jackpot1.chance + sheet.jackpot2.chance;
    chance("jackpot won", jackpots, binomial(jackpots), static_cast<std::uint64_t>(t.engine.countJackpot));
    // Full cards end cycles of varying length, so the binomial formula does not fit. For such a
    // renewal process the count over n spins has variance close to n x var / mean^3; a mean of 100
    // and a variance of 400 give a per-spin deviation of sqrt(400 / 1000000) = 0.02. A mean of 0
    // gives zero width, which is shown as exact by construction.
    const double senaSd =
        sheet.sena.cycleMean > 0 ? std::sqrt(sheet.sena.cycleVar / std::pow(sheet.sena.cycleMean, 3)) : 0.0;
    chance("Sena card full", sheet.sena.rate, senaSd, static_cast<std::uint64_t>(t.engine.countSena));
    return c;
}

// Works with or without a played run. Without one, the simulated columns, the intervals and the
// closing counts are left out, and the exact figures and tables remain.
std::string parText(const ParComparison& c) {
    const ParSheet& s = c.sheet;
    const Settings& r = c.run.settings;
    std::string out;
    auto line = [&out](const std::string& text) {
        out += text;
        out += '\n';
    };
    line(format("PAR sheet: %d lines, bet %d (spin price %u), Sena %s, dice %s", s.settings.lines, s.settings.bet,
                s.price, s.settings.useSena ? "on" : "off", s.settings.useDice ? "on" : "off"));
    const bool simulated = c.run.tally.spins > 0;  // --exact plays no spins
    if (simulated) {
        line(format("Simulated: %llu spins, seed %llu, %u thread(s)", static_cast<unsigned long long>(c.run.tally.spins),
                    static_cast<unsigned long long>(r.seed), r.threads));
        // The percentage in the heading is derived from z, so it stays right when another z is
        // used: 1.96 gives 95 %.
        line(format("%-24s %14s %14s   %s", "", "exact", "simulated",
                    format("%.0f%% interval around the exact value (* around the value expected over this run)",
                           100 * (1 - chanceOutside(c.z)))
                        .c_str()));
    } else {
        line(format("%-24s %14s", "", "exact"));
    }
    for (const ParFigure& f : c.figures) {
        if (!simulated) {
            // Sources are the figures that are neither frequencies nor the total, and they are
            // indented beneath it. The test compares the name, so the text must match the one
            // given in compareWithRun().
            const bool nested = !f.frequency && f.name != "return to player";
            line(format("%-24s %14s", ((nested ? "  " : "") + f.name).c_str(), shown(f, f.exact).c_str()));
            continue;
        }
        const bool nested = !f.frequency && f.name != "return to player";
        std::string interval;
        // A frequency cannot be negative, so its lower end is cut at 0. The extra digit keeps the
        // ends of rare events apart.
        if (f.frequency) {
            interval = format("%s to %s", percent(std::max(0.0, f.centre - f.halfWidth), 5).c_str(),
                              percent(f.centre + f.halfWidth, 5).c_str());
        } else {
            interval = format("%s to %s", percent(f.centre - f.halfWidth).c_str(), percent(f.centre + f.halfWidth).c_str());
        }
        std::string note;
        // Comes after the interval is built so that it replaces it: a range of zero width would
        // only repeat one number.
        if (f.halfWidth == 0) interval = "exact by construction";
        // The star and the note go together: they tell the reader that the interval surrounds the
        // value expected over this run and give that value beside the long-run one.
        if (f.centre != f.exact && !f.frequency) {
            interval = "*" + interval;
            note = format("  (expected over this run %s)", percent(f.centre).c_str());
        }
        line(format("%-24s %14s %14s   %s%s%s", ((nested ? "  " : "") + f.name).c_str(), shown(f, f.exact).c_str(),
                    shown(f, f.simulated).c_str(), interval.c_str(), f.outside ? "  OUTSIDE" : "", note.c_str()));
    }
    line(format("Hit frequency %s; grids kept %s of draws (the rest start two games at once and are drawn again)",
                percent(s.hitFrequency).c_str(), percent(s.acceptance, 6).c_str()));
    line(format("Jackpot 1: %s spins, %.0f credits on average; jackpot 2: %s spins, %.0f credits on average",
                oneIn(s.jackpot1.chance).c_str(), s.jackpot1.meanPrize, oneIn(s.jackpot2.chance).c_str(),
                s.jackpot2.meanPrize));
    // The bad luck figures are printed only at 25 lines, here and in the HTML page.
    if (s.settings.lines == 25) {
        line(format("Bad luck: %s of spins lose; the 5th, 6th and 7th loss in a row come %s, %s and %s spins",
                    percent(s.losing).c_str(), oneIn(s.badLuck.rates[0]).c_str(), oneIn(s.badLuck.rates[1]).c_str(),
                    oneIn(s.badLuck.rates[2]).c_str()));
    }
    if (s.sena.rate > 0) line(format("Sena: a full card every %.1f spins", s.sena.cycleMean));
    std::string picks = "Bonus 2 and 3 together by the position picked (0 to 4):";
    for (const double r : s.bonus2And3ByPick) picks += " " + percent(r);
    line(picks);
    line(format("Standard deviation of one spin's payment: %.4f spin prices; volatility index (1.96 x sd): %.4f", s.sd,
                s.volatilityIndex));
    line(format("Without the progressive jackpots: standard deviation %.4f, volatility index %.4f", s.sdWithoutJackpots,
                s.volatilityIndexWithoutJackpots));
    std::string bySource = "Volatility index of each source alone:";
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        // Sources that pay nothing at this setting are left out. 1.96 is fixed here and does not
        // follow the comparison's z.
        if (s.sources[src].rtp > 0) bySource += format(" %s %.4f;", SOURCE_TITLES[src], 1.96 * s.spinSd[src]);
    }
    // Each entry ends in a semicolon, so the last one is dropped.
    bySource.pop_back();
    line(bySource);
    line("Return to player after so many spins, 95% band (with the jackpots / without them; none below 0%):");
    for (const int e : BAND_DECADES) {
        // Computed from the sheet alone, so the band describes the long-run return and is printed
        // even when no spins were played.
        const ReturnBand b = returnBand(s, e);
        line(format("  10^%d spins: %s to %s  /  %s to %s", e, percent(b.low, 2).c_str(), percent(b.high, 2).c_str(),
                    percent(b.lowWithout, 2).c_str(), percent(b.highWithout, 2).c_str()));
    }
    const auto weights = weightTables();
    for (int t = 0; t < 2; ++t) {
        std::string w = t == 0 ? "Icon weights at bet 1 (icons 0 to 9):" : "Icon weights at bet 2 to 10:";
        for (const double v : weights[t]) w += format(" %.0f", v);
        line(w);
    }
    if (!c.wins.empty()) {
        line(std::string(WIN_TABLE_TITLE) + ":");
        if (simulated) {
            line(format("  %-10s %18s %14s %18s   %s", "win", "exact chance", "return share", "simulated",
                        format("%.0f%% interval", 100 * (1 - chanceOutside(c.z))).c_str()));
        } else {
            line(format("  %-10s %18s %14s", "win", "exact chance", "return share"));
        }
        double chances = 0, shares = 0;
        for (std::size_t k = 0; k < c.wins.size(); ++k) {
            const WinRowFigure& f = c.wins[k];
            // The "all" row adds up the exact columns only; the simulated column gets no total.
            chances += f.exact;
            shares += f.share;
            std::string row = format("  %-10s %18s %14s", classLabel(k).c_str(), rowChance(f, f.exact).c_str(),
                                     percent(f.share).c_str());
            if (simulated) {
                row += format(" %18s   %s%s", rowChance(f, f.simulated).c_str(), rowInterval(f).c_str(),
                              f.outside ? "  OUTSIDE" : "");
                // Gives the centre in the row's own unit; without it the starred interval could
                // seem to contradict the exact chance.
                if (f.centre != f.exact) row += format("  (expected over this run %s)", rowChance(f, f.centre).c_str());
            }
            line(row);
        }
        line(format("  %-10s %18s %14s", "all", percent(chances).c_str(), percent(shares).c_str()));
        line(std::string("  ") + WIN_TABLE_NOTE + (simulated ? std::string("; ") + WIN_TABLE_RUN_NOTE : ""));
    }
    if (simulated) {
        // The expected number is the chance of one miss times the figures that can move: 20
        // figures at 5 % give 1.0. An expected count adds up this way even though the figures come
        // from the same spins and are not independent.
        line(format("Figures outside their interval: %d of %zu (about %.1f expected by chance among the %zu that chance "
                    "can move)",
                    c.outsideCount(), c.figures.size(), chanceOutside(c.z) * randomFigures(c), randomFigures(c)));
        if (!c.wins.empty()) {
            line(format("Win rows outside their interval: %d of %zu (about %.1f expected by chance among the %zu that "
                        "chance can move)",
                        c.winsOutsideCount(), c.wins.size(), chanceOutside(c.z) * movingRows(c), movingRows(c)));
        }
    }
    return out;
}

// Numbers are written as raw fractions, without the rounding or the "1 in N" form of the text. The
// exact part is written in all cases; the simulated parts follow only when spins were played.
nlohmann::json parJson(const ParComparison& c) {
    const ParSheet& s = c.sheet;
    nlohmann::json j;
    j["settings"] = {{"lines", s.settings.lines}, {"bet", s.settings.bet}, {"price", s.price},
                     {"sena", s.settings.useSena}, {"dice", s.settings.useDice}, {"spins", c.run.tally.spins},
                     {"seed", c.run.settings.seed}, {"threads", c.run.settings.threads}, {"z", c.z}};
    nlohmann::json sources;
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        // Keys come from sourceName(), not from the display titles, so rewording a title does not
        // change the keys that readers of the JSON look up.
        sources[sourceName(src)] = {{"returnToPlayer", s.sources[src].rtp}, {"standardDeviation", s.sources[src].sd}};
    }
    nlohmann::json triggers;
    for (int g = 1; g <= 6; ++g) triggers[format("bonus%d", g)] = s.triggers[g];
    // This assignment replaces the whole "exact" object, so the keys added one at a time further
    // down must stay below it.
    j["exact"] = {
        {"returnToPlayer", s.rtp},
        {"bySource", sources},
        {"hitFrequency", s.hitFrequency},
        {"triggersPerSpin", triggers},
        {"gridsKept", s.acceptance},
        {"losingSpins", s.losing},
        {"jackpot1", {{"perSpin", s.jackpot1.chance}, {"meanPrize", s.jackpot1.meanPrize}, {"returnToPlayer", s.jackpot1.rtp}}},
        {"jackpot2", {{"perSpin", s.jackpot2.chance}, {"meanPrize", s.jackpot2.meanPrize}, {"returnToPlayer", s.jackpot2.rtp}}},
        {"badLuckPerSpin", s.badLuck.rates},
        {"senaCardsPerSpin", s.sena.rate},
        {"bonus2And3ByPick", s.bonus2And3ByPick},
        {"standardDeviation", s.sd},
        {"volatilityIndex", s.volatilityIndex},
        {"standardDeviationWithoutJackpots", s.sdWithoutJackpots},
        {"volatilityIndexWithoutJackpots", s.volatilityIndexWithoutJackpots},
    };
    nlohmann::json sourceVolatility;
    // Unlike the text and HTML tables, this keeps sources that pay nothing, so the set of keys is
    // the same at each setting.
    for (int src = 0; src < SOURCE_COUNT; ++src) sourceVolatility[sourceName(src)] = 1.96 * s.spinSd[src];
    j["exact"]["volatilityIndexBySource"] = sourceVolatility;
    nlohmann::json band = nlohmann::json::array();
    for (const int e : BAND_DECADES) {
        const ReturnBand b = returnBand(s, e);
        // A pair of plain numbers in braces becomes a JSON array, while pairs that start with a
        // string become the members of an object.
        band.push_back({{"spins", std::pow(10.0, e)},
                        {"interval", {b.low, b.high}},
                        {"intervalWithoutJackpots", {b.lowWithout, b.highWithout}}});
    }
    j["exact"]["returnBand95"] = band;
    nlohmann::json rows = nlohmann::json::array();
    // All rows are written, including those that cannot match at this setting, which the HTML
    // table skips.
    for (const PrizeRowFigure& r : prizeRows(s.settings.lines, s.settings.bet)) {
        rows.push_back({{"pattern", rowPattern(r)}, {"pays", rowPays(r)}, {"perLine", r.perLine},
                        {"perSpin", r.perSpin}, {"returnToPlayer", r.share}});
    }
    j["exact"]["prizeRows"] = rows;
    const auto weights = weightTables();
    j["exact"]["iconWeights"] = {{"bet1", weights[0]}, {"bet2to10", weights[1]}};
    if (!c.wins.empty()) {
        nlohmann::json wins = nlohmann::json::array();
        for (std::size_t k = 0; k < c.wins.size(); ++k) {
            // The position in the wins gives the class label, the same label used for the
            // simulated counts, so the two lists can be matched by their "prices" value.
            wins.push_back({{"prices", classLabel(k)}, {"chance", c.wins[k].exact}, {"returnToPlayer", c.wins[k].share}});
        }
        j["exact"]["winDistribution"] = wins;
    }
    nlohmann::json figures = nlohmann::json::array();
    for (const ParFigure& f : c.figures) {
        // The interval ends are not cut at 0 here, so the lower one can be negative for a rare
        // event in a short run.
        figures.push_back({{"name", f.name},
                           {"kind", f.frequency ? "perSpin" : "returnToPlayer"},
                           {"exact", f.exact},
                           {"expectedOverRun", f.centre},
                           {"interval", {f.centre - f.halfWidth, f.centre + f.halfWidth}},
                           {"simulated", f.simulated},
                           {"outside", f.outside}});
    }
    if (c.run.tally.spins == 0) {  // exact figures only
        // Spins, seed, threads and z describe a run, so the settings are written again without
        // them. Returning here also leaves out the figures and the simulated counts, which would
        // otherwise read as zeros.
        j.erase("settings");
        j["settings"] = {{"lines", s.settings.lines}, {"bet", s.settings.bet}, {"price", s.price},
                         {"sena", s.settings.useSena}, {"dice", s.settings.useDice}};
        return j;
    }
    j["figures"] = figures;
    j["outside"] = c.outsideCount();
    if (!c.wins.empty()) {
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t k = 0; k < c.wins.size(); ++k) {
            const WinRowFigure& f = c.wins[k];
            rows.push_back({{"prices", classLabel(k)},
                            {"exact", f.exact},
                            {"expectedOverRun", f.centre},
                            {"interval", {f.centre - f.halfWidth, f.centre + f.halfWidth}},
                            {"simulated", f.simulated},
                            {"outside", f.outside}});
        }
        j["winRows"] = rows;
        j["winRowsOutside"] = c.winsOutsideCount();
    }
    const Tally& t = c.run.tally;
    nlohmann::json classes = nlohmann::json::array();
    // These are raw numbers of spins, unlike the "winDistribution" under "exact", which holds
    // chances.
    for (std::size_t k = 0; k < WIN_CLASSES; ++k) classes.push_back({{"prices", classLabel(k)}, {"count", t.winClasses[k]}});
    j["simulated"] = {{"spins", t.spins}, {"creditIn", t.engine.creditIn}, {"creditOut", t.engine.creditOut},
                      {"winDistribution", classes}};
    return j;
}

// One line per setting, for comparing many runs at once. The heading's 95 % is fixed text and
// matches comparisons made with z = 1.96.
std::string gridText(const std::vector<ParComparison>& grid) {
    // The interval is around the return this run expects (its jackpots start at their seeds),
    // not around the long-run exact figure.
    std::string out = format("%5s %4s %6s %12s %12s   %-28s %s\n", "lines", "bet", "price", "exact", "simulated",
                             "95% interval, run's expected", "outside");
    for (const ParComparison& c : grid) {
        // The first figure is the return to player by the order kept in compareWithRun(), so a
        // comparison that has not been through it must not be passed in.
        const ParFigure& f = c.figures.front();
        out += format("%5d %4d %6u %12s %12s   %-28s %d of %zu\n", c.sheet.settings.lines, c.sheet.settings.bet,
                      c.sheet.price, percent(f.exact).c_str(), percent(f.simulated).c_str(),
                      (percent(f.centre - f.halfWidth) + " to " + percent(f.centre + f.halfWidth)).c_str(),
                      c.outsideCount(), c.figures.size());
    }
    return out;
}

nlohmann::json gridJson(const std::vector<ParComparison>& grid) {
    nlohmann::json j = nlohmann::json::array();
    for (const ParComparison& c : grid) j.push_back(parJson(c));
    return j;
}

namespace {

// Inline SVG pictures. Sizes in CSS pixels; every text is ours, so nothing needs escaping.
struct Svg {
    // Collects the elements; the outer svg tag is added only by done(), so the size may be set
    // before anything is drawn.
    std::string body;
    int width, height;
    // SVG paints elements in the order they are added, so the pictures with grid lines add those
    // first and the marks after them.
    void add(const std::string& s) { body += s; }
    std::string done() const {
        return format("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>", width,
                      height, width, height) +
               body + "</svg>";
    }
};

// y is the baseline of the letters, not their top, which is why callers add a few pixels to line a
// label up with a grid line or a bar.
std::string text(double x, double y, const std::string& s, const char* anchor = "start", int size = 12,
                 const char* fill = "#d8d2f0") {
    return format("<text x='%.1f' y='%.1f' text-anchor='%s' font-size='%d' fill='%s'>%s</text>", x, y, anchor, size, fill,
                  s.c_str());
}

// Bars are the simulated share of each win class. The exact chance is drawn over them as a white
// line, and an empty list of wins leaves the lines and their legend out.
std::string winPicture(const Tally& t, std::uint32_t price, const std::vector<WinRowFigure>& wins) {
    Svg svg{"", 620, 316};
    const double left = 60, top = 20, plotW = 540, plotH = 220;
    const double lo = -8, hi = 0;  // shares from 10^-8 to 1
    // Maps a share to a height on a log scale, with larger shares higher up: 0.01 has exponent -2
    // and lands at 20 + 220 x 2 / 8 = 75. Zero and anything below 1e-8 go to the bottom edge, so
    // the logarithm is not taken of 0.
    auto y = [&](double share) {
        const double e = share > 0 ? std::clamp(std::log10(share), lo, hi) : lo;
        return top + plotH * (hi - e) / (hi - lo);
    };
    // Steps of two decades give five lines, from 1e-8 up to 1.
    for (int e = static_cast<int>(lo); e <= 0; e += 2) {
        const double yy = y(std::pow(10.0, e));
        svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#3a3456'/>", left, yy, left + plotW, yy));
        svg.add(text(left - 6, yy + 4, e == 0 ? "1" : format("1e%d", e), "end", 11));
    }
    // The plot is shared evenly between the classes; each bar leaves 4 pixels free on either side
    // of its slot.
    const double slot = plotW / WIN_CLASSES;
    const double n = static_cast<double>(std::max<std::uint64_t>(t.spins, 1));
    for (std::size_t c = 0; c < WIN_CLASSES; ++c) {
        const double share = t.winClasses[c] / n;
        const double x = left + c * slot + 4;
        // A class that was not hit has no place on a log scale, so it gets no bar, only its label.
        if (share > 0) {
            svg.add(format("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' fill='%s'><title>%s: %.6g</title></rect>", x,
                           y(share), slot - 8, top + plotH - y(share), c == 0 ? "#6c6590" : "#f0a030",
                           classLabel(c).c_str(), share));
        }
        // The line reaches 2 pixels past the bar on both sides, so it can still be seen when the
        // bar ends at the same height. The size check comes first because the wins can be empty.
        if (c < wins.size() && wins[c].exact > 0) {
            svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#ffffff' stroke-width='2.5'>"
                           "<title>%s: exact %.6g</title></line>",
                           x - 2, y(wins[c].exact), x + slot - 6, y(wins[c].exact), classLabel(c).c_str(), wins[c].exact));
        }
        svg.add(text(x + (slot - 8) / 2, top + plotH + 16, classLabel(c), "middle", 10));
    }
    svg.add(text(left + plotW / 2, top + plotH + 34,
                 format("win of one spin, in spin prices (%u credits); chance of a spin, log scale", price), "middle", 11));
    svg.add(text(left + plotW / 2, top + plotH + 50,
                 format("bar: share of %llu simulated spins%s", static_cast<unsigned long long>(t.spins),
                        wins.empty() ? "" : "; white line: exact chance"),
                 "middle", 11));
    return svg.done();
}

// One row per source: a bar for the exact return, a dot for the simulated one and a thin line for
// the interval. Needs the figures in the order that compareWithRun() gives them.
std::string sourcePicture(const ParComparison& c) {
    const ParSheet& s = c.sheet;
    Svg svg{"", 620, 60 + 26 * SOURCE_COUNT};
    const double left = 130, plotW = 420, top = 10;
    // A log scale from 0.01 % of the spin price, so a small source is as readable as a large one.
    double most = 0;
    // Includes the upper interval ends, so the scale is wide enough for everything drawn and not
    // just for the bars.
    for (const ParFigure& f : c.figures) {
        if (!f.frequency && f.name != "return to player") most = std::max({most, f.exact, f.simulated, f.centre + f.halfWidth});
    }
    // The right edge is the next power of ten at or above the largest value: 0.62 gives exponent
    // 0, which is 100 %. The floor of 1e-4 keeps the logarithm finite, and -3 leaves at least one
    // full decade to draw.
    const double lo = -4, hi = std::max(-3.0, std::ceil(std::log10(std::max(most, 1e-4))));
    // With the right edge at 100 %, a share of 0.01 lies halfway: 130 + 420 x 2 / 4 = 340. The
    // lower end of an interval can be zero or negative, so it is raised to 1e-12 before the
    // logarithm and then clamped to the left edge.
    auto x = [&](double v) { return left + plotW * (std::clamp(std::log10(std::max(v, 1e-12)), lo, hi) - lo) / (hi - lo); };
    const double bottom = top + 26 * SOURCE_COUNT;
    for (int e = static_cast<int>(lo); e <= static_cast<int>(hi); ++e) {
        const double xx = x(std::pow(10.0, e));
        svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#3a3456'/>", xx, top, xx, bottom));
        svg.add(text(xx, bottom + 14, e >= 2 ? format("%.0f%%", std::pow(10.0, e)) : format("%g%%", std::pow(10.0, e + 2)),
                     "middle", 10));
    }
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        // The first figure is the total return, so source src is one place further on.
        const ParFigure& f = c.figures[1 + src];
        const double yy = top + 26 * src;
        svg.add(text(left - 8, yy + 14, SOURCE_TITLES[src], "end"));
        // A bar of no length would look like missing data, so the row says why it is empty.
        if (s.sources[src].rtp <= 0) {
            svg.add(text(left + 4, yy + 14, "pays nothing at this setting", "start", 11, "#8f88b0"));
            continue;
        }
        svg.add(format("<rect x='%.1f' y='%.1f' width='%.1f' height='16' fill='#7b5cd6'><title>exact %s</title></rect>",
                       left, yy + 2, x(s.sources[src].rtp) - left, percent(s.sources[src].rtp).c_str()));
        // The simulated figure and its interval.
        svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#e8e4ff' stroke-width='1.5'/>",
                       x(f.centre - f.halfWidth), yy + 10, x(f.centre + f.halfWidth), yy + 10));
        // A source that paid nothing in the run gets no dot; at the left edge it would look like a
        // small return.
        if (f.simulated > 0) {
            svg.add(format("<circle cx='%.1f' cy='%.1f' r='4' fill='%s'><title>simulated %s</title></circle>",
                           x(f.simulated), yy + 10, f.outside ? "#ff4d4d" : "#f0a030", percent(f.simulated).c_str()));
        }
        // The label starts to the right of whichever mark reaches furthest, so that it does not
        // cover the dot or the interval.
        svg.add(text(x(std::max({s.sources[src].rtp, f.simulated, f.centre + f.halfWidth})) + 8, yy + 14,
                     percent(s.sources[src].rtp, 2), "start", 11));
    }
    svg.add(text(left, bottom + 34,
                 "share of the spin price, log scale; bar: exact; dot: simulated; line: its 95 % interval", "start", 11));
    return svg.done();
}

// The return to player's 95 % band against the spins played, with and without the jackpots.
std::string bandPicture(const ParSheet& s) {
    Svg svg{"", 620, 300};
    const double left = 70, top = 16, plotW = 520, plotH = 220;
    // Worked out the same way as in returnBand(), so the picture and the table beside it show the
    // same band.
    const double rtpNo = s.rtp - s.sources[JACKPOT].rtp;
    // The half width at 1000 spins, the left edge of the picture, where the band is widest. It
    // sets the vertical range.
    const double spread = 1.96 * s.sd / std::sqrt(1e3);
    const double lo = std::max(0.0, std::min(s.rtp, rtpNo) - spread), hi = std::max(s.rtp, rtpNo) + spread;
    // Decades 3 to 8 span five equal steps: 10^5 lies at 70 + 520 x 2 / 5 = 278. The range is
    // written out here and in the loops below, so changing BAND_DECADES does not move the picture.
    auto x = [&](double decade) { return left + plotW * (decade - 3) / 5; };
    // Clamping keeps the band inside the plot and flattens it at 0 where the normal band would go
    // below.
    auto y = [&](double share) { return top + plotH * (hi - std::clamp(share, lo, hi)) / (hi - lo); };
    for (int e = 3; e <= 8; ++e) {
        svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#3a3456'/>", x(e), top, x(e), top + plotH));
        svg.add(text(x(e), top + plotH + 16, format("10^%d", e), "middle", 11));
    }
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + (hi - lo) * k / 4;
        svg.add(text(left - 6, y(v) + 4, percent(v, 0), "end", 11));
    }
    // Draws one filled band and the dashed line of its long-run return. 51 points, a tenth of a
    // decade apart, make the curve look smooth.
    auto band = [&](double centre, double sd, const char* fill, const char* stroke) {
        std::string upper, lower;
        for (int i = 0; i <= 50; ++i) {
            const double d = 3 + 5.0 * i / 50, half = 1.96 * sd / std::sqrt(std::pow(10.0, d));
            upper += format("%.1f,%.1f ", x(d), y(centre + half));
            // The lower edge is put together back to front, so after the upper edge runs left to
            // right the outline returns right to left. In the same direction the polygon would
            // cross itself.
            lower = format("%.1f,%.1f ", x(d), y(centre - half)) + lower;
        }
        svg.add(format("<polygon points='%s%s' fill='%s' stroke='%s'/>", upper.c_str(), lower.c_str(), fill, stroke));
        svg.add(format("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='%s' stroke-dasharray='4 3'/>", x(3),
                       y(centre), x(8), y(centre), stroke));
    };
    band(s.rtp, s.sd, "rgba(123,92,214,0.35)", "#a58cf0");
    band(rtpNo, s.sdWithoutJackpots, "rgba(240,160,48,0.35)", "#f0a030");
    svg.add(text(left, top + plotH + 36,
                 "spins played (log scale); violet: return with the jackpots, orange: without them; 95 % band", "start",
                 11));
    return svg.done();
}

// Expects a full grid, with 25 rows for the lines and 10 sheets for the bets in each; the cells
// are read without a bounds check.
std::string gridPicture(const std::vector<std::vector<ParSheet>>& grid, const ParSettings& chosen) {
    const int cellW = 56, cellH = 19, left = 54, top = 34;
    // Follows from the cell size and margins: 54 + 10 x 56 + 20 = 634 pixels wide and 34 + 25 x 19
    // + 40 = 549 high.
    Svg svg{"", left + 10 * cellW + 20, top + 25 * cellH + 40};
    // The starting values lie beyond any likely return, so the first sheet replaces both. The
    // extremes then set how strong the colours are on each side of 100 %.
    double lo = 1e9, hi = 0;
    for (const auto& row : grid) {
        for (const auto& s : row) {
            lo = std::min(lo, s.rtp);
            hi = std::max(hi, s.rtp);
        }
    }
    for (int bet = 1; bet <= 10; ++bet) svg.add(text(left + (bet - 0.5) * cellW, top - 8, format("bet %d", bet), "middle", 11));
    for (int lines = 1; lines <= 25; ++lines) {
        const double yy = top + (lines - 1) * cellH;
        svg.add(text(left - 6, yy + 14, format("%d", lines), "end", 11));
        for (int bet = 1; bet <= 10; ++bet) {
            // Lines and bets count from 1, the vectors from 0.
            const ParSheet& s = grid[lines - 1][bet - 1];
            // Under 100 % the machine keeps money: blue; over it, it gives money away: orange.
            const double t = s.rtp < 1 ? std::clamp((1 - s.rtp) / std::max(1e-9, 1 - lo), 0.0, 1.0)
                                       : std::clamp((s.rtp - 1) / std::max(1e-9, hi - 1), 0.0, 1.0);
            // t runs from 0 near 100 % to 1 at the most extreme return on the same side. With a
            // lowest return of 0.90, a cell at 0.95 has t = 0.5 and the colour (50, 90, 175). The
            // small floors in t avoid a division by zero when an extreme is exactly 100 %.
            const int r = s.rtp < 1 ? static_cast<int>(70 - 40 * t) : static_cast<int>(90 + 150 * t);
            const int g = s.rtp < 1 ? static_cast<int>(80 + 20 * t) : static_cast<int>(70 + 60 * t);
            const int b = s.rtp < 1 ? static_cast<int>(120 + 110 * t) : static_cast<int>(90 - 50 * t);
            const bool mark = lines == chosen.lines && bet == chosen.bet;
            svg.add(format("<rect x='%.1f' y='%.1f' width='%d' height='%d' fill='rgb(%d,%d,%d)' stroke='%s' "
                           "stroke-width='%s'><title>%d lines, bet %d: %s</title></rect>",
                           left + (bet - 1) * static_cast<double>(cellW), yy, cellW - 1, cellH - 1, r, g, b,
                           mark ? "#ffffff" : "none", mark ? "2" : "0", lines, bet, percent(s.rtp).c_str()));
            // Printed without a percent sign to fit the cell; the tooltip gives four decimals.
            svg.add(text(left + (bet - 0.5) * cellW, yy + 13, format("%.1f", s.rtp * 100), "middle", 11, "#ffffff"));
        }
    }
    svg.add(text(left - 6, top - 8, "lines", "end", 11));
    svg.add(text(left, top + 25 * cellH + 22,
                 "exact return to player in %, blue under 100 %, orange over it; the white frame is the chosen setting",
                 "start", 11));
    return svg.done();
}

}  // namespace

// Builds the whole page as one string with its styles and pictures inside, so it needs no other
// files. The grid must be the full 25 by 10 that gridPicture() reads, and the comparison must have
// its figures; the win rows are optional. The simulated columns are written whatever the number of
// spins.
std::string reportHtml(const ParComparison& c, const std::vector<std::vector<ParSheet>>& grid, double gridSeconds,
                       unsigned gridThreads) {
    const ParSheet& s = c.sheet;
    std::string h;
    h += "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>Vorla Mokel PAR sheet</title>\n<style>\n"
         "body{margin:0;padding:24px 32px;background:#15122a;color:#e8e4ff;font-family:'DejaVu Sans',Arial,sans-serif;}\n"
         "h1{font-size:26px;margin:0 0 4px;color:#f0a030;} h2{font-size:17px;margin:26px 0 8px;color:#c9b8ff;}\n"
         "p{margin:4px 0;color:#bdb6de;font-size:13px;} .wrap{display:flex;gap:36px;flex-wrap:wrap;align-items:flex-start;}\n"
         "table{border-collapse:collapse;font-size:13px;} th,td{padding:3px 10px;border-bottom:1px solid #2d2850;}\n"
         "th{text-align:left;color:#c9b8ff;font-weight:normal;} td.n{text-align:right;font-variant-numeric:tabular-nums;}\n"
         "tr.total td{font-weight:bold;color:#fff;} tr.out td{color:#ff6b6b;} .panel{background:#1d1938;padding:14px 18px;border-radius:10px;}\n"
         ".vi{font-size:30px;color:#f0a030;}\n</style></head><body>\n";
    h += "<h1>PAR sheet</h1>\n";
    h += format("<p>%d lines, bet %d, spin price %u credits &middot; Sena %s &middot; dice %s &middot; simulated %llu "
                "spins (seed %llu, %u thread(s)) beside the exact figures</p>\n",
                s.settings.lines, s.settings.bet, s.price, s.settings.useSena ? "on" : "off",
                s.settings.useDice ? "on" : "off", static_cast<unsigned long long>(c.run.tally.spins),
                static_cast<unsigned long long>(c.run.settings.seed), c.run.settings.threads);

    h += "<div class='wrap'><div class='panel'><h2 style='margin-top:0'>Exact and simulated</h2>\n<table>"
         "<tr><th></th><th>exact</th><th>simulated</th><th>95 % interval</th></tr>\n";
    for (const ParFigure& f : c.figures) {
        const bool total = f.name == "return to player";
        std::string interval;
        // Rare events are shown as "1 in N", which turns the order round: the upper end of the
        // chance gives the smaller N and goes first. A centre of 0.001 with half width 0.0002
        // reads "1 in 833.3 to 1 in 1250.0", and a lower end cut at 0 reads "never".
        if (f.frequency && f.exact < 0.05) {
            interval = oneIn(f.centre + f.halfWidth) + " to " + oneIn(std::max(0.0, f.centre - f.halfWidth));
        } else {
            interval = percent(f.centre - f.halfWidth, 3) + " to " + percent(f.centre + f.halfWidth, 3);
        }
        if (f.halfWidth == 0) interval = "exact by construction";
        if (f.centre != f.exact && !f.frequency) interval = "* " + interval;
        // Being outside takes precedence over being the total, so the return is shown in red when
        // it misses its interval.
        h += format("<tr class='%s'><td>%s%s</td><td class='n'>%s</td><td class='n'>%s</td><td class='n'>%s</td></tr>\n",
                    f.outside ? "out" : (total ? "total" : ""), f.frequency || total ? "" : "&nbsp;&nbsp;", f.name.c_str(),
                    shown(f, f.exact).c_str(), shown(f, f.simulated).c_str(), interval.c_str());
    }
    h += "</table>\n";
    // Text that goes through format() needs its percent signs doubled, while strings added
    // directly to the page use a single one. Keep this in mind when moving text between the two.
    h += format("<p>%d of %zu simulated figures lie outside their 95 %% interval (about %.1f expected by chance among "
                "the %zu that chance can move).</p>\n",
                c.outsideCount(), c.figures.size(), chanceOutside(c.z) * randomFigures(c), randomFigures(c));
    // Reads the jackpot source's entry by position, after the total, and shows its centre, which
    // compareWithRun() set to the amount expected over this run.
    h += format("<p>* The interval is around the value this run expects, not the exact long-run figure: the jackpots "
                "start at their seeds, so a run of this length expects %s from them.</p>\n",
                percent(c.figures[1 + JACKPOT].centre, 3).c_str());
    h += "</div>\n<div class='panel'><h2 style='margin-top:0'>Volatility</h2>\n";
    h += format("<div class='vi'>%.2f</div><p>volatility index: 1.96 &times; the standard deviation of one spin's "
                "payment, in spin prices (%.3f)</p>\n",
                s.volatilityIndex, s.sd);
    h += format("<p>without the progressive jackpots: <b>%.2f</b> (standard deviation %.3f)</p>\n",
                s.volatilityIndexWithoutJackpots, s.sdWithoutJackpots);
    h += "<table><tr><th>source alone</th><th>volatility index</th></tr>\n";
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        // Uses the same condition as the text report, so both list the same sources.
        if (s.sources[src].rtp <= 0) continue;
        h += format("<tr><td>%s</td><td class='n'>%.3f</td></tr>\n", SOURCE_TITLES[src], 1.96 * s.spinSd[src]);
    }
    h += "</table>\n";
    h += format("<p>hit frequency %s &middot; grids kept %s of draws</p>\n", percent(s.hitFrequency, 2).c_str(),
                percent(s.acceptance, 4).c_str());
    h += format("<p>jackpot 1 %s spins, %.0f credits on average</p><p>jackpot 2 %s spins, %.0f credits on average</p>\n",
                oneIn(s.jackpot1.chance).c_str(), s.jackpot1.meanPrize, oneIn(s.jackpot2.chance).c_str(),
                s.jackpot2.meanPrize);
    if (s.settings.lines == 25) {
        h += format("<p>losing spins %s; bad luck pays %s, %s and %s spins</p>\n", percent(s.losing, 2).c_str(),
                    oneIn(s.badLuck.rates[0]).c_str(), oneIn(s.badLuck.rates[1]).c_str(),
                    oneIn(s.badLuck.rates[2]).c_str());
    }
    std::string picks;
    // The separator goes before every entry but the first, so none is left at the end.
    for (const double r : s.bonus2And3ByPick) picks += (picks.empty() ? "" : " &middot; ") + percent(r, 2);
    h += "<p>bonus 2 and 3 by the position picked, 0 to 4: " + picks + "</p>\n";
    h += "</div></div>\n";

    h += "<div class='wrap'><div><h2>Wins in spin prices</h2>\n" + winPicture(c.run.tally, s.price, c.wins) + "</div>\n";
    h += "<div><h2>Return by source</h2>\n" + sourcePicture(c) + "</div></div>\n";
    if (!c.wins.empty()) {
        h += std::string("<h2>Whole win of a spin</h2>\n<p>") + WIN_TABLE_TITLE + ". " + WIN_TABLE_NOTE + ". " +
             WIN_TABLE_RUN_NOTE + ".</p>\n<table><tr><th>win in spin prices</th><th>exact chance</th><th>share of the "
             "return</th><th>simulated</th><th>95 % interval</th></tr>\n";
        double chances = 0, shares = 0;
        for (std::size_t k = 0; k < c.wins.size(); ++k) {
            const WinRowFigure& f = c.wins[k];
            chances += f.exact;
            shares += f.share;
            // Uses the same helpers as the text table, so both show the same units and stars; only
            // the return share has fewer digits.
            h += format("<tr class='%s'><td>%s</td><td class='n'>%s</td><td class='n'>%s</td><td class='n'>%s</td>"
                        "<td class='n'>%s</td></tr>\n",
                        f.outside ? "out" : "", classLabel(k).c_str(), rowChance(f, f.exact).c_str(),
                        percent(f.share, 3).c_str(), rowChance(f, f.simulated).c_str(), rowInterval(f).c_str());
        }
        h += format("<tr class='total'><td>all</td><td class='n'>%s</td><td class='n'>%s</td><td></td><td></td></tr>"
                    "</table>\n",
                    percent(chances).c_str(), percent(shares, 3).c_str());
        h += format("<p>%d of %zu rows lie outside their 95 %% interval (about %.1f expected by chance among the %zu "
                    "that chance can move).</p>\n",
                    c.winsOutsideCount(), c.wins.size(), chanceOutside(c.z) * movingRows(c), movingRows(c));
    }
    h += "<div class='wrap'><div><h2>Return to player against spins played</h2>\n" + bandPicture(s) + "\n";
    h += "<table><tr><th>spins</th><th>95 % band with the jackpots</th><th>without them</th></tr>\n";
    for (const int e : BAND_DECADES) {
        const ReturnBand b = returnBand(s, e);
        h += format("<tr><td>10<sup>%d</sup></td><td class='n'>%s to %s</td><td class='n'>%s to %s</td></tr>\n", e,
                    percent(b.low, 2).c_str(), percent(b.high, 2).c_str(), percent(b.lowWithout, 2).c_str(),
                    percent(b.highWithout, 2).c_str());
    }
    h += "<p>a return cannot fall below 0 %: a band that would reach under it starts there</p>\n";
    h += "</table></div>\n<div><h2>Icon weights</h2>\n<table><tr><th>icon</th><th>bet 1</th><th>bet 2 to 10</th></tr>\n";
    const auto weights = weightTables();
    // Reads ten weights from each table, one for each icon from 0 to 9.
    for (int icon = 0; icon < 10; ++icon) {
        h += format("<tr><td>%d</td><td class='n'>%.0f</td><td class='n'>%.0f</td></tr>\n", icon, weights[0][icon],
                    weights[1][icon]);
    }
    h += "</table><p>each cell is drawn on its own, icon i with weight i / the sum</p></div></div>\n";

    h += "<h2>Prize rows</h2>\n<p>Each row of the prize table on a drawn grid (before the grids the engine draws "
         "again): the chance that it is the first row a payline matches (three of an icon in a reel column for the "
         "last rows), matches per spin at this setting and its share of the spin price; jackpot and bonus rows pay "
         "through their own sources above.</p>\n<table><tr><th>reels 0-4</th><th>pays</th><th>per line</th>"
         "<th>per spin</th><th>share of the price</th></tr>\n";
    double rowsTotal = 0;
    for (const PrizeRowFigure& r : prizeRows(s.settings.lines, s.settings.bet)) {
        // Rows that cannot match at this setting are skipped. The total below adds the shares of
        // the rows that are shown.
        if (r.perSpin <= 0) continue;
        rowsTotal += r.share;
        h += format("<tr><td>%s</td><td>%s</td><td class='n'>%s</td><td class='n'>%.6g</td><td class='n'>%s</td></tr>\n",
                    rowPattern(r).c_str(), rowPays(r).c_str(), oneIn(r.perLine).c_str(), r.perSpin,
                    percent(r.share).c_str());
    }
    h += format("<tr class='total'><td>all rows</td><td></td><td></td><td></td><td class='n'>%s</td></tr></table>\n",
                percent(rowsTotal).c_str());
    h += "<h2>Return to player across lines &times; bet</h2>\n" + gridPicture(grid, s.settings) + "\n";
    // 250 is 25 lines times 10 bets, written as fixed text. The time and the thread count come
    // from the caller, which does that computation before the page is built.
    h += format("<p>Exact computation of all 250 settings: %.2f s on %u thread(s).</p>\n", gridSeconds, gridThreads);
    h += "</body></html>\n";
    return h;
}

}  // namespace simulator
