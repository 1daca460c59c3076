// What the history and fairness screens need of the app-wide manager on "m": the engine (its
// spin history and the lines x bet being played), the cues, and where the fairness screen goes
// back to. The game manager implements it; going through it keeps these screens below app/.
#pragma once

#include <cstdint>
#include <string>

#include "assets/cues.h"
#include "engine/slot.h"

namespace fairness {

class RecordsHost {
public:
    virtual ~RecordsHost() = default;
    virtual const engine::Slot& recordsSlot() = 0;
    // The device clock now, in seconds since 1970 UTC, as the engine reads it.
    virtual std::uint32_t recordsNow() = 0;
    // Plays a cue of the game's cue table (assets/cues.h).
    virtual void play(sounds::Cue cue) = 0;
    // The screen the fairness screen goes back to: the one it was opened from.
    virtual std::string& fairnessBackTo() = 0;

    // The host on "m" of the running app, or nullptr before the start screen has made it.
    static RecordsHost* find();
};

}  // namespace fairness
