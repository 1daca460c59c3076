// The game's audio cues in one table: each row is a cue's name (the name of its synthesised sound
// and of its clip) and the way it plays. Screens play a cue through one call,
// `CuePlayer::play(Cue)`; the game manager keeps one clip per row. A new cue is a value of `Cue`,
// its row below, and its recipe in assets/sounds.cpp.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

namespace platform {
class AudioSource;
}

namespace sounds {

enum class Cue {
    ButtonClick,         // menus, back buttons, purchases, a refused spin
    EnterClick,          // entering the game, the big-win screen
    VictorySound,        // a winning spin
    IncreaseLines,       // lines +
    IncreaseBet,         // bet +
    SpinPlayer,          // the reels turning
    StopSpinning,        // a reel stops
    DailyRewardCollect,  // the free credit collected
    ClickFrogBonus2,     // a kettle picked in bonus 2 and 3
    GoodSun,             // a sun that pays
    BadSun,              // the sun that ends bonus 1
    CatAdd,              // one more black cat lit
    CatBonus,            // the 5th or 6th cat pays
    CatBonusSpecial,     // the 7th cat pays
    Bonus1BG,            // bonus music; 5 is the turning wheel
    Bonus2BG,
    Bonus3BG,
    Bonus4BG,
    Bonus5BG,
    Bonus6BG,
    Bonus5BGStop,  // the wheel comes to rest
    CollectCoins,  // coins counted into the credit
    Prize0,        // prize fanfares, growing with the prize
    Prize1,
    Prize2,
    Prize3,
    Prize4,
    Prize5,
    Prize6,
    Prize7,
};

// Where a cue plays, and what it does to the loops already playing.
enum class Plays {
    Effect,    // once on the effects source, over whatever plays
    Reels,     // the reel loop on its own source, until a reel stop
    ReelStop,  // stops the reel loop, then once on the effects source
    Music,     // loops on the music source in place of the music before it, until stopped
    MusicEnd,  // stops the music, then once on the effects source, the music source keeping its clip
    Coins,     // the coin loop on its own source; the screen that counts stops it
};

constexpr bool loops(Plays plays) { return plays == Plays::Reels || plays == Plays::Music || plays == Plays::Coins; }

struct CueInfo {
    Cue cue;
    const char* name;
    Plays plays;
    bool loops = sounds::loops(plays);  // synthesised to repeat without a click
};

inline constexpr CueInfo kCues[] = {
    {Cue::ButtonClick, "buttonClick", Plays::Effect},
    {Cue::EnterClick, "enterClick", Plays::Effect},
    {Cue::VictorySound, "victorySound", Plays::Effect},
    {Cue::IncreaseLines, "increaseLines", Plays::Effect},
    {Cue::IncreaseBet, "increaseBet", Plays::Effect},
    {Cue::SpinPlayer, "spinPlayer", Plays::Reels},
    {Cue::StopSpinning, "stopSpinningClip", Plays::ReelStop},
    {Cue::DailyRewardCollect, "dailyRewardCollectClip", Plays::Effect},
    {Cue::ClickFrogBonus2, "clickFrogBonus2", Plays::Effect},
    {Cue::GoodSun, "goodSun", Plays::Effect},
    {Cue::BadSun, "badSun", Plays::Effect},
    {Cue::CatAdd, "catAdd", Plays::Effect},
    {Cue::CatBonus, "catBonus", Plays::Effect},
    {Cue::CatBonusSpecial, "catBonusSpecial", Plays::Effect},
    {Cue::Bonus1BG, "bonus1BG", Plays::Music},
    {Cue::Bonus2BG, "bonus2BG", Plays::Music},
    {Cue::Bonus3BG, "bonus3BG", Plays::Music},
    {Cue::Bonus4BG, "bonus4BG", Plays::Music},
    {Cue::Bonus5BG, "bonus5BG", Plays::Music},
    {Cue::Bonus6BG, "bonus6BG", Plays::Music},
    {Cue::Bonus5BGStop, "bonus5BG_stop", Plays::MusicEnd},
    {Cue::CollectCoins, "collectCoins", Plays::Coins},
    {Cue::Prize0, "prize0", Plays::Effect},
    {Cue::Prize1, "prize1", Plays::Effect},
    {Cue::Prize2, "prize2", Plays::Effect},
    {Cue::Prize3, "prize3", Plays::Effect},
    {Cue::Prize4, "prize4", Plays::Effect},
    {Cue::Prize5, "prize5", Plays::Effect},
    {Cue::Prize6, "prize6", Plays::Effect},
    {Cue::Prize7, "prize7", Plays::Effect},
};

inline constexpr int kCueCount = int(std::size(kCues));
inline constexpr int kPrizeFanfares = 8;

// The rows are in the order of the enumeration, so a cue is its own index.
static_assert([] {
    for (int i = 0; i < kCueCount; ++i)
        if (kCues[i].cue != Cue(i)) return false;
    return true;
}());

constexpr int index(Cue cue) { return int(cue); }
constexpr const CueInfo& cueInfo(Cue cue) { return kCues[index(cue)]; }

// Every cue, in the order of the enumeration.
constexpr std::span<const CueInfo> allCues() { return kCues; }

// The cue of that name, or nullptr.
constexpr const CueInfo* findCue(std::string_view name) {
    for (const CueInfo& c : kCues)
        if (name == c.name) return &c;
    return nullptr;
}

// The fanfare for prize index 0..7 (clamped).
constexpr Cue prizeCue(int index) { return Cue(int(Cue::Prize0) + std::clamp(index, 0, kPrizeFanfares - 1)); }

// The cat sound of a spin's bad-luck count: the 7th cat pays the special, the 5th and 6th pay,
// any other adds a cat.
constexpr Cue catCue(int badLuckId) {
    if (badLuckId == 7) return Cue::CatBonusSpecial;
    return badLuckId < 5 ? Cue::CatAdd : Cue::CatBonus;
}

// What a screen plays its cues through: the game manager on "m" in the game, a recording fake in
// tests. The sound switch silences every cue and loop alike.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Plays `cue` on its source as its row says.
    virtual void play(Cue cue) = 0;
    // Stops the bonus music (a bonus or award screen's, when it ends).
    virtual void stopMusic() = 0;
    // The coin-count loop that runs while a prize is counted into the credit plate.
    virtual platform::AudioSource* coinSource() = 0;
};

}  // namespace sounds
