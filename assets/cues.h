// The game's audio cues in one table: each row is a cue's name (the name of its synthesised sound
// and of its clip) and the way it plays. Screens play a cue through one call,
// `CuePlayer::play(Cue)`; the game manager keeps one clip per row. A new cue is a value of `Cue`,
// its row below, and its recipe in assets/sounds.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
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
    StopSpinning,        // the first reel stops; each reel's stop is a step higher
    StopSpinning2,
    StopSpinning3,
    StopSpinning4,
    StopSpinning5,       // the last reel stops, and the reels' turning sound with it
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
    CollectCoins,  // coins counted into the credit, rising as the count goes on
    CoinsCounted,  // the count has ended: the coins fall silent on a ding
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
    Effect,        // once on the effects source, over whatever plays
    Reels,         // the reel loop on its own source, until the last reel stops
    ReelStop,      // once on the effects source, 30 ms after the reel stop before it at the soonest
    LastReelStop,  // as a reel stop, and it ends the reel loop
    Music,         // loops on the music source in place of the music before it, until stopped
    MusicEnd,      // stops the music, then once on the effects source, the music source keeping its clip
    Coins,         // the coin loop on its own source; the screen that counts stops it
};

constexpr bool loops(Plays plays) { return plays == Plays::Reels || plays == Plays::Music || plays == Plays::Coins; }

// The groups of the mix: each has its gain in the mix (groupGain) and its loudness when rendered.
enum class Group {
    Interface,  // clicks and the controls
    Effects,    // the reels, the picks and events of the bonus games
    Wins,       // the victory, the fanfares, the coins, the cats that pay, the free credit
    Music,      // the bonus music
};

// The gain of a group in the mix. A cue of the loudest group (wins) at its peak, the reels and
// the music under it stay under full scale; the limiter on the mix takes what more comes at once.
constexpr float groupGain(Group group) {
    switch (group) {
        case Group::Interface: return 0.7f;
        case Group::Effects: return 0.6f;
        case Group::Wins: return 0.6f;
        case Group::Music: return 0.5f;
    }
    return 1.0f;
}

struct CueInfo {
    Cue cue;
    const char* name;
    Plays plays;
    Group group;
    bool loops = sounds::loops(plays);  // synthesised to repeat without a click
};

inline constexpr CueInfo kCues[] = {
    {Cue::ButtonClick, "buttonClick", Plays::Effect, Group::Interface},
    {Cue::EnterClick, "enterClick", Plays::Effect, Group::Interface},
    {Cue::VictorySound, "victorySound", Plays::Effect, Group::Wins},
    {Cue::IncreaseLines, "increaseLines", Plays::Effect, Group::Interface},
    {Cue::IncreaseBet, "increaseBet", Plays::Effect, Group::Interface},
    {Cue::SpinPlayer, "spinPlayer", Plays::Reels, Group::Effects},
    {Cue::StopSpinning, "stopSpinningClip", Plays::ReelStop, Group::Effects},
    {Cue::StopSpinning2, "stopSpinningClip2", Plays::ReelStop, Group::Effects},
    {Cue::StopSpinning3, "stopSpinningClip3", Plays::ReelStop, Group::Effects},
    {Cue::StopSpinning4, "stopSpinningClip4", Plays::ReelStop, Group::Effects},
    {Cue::StopSpinning5, "stopSpinningClip5", Plays::LastReelStop, Group::Effects},
    {Cue::DailyRewardCollect, "dailyRewardCollectClip", Plays::Effect, Group::Wins},
    {Cue::ClickFrogBonus2, "clickFrogBonus2", Plays::Effect, Group::Effects},
    {Cue::GoodSun, "goodSun", Plays::Effect, Group::Effects},
    {Cue::BadSun, "badSun", Plays::Effect, Group::Effects},
    {Cue::CatAdd, "catAdd", Plays::Effect, Group::Effects},
    {Cue::CatBonus, "catBonus", Plays::Effect, Group::Wins},
    {Cue::CatBonusSpecial, "catBonusSpecial", Plays::Effect, Group::Wins},
    {Cue::Bonus1BG, "bonus1BG", Plays::Music, Group::Music},
    {Cue::Bonus2BG, "bonus2BG", Plays::Music, Group::Music},
    {Cue::Bonus3BG, "bonus3BG", Plays::Music, Group::Music},
    {Cue::Bonus4BG, "bonus4BG", Plays::Music, Group::Music},
    {Cue::Bonus5BG, "bonus5BG", Plays::Music, Group::Music},
    {Cue::Bonus6BG, "bonus6BG", Plays::Music, Group::Music},
    {Cue::Bonus5BGStop, "bonus5BG_stop", Plays::MusicEnd, Group::Effects},
    {Cue::CollectCoins, "collectCoins", Plays::Coins, Group::Wins},
    {Cue::CoinsCounted, "coinsCounted", Plays::Effect, Group::Wins},
    {Cue::Prize0, "prize0", Plays::Effect, Group::Wins},
    {Cue::Prize1, "prize1", Plays::Effect, Group::Wins},
    {Cue::Prize2, "prize2", Plays::Effect, Group::Wins},
    {Cue::Prize3, "prize3", Plays::Effect, Group::Wins},
    {Cue::Prize4, "prize4", Plays::Effect, Group::Wins},
    {Cue::Prize5, "prize5", Plays::Effect, Group::Wins},
    {Cue::Prize6, "prize6", Plays::Effect, Group::Wins},
    {Cue::Prize7, "prize7", Plays::Effect, Group::Wins},
};

inline constexpr int kCueCount = int(std::size(kCues));
inline constexpr int kPrizeFanfares = 8;
inline constexpr int kReelStops = 5;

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

// The stop of reel 0..4 (clamped), from the left.
constexpr Cue reelStopCue(int reel) { return Cue(int(Cue::StopSpinning) + std::clamp(reel, 0, kReelStops - 1)); }

// The fanfare of a spin's line prize `prize` at `bet` a line: 7 from 1000 bets, 6 above 500,
// 5 above 200, 4 above 150, 3 above 100, 2 above 50, 1 above 30, 0 for any other prize; none
// for no prize.
constexpr std::optional<Cue> prizeFanfare(std::uint64_t prize, std::uint64_t bet) {
    if (prize == 0) return std::nullopt;
    if (prize >= 1000 * bet) return prizeCue(7);
    constexpr std::uint64_t above[] = {500, 200, 150, 100, 50, 30};
    for (int i = 0; i < 6; ++i)
        if (prize > above[i] * bet) return prizeCue(6 - i);
    return prizeCue(0);
}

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
