// Auto-spin: the player's choice (how many spins, and what ends them) and where a run of spins
// stands. The play screen's controller asks it after each presentation whether another spin
// follows, and tells it of everything that ends a run at once: a tap of spin, a prompt or the
// not-enough-credits screen opening, the player leaving the screen, the app going to the
// background. A bonus game or a Sena or jackpot award ends it when the player chose so; else
// the run waits while the player plays the panel (auto-spin never taps for the player) and goes
// on after it. Plain state, no screen: the rules are tested on their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace play {

// The counts offered; 0 spins on until stopped.
inline constexpr std::array<int, 5> kAutoSpinCounts{10, 25, 50, 100, 0};
// The thresholds offered for "a win of at least N" and "the credit below N"; 0 is off.
inline constexpr std::array<std::uint32_t, 8> kAutoSpinWinLimits{0, 100, 250, 500, 1000, 2500, 5000, 10000};
inline constexpr std::array<std::uint32_t, 8> kAutoSpinLossLimits{0, 500, 1000, 2000, 5000, 10000, 20000, 50000};

struct AutoSpinChoice {
    int spins = 10;  // one of kAutoSpinCounts
    bool stopOnBonus = true;
    bool stopOnJackpotOrSena = true;
    std::uint32_t stopOnWinAtLeast = 0;  // a single spin paying this much or more; 0 off
    std::uint32_t stopBelowCredit = 0;   // the credit falling below this; 0 off
};

// Why a run ended.
enum class AutoSpinStop {
    None,
    CountDone,
    Tap,
    BonusGame,
    JackpotOrSena,
    Win,
    LossLimit,
    Prompt,  // an ad prompt, the big-win screen or the time-played notice
    NotEnoughCredits,
    Refused,  // the engine refused a spin for another reason
    LeftScreen,
    Background,
};
const char* autoSpinStopName(AutoSpinStop why);

// What a presented spin left, for the choice's thresholds.
struct AutoSpinSpin {
    std::int64_t paid = 0;     // everything the spin paid (lines, bad luck, bonus)
    std::uint32_t credit = 0;  // the credit after it
};

class AutoSpin {
public:
    void start(const AutoSpinChoice& choice);
    bool running() const { return running_; }
    const AutoSpinChoice& choice() const { return choice_; }
    // Spins still to make; meaningless until stopped (untilStopped()).
    int spinsLeft() const { return left_; }
    bool untilStopped() const { return choice_.spins == 0; }
    // A spin of the run was made.
    void spinMade();
    // A presentation of the run ended: whether another spin follows (else the run has ended,
    // with its reason).
    bool continueAfter(const AutoSpinSpin& spin);
    // Ends the run now; nothing when none runs.
    void stop(AutoSpinStop why);
    AutoSpinStop lastStop() const { return lastStop_; }

private:
    AutoSpinChoice choice_;
    bool running_ = false;
    int left_ = 0;
    AutoSpinStop lastStop_ = AutoSpinStop::None;
};

}  // namespace play
