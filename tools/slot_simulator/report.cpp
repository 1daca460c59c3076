/*
 * Turns a finished Result into a JSON document or a block of text. Both forms read the same merged
 * Tally: sums and sums of squares go through spreadOf to a mean and deviation, returnToPlayer
 * scales these by the spin price, and sourceReturn swaps in a chain-based error where spins are
 * not independent. Rates are taken over the spins actually played, not the spins asked for, and a
 * run of no spins gives zeros instead of a division by zero. The Result is only read, so the two
 * reports can be made in either order.
 */
#include "tools/slot_simulator/report.h"

#include <cmath>
#include <cstdio>

#include "tools/slot_simulator/par_sheet.h"
#include "tools/slot_simulator/text_format.h"

namespace simulator {

namespace {

std::string percent(double share) { return format("%.4f%%", share * 100); }

// The average gap between events: 4 in 1000 spins gives "1 in 250.0 spins". A count of zero has no
// gap and must return before the division.
std::string oneIn(std::uint64_t count, std::uint64_t spins) {
    if (count == 0) return "never";
    return format("1 in %.1f spins", static_cast<double>(spins) / static_cast<double>(count));
}

struct Spread {
    double mean = 0;
    double sd = 0;
};

// n has to be the number of spins, because Moments::add skips zero amounts and keeps no count. The
// variance is the sample one, over n - 1: payments 0, 0 and 6 have sum 6 and squares 36, so the
// mean is 2, the variance (36 - 6 × 2) / 2 = 12 and sd about 3.46.
Spread spreadOf(const Moments& m, std::uint64_t n) {
    if (n == 0) return {};
    const long double sum = static_cast<long double>(m.sum);
    const long double mean = sum / n;
    long double var = 0;
    if (n > 1) var = (static_cast<long double>(m.sumSquares) - sum * mean) / (n - 1);
    // Rounding can leave a tiny negative variance when the payments are nearly equal, and its
    // square root would be NaN.
    if (var < 0) var = 0;
    return {static_cast<double>(mean), static_cast<double>(std::sqrt(var))};
}

// Must stay in step with winClassOf: class c ends below WIN_CLASS_EDGES[c - 1] and starts at the
// edge before it. Class 1 reads "(0, 1)", class 2 "[1, 2)", and the last class, whose upper edge
// is UINT64_MAX, ">= 1000". c must be below WIN_CLASSES.
std::string classLabel(std::size_t c) {
    if (c == 0) return "0";
    const std::uint64_t lo = c == 1 ? 0 : WIN_CLASS_EDGES[c - 2];
    const std::uint64_t hi = WIN_CLASS_EDGES[c - 1];
    if (hi == UINT64_MAX) return format(">= %llu", static_cast<unsigned long long>(lo));
    if (c == 1) return format("(0, %llu)", static_cast<unsigned long long>(hi));
    return format("[%llu, %llu)", static_cast<unsigned long long>(lo), static_cast<unsigned long long>(hi));
}

// Indexed by bonus number like Tally::triggers; entry 0 is a filler, and the loops start at 1.
const char* TRIGGER_NAMES[7] = {"", "bonus1", "bonus2", "bonus3", "bonus4", "bonus5", "bonus6"};

nlohmann::json estimateJson(const Estimate& e) {
    return {{"value", e.value}, {"standardError", e.standardError}, {"ci95", {e.low(), e.high()}}};
}

}  // namespace

// The error is that of a mean of independent spins, sd / sqrt(spins). A mean of 142.5 at price 150
// is a return of 0.95; an sd of 1500 over 10000 spins gives 1500 / 150 / 100 = 0.1.
Estimate returnToPlayer(const Moments& m, std::uint64_t spins, std::uint32_t price) {
    if (spins == 0 || price == 0) return {};
    const Spread s = spreadOf(m, spins);
    return {s.mean / price, s.sd / price / std::sqrt(static_cast<double>(spins))};
}

Estimate sourceReturn(const Result& r, int source) {
    const Tally& t = r.tally;
    Estimate e = returnToPlayer(t.bySource[source], t.spins, r.price);
    // The value is always the measured one; only the error may be replaced below. With a line
    // count other than 25 the per-spin error stands for every source.
    if (t.spins == 0 || r.price == 0 || r.settings.lines != 25) return e;
    const double n = static_cast<double>(t.spins);
    // Bad luck pays on runs of losing spins, so its payments are correlated from spin to spin,
    // and the Sena pays once a card: their intervals come from their chains, as in the PAR sheet.
    if (source == BADLUCK) {
        // The chain is driven by the share of losing spins seen in this run. The price is lines ×
        // bet, so dividing by lines alone takes the variance as counted in bets.
        const BadLuckFigures chain = badLuckChain(static_cast<double>(t.losing) / n);
        e.standardError = std::sqrt(chain.asymptoticVar) / r.settings.lines / std::sqrt(n);
    } else if (source == SENA && r.settings.useSena) {
        const SenaFigures sena = senaChain(r.settings.bet);
        const double prize = engine::Slot::SENA_VALUE;
        // Renewal rule: the number of cards paid in n spins has a variance of about n × cycleVar /
        // cycleMean³. With a mean of 100 and a variance of 10000 that is 0.01 per spin, so the
        // error before scaling is 0.1 prizes / sqrt(n).
        e.standardError = std::sqrt(prize * prize * sena.cycleVar / std::pow(sena.cycleMean, 3)) / r.price / std::sqrt(n);
    }
    return e;
}

nlohmann::json reportJson(const Result& r) {
    const Tally& t = r.tally;
    const Settings& s = r.settings;
    nlohmann::json j;
    j["settings"] = {{"spins", s.spins}, {"lines", s.lines},   {"bet", s.bet},        {"price", r.price},
                     {"seed", s.seed},   {"threads", s.threads}, {"sena", s.useSena}, {"dice", s.useDice}};
    j["printStats"] = printStatsLines(t.engine);
    // Falls short of settings.spins when a thread's share stopped on a failed play.
    j["spinsPlayed"] = t.spins;
    j["creditIn"] = t.engine.creditIn;
    j["creditOut"] = t.engine.creditOut;
    j["returnToPlayer"] = estimateJson(returnToPlayer(t.win, t.spins, r.price));
    nlohmann::json bySource;
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        bySource[sourceName(src)] = estimateJson(sourceReturn(r, src));
    }
    j["returnToPlayerBySource"] = bySource;
    j["hitFrequency"] = t.spins ? static_cast<double>(t.hits) / t.spins : 0.0;
    nlohmann::json triggers;
    auto trig = [&](const char* name, std::uint64_t count) {
        triggers[name] = {{"count", count}, {"perSpin", t.spins ? static_cast<double>(count) / t.spins : 0.0}};
    };
    for (int n = 1; n <= 6; ++n) trig(TRIGGER_NAMES[n], t.triggers[n]);
    // Jackpots and the Sena are not states a spin leaves the engine in, so their counts come from
    // the engine's statistics and not from triggers.
    trig("jackpot", static_cast<std::uint64_t>(t.engine.countJackpot));
    trig("sena", static_cast<std::uint64_t>(t.engine.countSena));
    j["triggers"] = triggers;
    const Spread spread = spreadOf(t.win, t.spins);
    j["winPerSpin"] = {{"mean", spread.mean},
                       {"standardDeviation", spread.sd},
                       {"standardDeviationInPrices", r.price ? spread.sd / r.price : 0.0}};
    j["largestWin"] = {{"credits", t.maxWin},
                       {"inPrices", r.price ? static_cast<double>(t.maxWin) / r.price : 0.0}};
    // An array keeps the classes in ascending order, whereas the keys of a default nlohmann::json
    // object come out sorted by name. Empty classes are listed too.
    nlohmann::json classes = nlohmann::json::array();
    for (std::size_t c = 0; c < WIN_CLASSES; ++c) {
        classes.push_back({{"prices", classLabel(c)},
                           {"count", t.winClasses[c]},
                           {"share", t.spins ? static_cast<double>(t.winClasses[c]) / t.spins : 0.0}});
    }
    j["winDistribution"] = classes;
    j["topUps"] = t.topUps;
    // null means the run had no failure, so a reader can test this one key.
    j["failed"] = t.failed ? nlohmann::json(t.failLine) : nlohmann::json(nullptr);
    return j;
}

