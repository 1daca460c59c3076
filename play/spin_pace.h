// How fast a spin is presented. Quick spin, a switch the player keeps in the preferences, runs
// the same presentation (every phase, every cue, in the same order) with its waits shortened
// and the prize counted in bigger strides; off by default.
#pragma once

namespace play {

// The preference that keeps the switch: nonzero is quick.
inline constexpr const char* kQuickSpinKey = "quickSpin";

struct SpinPace {
    double waits = 1.0;          // each wait of the presentation lasts this share of its time
    int countStepsPerWait = 1;   // steps of the prize count made between two of its waits
};
inline constexpr SpinPace kNormalPace{1.0, 1};
inline constexpr SpinPace kQuickPace{0.4, 4};

}  // namespace play
