// The tour's stops: one picture each, in order. The tour opens the stop's screen, prepares it,
// waits until it is ready and for its settling time, saves the picture, then puts away what the
// stop opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/app.h"

namespace tour {

struct Stop {
    std::string name;    // the file's part: screen_<name>_<w>x<h>.png
    std::string screen;  // the screen to open ("" = stay)
    std::function<void(platform::App&)> prepare;
    double settle;  // seconds for ads and the store to answer before the picture
    std::function<void(platform::App&)> after = nullptr;
    // When set, the picture waits (after prepare) until this answers true, then for `settle`.
    std::function<bool(platform::App&)> ready = nullptr;
    // When set, the stop is not prepared until this answers true (the screen must be at rest).
    std::function<bool(platform::App&)> readyToPrepare = nullptr;
    // When set, the stop cannot be taken and the tour ends: it answers why (a bonus game that
    // did not reach its moment).
    std::function<std::string()> failed = nullptr;
};

// The play screen: at rest, then (with `spins`) mid-spin, with winning lines and with a big win,
// then its prompts and awards, each put away after its picture (play_stops.cpp).
void addPlayScreenStops(std::vector<Stop>& stops, bool spins);

// A spin forced into each bonus game and the game played through, pictured at its moments
// (bonus_visits.cpp).
void addBonusStops(std::vector<Stop>& stops);

// The play screen's spin pictures and the bonus games take real spins (on the saved state the
// tour keeps in memory, never the player's) and most of the tour's time: the tour takes them only
// when asked to with VM_SHOT_TOUR_SPINS=1. Logs the skip.
bool maySpin();
// A tap on the play screen's spin button; false (logged) when it did not land.
bool tapSpin(platform::App& app);

}  // namespace tour
