// The statistics since the app started, as debug lines or as one text.
#include "engine/log_line.h"
#include "engine/slot.h"

namespace engine {

// Gives dif as a percentage of total, so 30 of 120 is 25; a total of 0 gives 0 instead of dividing
// by zero.
double Slot::perDif(std::int64_t dif, std::int64_t total) {
    if (total == 0) return 0.0;
    return static_cast<double>(dif) / static_cast<double>(total) * 100.0;
}

// Line `index` (1 to 12) of printStats.
std::string Slot::statsLine(int index) const {
    using detail::joinPieces;
    // Signed, so the difference from the credit taken in can go below zero: 1000 in and 1100 out
    // give DIF -100 and PER -10.
    const std::int64_t out = data.creditOut;
    switch (index) {
        case 1: return joinPieces("HANDS ", hands);
        case 2: {
            const std::int64_t dif = data.creditIn - out;
            // This share is of the credit taken in; the lines after it divide by the credit paid
            // out.
            return joinPieces("IN ", data.creditIn, " OUT ", out, " DIF ", dif, " PER ",
                              perDif(dif, data.creditIn));
        }
        case 3: return joinPieces("SLOT OUT ", creditOutSlot, " per ", perDif(creditOutSlot, out));
        case 4:
            return joinPieces("JACKPOT ", countJackpot, " OUT ", creditOutJackpot, " per ",
                              perDif(creditOutJackpot, out));
        case 5:
            return joinPieces("SENA ", countSena, " OUT ", creditOutSena, " per ", perDif(creditOutSena, out));
        case 6:
            return joinPieces("BADLUCK:", countBadLuck[0], ",", countBadLuck[1], ",", countBadLuck[2],
                              " OUT ", creditOutBadLuck, " per ", perDif(creditOutBadLuck, out));
        default: break;
    }
    const std::int32_t counts[6] = {countBonus1, countBonus2, countBonus3, countBonus4, countBonus5, countBonus6};
    const std::int64_t sums[6] = {creditOutBonus1, creditOutBonus2, creditOutBonus3,
                                  creditOutBonus4, creditOutBonus5, creditOutBonus6};
    // Indexes 1 to 6 have returned by now, so 7 to 12 give n from 0 to 5; index must stay within 1
    // to 12 to stay inside both arrays.
    const int n = index - 7;
    return joinPieces("BONUS", n + 1, " ", counts[n], " OUT ", sums[n], " per ", perDif(sums[n], out));
}

void Slot::printStats() {
    DebugLog& log = host_.log;
    // Leaves before any line is built when the log is off.
    if (!log.enabled()) return;
    for (int i = 1; i <= 12; ++i) log.line(statsLine(i));
}

std::string Slot::getResultText() const {
    std::string text = detail::joinPieces("ITERACTIONS: ", hands);
    // Starts at 2 because the heading above already shows hands, which statsLine(1) would repeat.
    for (int i = 2; i <= 12; ++i) {
        text += '\n';
        text += statsLine(i);
    }
    text += "\nFIM!";
    return text;
}

}  // namespace engine
