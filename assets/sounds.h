// The game's audio cues, synthesised from recipes when the game starts (no sound files to ship):
// on a worker thread, the menus' few first while the start screen is up, the rest while the menu is.
//
// The names are the clip fields of the game manager: "buttonClick", "enterClick", ... The loops
// ("spinPlayer", "collectCoins" and the bonus music "bonus1BG" ... "bonus6BG") repeat without a
// click when played looping; the others are one-shot. "prize0" ... "prize7" are the prize fanfares,
// from the smallest prize to the largest.
//
//   for (const sounds::CueInfo& c : sounds::allCues())
//       audio.loadClip(c.name, sounds::makeCue(c.cue));
#pragma once

#include <span>
#include <string_view>

#include "platform/render/backend.h"

namespace sounds {

enum class Cue {
    ButtonClick,         // "buttonClick": menus, back buttons, purchases
    EnterClick,          // "enterClick": entering the game, a spin's start
    VictorySound,        // "victorySound": a winning spin
    IncreaseLines,       // "increaseLines": lines +
    IncreaseBet,         // "increaseBet": bet +
    SpinPlayer,          // "spinPlayer": the reels turning (loop)
    StopSpinning,        // "stopSpinningClip": a reel stops
    DailyRewardCollect,  // "dailyRewardCollectClip": the free credit collected
    ClickFrogBonus2,     // "clickFrogBonus2": a kettle picked in bonus 2 and 3
    GoodSun,             // "goodSun": a sun that pays
    BadSun,              // "badSun": the sun that ends bonus 1
    CatAdd,              // "catAdd": one more black cat lit
    CatBonus,            // "catBonus": the 5th or 6th cat pays
    CatBonusSpecial,     // "catBonusSpecial": the 7th cat pays
    Bonus1BG,            // "bonus1BG" ... "bonus6BG": bonus music (loops); 5 is the turning wheel
    Bonus2BG,
    Bonus3BG,
    Bonus4BG,
    Bonus5BG,
    Bonus6BG,
    Bonus5BGStop,  // "bonus5BG_stop": the wheel comes to rest
    CollectCoins,  // "collectCoins": coins counted into the credit (loop)
    Prize0,        // "prize0" ... "prize7": prize fanfares, growing with the prize
    Prize1,
    Prize2,
    Prize3,
    Prize4,
    Prize5,
    Prize6,
    Prize7,
};

inline constexpr int kPrizeFanfares = 8;

struct CueInfo {
    Cue cue;
    const char* name;
    bool loops;
};

// Every cue, in the order of the enumeration.
std::span<const CueInfo> allCues();
// The cue of that name, or nullptr.
const CueInfo* findCue(std::string_view name);
// The fanfare for prize index 0..7 (clamped).
Cue prizeCue(int index);

// Renders a cue: mono, 16-bit, 44100 Hz.
platform::PcmClip makeCue(Cue cue);
// Renders the cue of that name; an empty clip when there is none.
platform::PcmClip makeCue(std::string_view name);

}  // namespace sounds
