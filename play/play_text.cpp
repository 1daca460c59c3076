/*
 * Builds the play screen's display strings and picks its sprite names, using only the arguments
 * and constant tables. Texts in several languages come back as one string, with the English,
 * Portuguese and Spanish versions in that order, separated by "|". The sprite functions check
 * their ranges first and return an empty name for anything outside them.
 */
#include "play/play_text.h"

#include "assets/art_names.h"

namespace play {

namespace {

// "1 hour and 5 minutes" in one language: its words for hour(s), minute(s) and "and".
std::string duration(int minutes, const char* hour, const char* hours, const char* minute, const char* mins,
                     const char* conjunction) {
    const int h = minutes / 60, m = minutes % 60;
    std::string out;
    if (h > 0) out = std::to_string(h) + " " + (h == 1 ? hour : hours);
    // Zero minutes are left out after a whole hour but kept when there are no hours, so 60 gives
    // "1 hour" and 0 gives "0 minutes".
    if (m > 0 || h == 0) {
        if (!out.empty()) out += std::string(" ") + conjunction + " ";
        out += std::to_string(m) + " " + (m == 1 ? minute : mins);
    }
    return out;
}

}  // namespace

std::string playedTimeText(int minutes) {
    if (minutes < 0) minutes = 0;
    return "You have played for " + duration(minutes, "hour", "hours", "minute", "minutes", "and") +
           ". Time for a break?|Você está jogando há " + duration(minutes, "hora", "horas", "minuto", "minutos", "e") +
           ". Que tal uma pausa?|Llevas " + duration(minutes, "hora", "horas", "minuto", "minutos", "y") +
           " jugando. ¿Un descanso?";
}

namespace {
// Pads but never truncates, so callers reduce the value modulo 100 first.
std::string twoDigits(std::uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
constexpr int kSenaNumbers = 90;
}  // namespace

// Drops the last two digits without rounding: 1234567 becomes "123,45".
std::string jackpotText(std::uint64_t hundredths) {
    return std::to_string(hundredths / 10000) + "," + twoDigits((hundredths / 100) % 100);
}

// Keeps every digit, unlike jackpotText: 1234 becomes "12,34" and 5 becomes "0,05".
std::string hundredsText(std::uint64_t credits) {
    return std::to_string(credits / 100) + "," + twoDigits(credits % 100);
}

// The sign of value picks the wording; credits appears only when value is positive.
std::string lineWinCaption(int line, std::int32_t value, std::uint32_t credits) {
    static const char* kLine[] = {"LINE", "LINHA", "LÍNEA"};
    static const char* kBonus[] = {"BONUS", "BÔNUS", "BONO"};
    std::string text;
    for (int l = 0; l < 3; ++l) {
        if (l > 0) text += "|";
        text += std::string(kLine[l]) + " " + std::to_string(line) + " — ";
        if (value == 0) text += "JACKPOT";
        else if (value < 0) text += kBonus[l];
        else text += std::to_string(credits);
    }
    return text;
}

std::string cellSprite(int position, int id, bool large) {
    if (position < 0 || position > 14 || id < 0 || id >= art::kIconCount) return {};
    return art::iconForCell(position, id, large);
}

// The number is only range-checked; every valid ball shares one sprite.
std::string senaBallSprite(int n) {
    if (n < 1 || n > kSenaNumbers) return {};
    return art::kSenaBallDrawn;
}

// Three consecutive indices belong to each number, so 3 and 4 are number 2 undrawn and drawn.
std::string senaCardSprite(int index) {
    if (index < 0 || index >= 3 * kSenaNumbers) return {};
    switch (index % 3) {
        case 0: return art::kSenaBall;        // 3n - 3: not yet drawn
        case 1: return art::kSenaBallDrawn;   // 3n - 2: drawn
        default: return {};                   // the third picture of each number is unused
    }
}

}  // namespace play
