// How the play screen writes its numbers and picks its pictures.
#pragma once

#include <cstdint>
#include <string>

namespace play {

// An amount kept in hundredths of a credit, shown in hundreds of credits: the whole part, ",",
// two digits. A jackpot of 123456789 hundredths reads "12345,67".
std::string jackpotText(std::uint64_t hundredths);
// An amount in credits shown in hundreds the same way: 20000 reads "200,00".
std::string hundredsText(std::uint64_t credits);

// What the notice of the time played says after `minutes` of play, in the three languages
// ("You have played for 1 hour. ..."); hours and minutes as they are whole.
std::string playedTimeText(int minutes);

// The caption of won line n (1 to 25) in the three languages, with what it won: the credits it
// paid ("LINE 3 — 12"), or the jackpot or the bonus game it stands for (`value` as the prize
// tables give it: 0 a jackpot, < 0 a bonus game).
std::string lineWinCaption(int line, std::int32_t value, std::uint32_t credits);

// The picture of a cell at position p (row * 5 + reel) showing icon `id`, normal or enlarged;
// empty for an icon or position outside the sets.
std::string cellSprite(int position, int id, bool large);
// The ball of Sena number n (SenaBall_Images[n - 1]); empty for a number outside 1 to 90.
std::string senaBallSprite(int n);
// The card picture at index i of SenaScoreBoard_Images (3n - 3 not yet drawn, 3n - 2 drawn, for
// n from 1 to 90); empty for any other index.
std::string senaCardSprite(int index);

}  // namespace play
