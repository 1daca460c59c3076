/*
 * Turns the engine's prize tables into the text on a prize card. iconPays collects an icon's pays,
 * payLine words one of them in one language, and payCardText joins the lines with line breaks and
 * the languages with bars, the form ui::label takes for translation.
 */
#include "app/menus/prize_table.h"

#include "engine/slot.h"
#include "engine/slot_defs.h"

namespace app {

using engine::SlotDefs;
using widgets::Language;

std::vector<IconPay> iconPays(int id) {
    std::vector<IconPay> out;
    if (id < 0 || id > 9) return out;
    // The line table numbers icons from 1, while ids and the reel table start at 0.
    const int v = id + 1;
    for (int count = 5; count >= 3; --count) {
        for (const auto& row : SlotDefs::prizeLine) {
            bool match = true;
            // The first `count` reels must hold the icon and the rest zero or less; for id 9 and
            // count 3 that is 10, 10, 10 and two such entries.
            for (int reel = 0; reel < 5 && match; ++reel) match = reel < count ? row[reel] == v : row[reel] <= 0;
            if (match) {
                out.push_back({count, row[8], row[7]});
                break;  // the first matching row counts
            }
        }
    }
    const auto& col = SlotDefs::prizeCol[std::size_t(id)];
    // Count 0 marks the reel prize, which payLine writes with the word for a reel instead of a
    // number.
    out.push_back({0, col[3], 0});
    return out;
}

// The sign of the value picks the wording: above zero an amount, so {3, 50, 0} reads "3 × 50",
// zero a jackpot with its number, below zero a bonus game's negated code.
std::string payLine(const IconPay& pay, Language language) {
    static const char* kReel[] = {"reel", "rolo", "rodillo"};
    static const char* kJackpot[] = {"JACKPOT", "JACKPOT", "JACKPOT"};
    static const char* kBonus[] = {"BONUS", "BÔNUS", "BONO"};
    // Indexes the word tables, so their order must match the Language values.
    const int l = static_cast<int>(language);
    std::string line = pay.count > 0 ? std::to_string(pay.count) : kReel[l];
    line += " × ";
    if (pay.value > 0) {
        line += std::to_string(pay.value);
    } else if (pay.value == 0) {
        line += std::string(kJackpot[l]) + " " + std::to_string(pay.jackpot);
    } else {
        // The bonus game's number: what the play screen's bonus panels are called too.
        line += kBonus[l];
        const engine::SlotState game = engine::Slot::bonusStateOfCode(-pay.value);
        if (game != engine::SlotState::BET) line += " " + std::to_string(static_cast<int>(game));
    }
    return line;
}

std::string payCardText(int id) {
    std::string text;
    for (Language language : {Language::English, Language::Portuguese, Language::Spanish}) {
        if (language != Language::English) text += "|";
        bool first = true;
        for (const IconPay& pay : iconPays(id)) {
            if (!first) text += "\n";
            text += payLine(pay, language);
            first = false;
        }
    }
    return text;
}

}  // namespace app