std::string reportText(const Result& r) {
    const Tally& t = r.tally;
    const Settings& s = r.settings;
    std::string out;
    auto line = [&out](const std::string& text) {
        out += text;
        out += '\n';
    };
    for (const auto& l : r.openingLines) line(l);
    if (t.failed) line(t.failLine);
    for (const auto& l : printStatsLines(t.engine)) line(l);
    line("SIMULATING END");
    line("");
    // The casts matter: arguments reach snprintf unconverted, and std::uint64_t is not unsigned
    // long long on every platform.
    line(format("Settings: %llu spins, %d lines, bet %d (spin price %u), seed %llu, %u thread(s), Sena %s, dice %s",
                static_cast<unsigned long long>(s.spins), s.lines, s.bet, r.price,
                static_cast<unsigned long long>(s.seed), s.threads, s.useSena ? "on" : "off",
                s.useDice ? "on" : "off"));
    const Estimate rtp = returnToPlayer(t.win, t.spins, r.price);
    line("Return to player: " + percent(rtp.value) + " (95% confidence interval " + percent(rtp.low()) + " to " +
         percent(rtp.high()) + ")");
    for (int src = 0; src < SOURCE_COUNT; ++src) {
        const Estimate e = sourceReturn(r, src);
        // The c_str() pointers stay valid because the temporary strings live until the whole call
        // to line has ended.
        line(format("  %-8s %10s  (95%% CI %s to %s)", sourceName(src), percent(e.value).c_str(),
                    percent(e.low()).c_str(), percent(e.high()).c_str()));
    }
    line(format("Hit frequency: %s (%s)", percent(t.spins ? static_cast<double>(t.hits) / t.spins : 0).c_str(),
                oneIn(t.hits, t.spins).c_str()));
    line("Triggers:");
    for (int n = 1; n <= 6; ++n) {
        // Bonus 3 spins are counted under bonus 2 as well, so these rows must not be added up as
        // separate spins.
        line(format("  %-8s %10llu  %s%s", TRIGGER_NAMES[n], static_cast<unsigned long long>(t.triggers[n]),
                    oneIn(t.triggers[n], t.spins).c_str(), n == 3 ? " (led on from bonus2)" : ""));
    }
    line(format("  %-8s %10lld  %s", "jackpot", static_cast<long long>(t.engine.countJackpot),
                oneIn(static_cast<std::uint64_t>(t.engine.countJackpot), t.spins).c_str()));
    line(format("  %-8s %10lld  %s", "sena", static_cast<long long>(t.engine.countSena),
                oneIn(static_cast<std::uint64_t>(t.engine.countSena), t.spins).c_str()));
    const Spread spread = spreadOf(t.win, t.spins);
    line(format("Win per spin: mean %.4f credits, standard deviation %.4f credits (%.4f spin prices)", spread.mean,
                spread.sd, r.price ? spread.sd / r.price : 0.0));
    line(format("Largest win: %llu credits (%.2f spin prices)", static_cast<unsigned long long>(t.maxWin),
                r.price ? static_cast<double>(t.maxWin) / r.price : 0.0));
    line("Wins in spin prices:");
    for (std::size_t c = 0; c < WIN_CLASSES; ++c) {
        line(format("  %-12s %12llu  %s", classLabel(c).c_str(), static_cast<unsigned long long>(t.winClasses[c]),
                    percent(t.spins ? static_cast<double>(t.winClasses[c]) / t.spins : 0).c_str()));
    }
    line(format("Top-ups of 2000 credits: %llu", static_cast<unsigned long long>(t.topUps)));
    return out;
}

}  // namespace simulator
