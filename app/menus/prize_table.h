// What each icon pays, read from the machine's tables for the prize list.
#pragma once

#include <string>
#include <vector>

#include "widgets/language.h"

namespace app {

struct IconPay {
    int count = 0;       // equal icons from the left of a line; 0 for three in one reel
    int value = 0;       // as the tables state it: > 0 bets, 0 a jackpot, < 0 a bonus game
    int jackpot = 0;     // the jackpot's number when value is 0
};

// The pays of icon `id` (0..9): five, four and three from the left of a line, when the tables
// pay them, then three in one reel.
std::vector<IconPay> iconPays(int id);

// One line of the prize list in a language: "5 × 2000", "4 × JACKPOT 2", "3 × BONUS",
// "reel × 300".
std::string payLine(const IconPay& pay, widgets::Language language);

// The whole card text of an icon in the three languages, "English|Portuguese|Spanish".
std::string payCardText(int id);

}  // namespace app
