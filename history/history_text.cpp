/*
 * Turns history rows and session totals into display text and keeps no state. Each function picks
 * its words by language from "English|Portuguese|Spanish" strings and joins them with the numbers,
 * so spaces inside those strings are part of the layout.
 */
#include "history/history_text.h"

#include <ctime>

namespace history {

using widgets::Language;

namespace {
std::string tr(const char* text, Language language) { return widgets::translateText(text, language); }
}  // namespace

std::string timeText(std::uint32_t epochSeconds, std::uint32_t now, Language language) {
    // Widened to 64 bits before subtracting: with now 100 and a spin at 160 this gives -60, where
    // unsigned arithmetic would wrap to a huge age.
    const std::int64_t ago = std::int64_t{now} - epochSeconds;
    if (ago < 60) return tr("just now|agora mesmo|ahora mismo", language);  // a clock set back counts as now
    if (ago < 3600) {
        const std::string n = std::to_string(ago / 60);
        // The number stands between two translated pieces because English puts its words after it
        // and the others put "há" or "hace" before. An age of 3599 seconds gives 3599 / 60 = 59
        // minutes, rounded down.
        return tr("|há |hace ", language) + n + tr(" min ago| min| min", language);
    }
    if (ago < 86400) {
        const std::string n = std::to_string(ago / 3600);
        return tr("|há |hace ", language) + n + tr(" h ago| h| h", language);
    }
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return "";
    char buf[32];
    std::strftime(buf, sizeof buf, language == Language::English ? "%m/%d" : "%d/%m", &local);
    return buf;
}

std::string settingText(const engine::SpinHistoryRow& row) {
    return std::to_string(row.lines) + " × " + std::to_string(row.bet);
}

std::string sourcesText(const engine::SpinHistoryRow& row, Language language) {
    std::string out;
    // Puts the separator only before a second or later piece, so sources that paid nothing leave
    // no stray dots.
    auto add = [&](const std::string& piece) { out += (out.empty() ? "" : " · ") + piece; };
    if (row.lineWin > 0) add(tr("lines |linhas |líneas ", language) + std::to_string(row.lineWin));
    if (row.badLuckWin > 0) add(tr("bad luck |azar |mala suerte ", language) + std::to_string(row.badLuckWin));
    if (row.bonusGames != 0) {
        std::string games;
        // Joins the games played in number order, for example "2+3"; the single amount that
        // follows covers them all.
        for (int n = 1; n <= 6; ++n) {
            if (row.playedBonus(n)) games += (games.empty() ? "" : "+") + std::to_string(n);
        }
        std::string piece = tr("bonus |bônus |bono ", language) + games + " ";
        // While a bonus is still being played, a note stands in place of the amount.
        piece += row.bonusOpen ? tr("(playing)|(em jogo)|(en juego)", language) : std::to_string(row.bonusWin);
        add(piece);
    }
    if (row.jackpot != 0) add("jackpot " + std::to_string(row.jackpot) + " " + std::to_string(row.jackpotWin));
    if (row.senaWin > 0) add("Sena " + std::to_string(row.senaWin));
    return out.empty() ? "—" : out;
}

std::string summaryText(const fairness::SessionSummary& s, Language language) {
    std::string out = tr("This session: |Nesta sessão: |En esta sesión: ", language) + std::to_string(s.spins) +
                      tr(" spins · spent | giros · apostou | giros · apostado ", language) + std::to_string(s.spent) +
                      tr(" · won | · ganhou | · ganado ", language) + std::to_string(s.won) +
                      tr(" · return | · retorno | · retorno ", language);
    // With nothing spent there is no return to express, so a dash is shown.
    out += s.spent == 0 ? "—" : fairness::percentText(s.returnShare(), language, 1);
    return out;
}

}  // namespace history
