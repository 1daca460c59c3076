/*
 * Turns exact table rows and spin history rows into the texts and numbers a screen can show. The
 * text helpers format shares and chances per language, returnSources picks the parts of the return
 * that apply to a setting, and the two history functions add up what was spent and won. Nothing is
 * kept between calls: each result depends on its arguments alone.
 */
#include "fairness/fairness_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fairness {

using widgets::Language;

std::string percentText(double share, Language language, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f %%", digits, share * 100);
    std::string s = buf;
    // The number has a single point, so replacing every '.' changes just the decimal sign.
    if (language != Language::English) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string oneInText(double chance, Language language) {
    if (chance <= 0) return widgets::translateText("never|nunca|nunca", language);
    char buf[32];
    const double n = 1 / chance;
    // Rarer chances drop the decimal: 0.04 gives "25.0", 0.0037 gives "270".
    std::snprintf(buf, sizeof buf, n < 100 ? "%.1f" : "%.0f", n);
    std::string number = buf;
    if (language != Language::English) std::replace(number.begin(), number.end(), '.', ',');
    return widgets::translateText("1 in |1 em |1 de ", language) + number +
           widgets::translateText(" spins| giros| giros", language);
}

std::vector<ReturnSource> returnSources(const ParRow& row, int lines, int bet, bool useSena) {
    std::vector<ReturnSource> sources;
    sources.push_back({"Lines and columns|Linhas e colunas|Líneas y columnas", row.sources[LINES]});
    if (lines == 25) sources.push_back({"Bad luck|Azar|Mala suerte", row.sources[BAD_LUCK]});
    static const char* BONUS_NAMES[6] = {"Bonus 1|Bônus 1|Bono 1", "Bonus 2|Bônus 2|Bono 2", "Bonus 3|Bônus 3|Bono 3",
                                         "Bonus 4|Bônus 4|Bono 4", "Bonus 5|Bônus 5|Bono 5", "Bonus 6|Bônus 6|Bono 6"};
    for (int g = 0; g < 6; ++g) {
        // A bonus game with no share gets no row, so the list has at most 11 entries: lines, bad
        // luck, six games, two jackpots and the Sena.
        if (row.sources[BONUS1 + g] > 0) sources.push_back({BONUS_NAMES[g], row.sources[BONUS1 + g]});
    }
    if (lines == 25 && bet >= 2) {
        sources.push_back({"Jackpot 1", row.jackpot1});
        sources.push_back({"Jackpot 2", row.jackpot2});
    }
    if (useSena && lines == 25) sources.push_back({"Sena", row.sources[SENA]});
    return sources;
}

SessionSummary sessionSummary(const std::deque<engine::SpinHistoryRow>& rows, std::uint32_t firstSessionId) {
    SessionSummary s;
    for (const auto& r : rows) {
        if (r.id < firstSessionId) continue;
        ++s.spins;
        s.spent += r.price;
        s.won += r.won();
    }
    return s;
}

std::vector<ReturnPoint> returnOverHistory(const std::deque<engine::SpinHistoryRow>& rows, const ParTable& table,
                                           int points) {
    std::vector<ReturnPoint> out;
    const int n = static_cast<int>(rows.size());
    if (n == 0 || points <= 0) return out;
    double spent = 0, won = 0, expected = 0, variance = 0;
    int next = 1;
    for (int k = 1; k <= n; ++k) {
        const auto& r = rows[k - 1];
        const ParRow& exact = table.at(r.lines, r.bet);
        const double price = r.price;
        spent += price;
        won += static_cast<double>(r.won());
        expected += price * exact.rtp;
        // Variances of independent spins add up, each scaled by its price squared because sd is
        // per credit bet.
        variance += price * price * exact.sd * exact.sd;
        // Points at evenly spread spin counts, the last at the whole history.
        const int target = std::max(1, static_cast<int>(std::lround(static_cast<double>(next) * n / std::min(points, n))));
        // With 200 rows and 40 points the targets are 5, 10, 15 and so on; with 3 rows each spin
        // gets a point.
        if (k < target && k != n) continue;
        ++next;
        const double centre = expected / spent;
        // The band narrows with play: 100 spins of 25 credits at an sd of 4 give 1.96 * 1000 /
        // 2500 = 0.784.
        const double half = 1.96 * std::sqrt(variance) / spent;
        out.push_back({k, won / spent, centre, centre - half, centre + half});
    }
    return out;
}

}  // namespace fairness
