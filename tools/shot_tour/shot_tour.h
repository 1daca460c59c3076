// A visit of every screen of the game that saves one picture of each, for judging the layouts at
// a window size: screen_<name>_<w>x<h>.png in a folder. It runs on the running game (in the real
// window, offscreen, or on the headless backend of a test) and ends the app after its last
// picture. It drives the game the way a test does: by the names of its objects, taps where a
// player taps, the play screen's host and the engine (player.h).
//
// With VM_SHOT_TOUR_SPINS=1 it also plays spins: the play screen mid-spin, with winning lines and
// with a big win, and a spin forced into each bonus game, pictured at the game's moments.
//
// With VM_SHOT_TOUR_RESIZE="1024x768,2400x1080" each picture is followed by the window resized to
// each of those shapes, pictured as screen_<name>_resized_<w>x<h>.png, and then given its first
// size back: the screens as they refit when a player resizes the window under them.
#pragma once

#include <memory>
#include <string>

namespace platform {
class App;
}

namespace tour {

struct Outcome {
    bool finished = false;  // every stop was pictured
    std::string stoppedBy;  // why the tour ended early (logged as well)
};

// Starts the visit on `app` before its first frame (the first picture is of that frame). The
// outcome fills in as the tour goes.
std::shared_ptr<const Outcome> startShotTour(platform::App& app, std::string folder);

}  // namespace tour
