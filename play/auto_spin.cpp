/*
 * Keeps the state of one run of automatic spins: start opens it, spinMade counts it down, and
 * continueAfter checks each result and may end it. Outside events end it through stop, and the
 * reason stays readable until the next start.
 */
#include "play/auto_spin.h"

namespace play {

const char* autoSpinStopName(AutoSpinStop why) {
    switch (why) {
        case AutoSpinStop::None: return "none";
        case AutoSpinStop::CountDone: return "count done";
        case AutoSpinStop::Tap: return "spin tapped";
        case AutoSpinStop::BonusGame: return "bonus game";
        case AutoSpinStop::JackpotOrSena: return "jackpot or Sena";
        case AutoSpinStop::Win: return "win limit";
        case AutoSpinStop::LossLimit: return "loss limit";
        case AutoSpinStop::Prompt: return "prompt";
        case AutoSpinStop::NotEnoughCredits: return "not enough credits";
        case AutoSpinStop::Refused: return "spin refused";
        case AutoSpinStop::LeftScreen: return "left the screen";
        case AutoSpinStop::Background: return "background";
    }
    return "?";
}

void AutoSpin::start(const AutoSpinChoice& choice) {
    choice_ = choice;
    running_ = true;
    left_ = choice.spins;
    lastStop_ = AutoSpinStop::None;
}

void AutoSpin::spinMade() {
    if (running_ && !untilStopped() && left_ > 0) --left_;
}

bool AutoSpin::continueAfter(const AutoSpinSpin& spin) {
    if (!running_) return false;
    // The order picks the reason: a last spin that also reaches the win limit ends as Win, not
    // CountDone.
    if (choice_.stopOnWinAtLeast != 0 && spin.paid >= std::int64_t{choice_.stopOnWinAtLeast}) stop(AutoSpinStop::Win);
    else if (choice_.stopBelowCredit != 0 && spin.credit < choice_.stopBelowCredit) stop(AutoSpinStop::LossLimit);
    else if (!untilStopped() && left_ <= 0) stop(AutoSpinStop::CountDone);
    return running_;
}

void AutoSpin::stop(AutoSpinStop why) {
    // The first reason is kept: a later stop finds no run and cannot overwrite it.
    if (!running_) return;
    running_ = false;
    lastStop_ = why;
}

}  // namespace play
