// A visit of every screen of the app shell that saves one picture of each, for judging the
// layouts at a window size: screen_<name>_<w>x<h>.png in a folder. Runs in the real window (or
// offscreen) on the running app, then ends the app.
//
// With VM_SHOT_TOUR_RESIZE="1024x768,2400x1080" each picture is followed by the window resized to
// each of those shapes, pictured as screen_<name>_resized_<w>x<h>.png, and then given its first
// size back: the screens as they refit when a player resizes the window under them.
#pragma once

#include <string>

namespace platform {
class App;
}

namespace app {

// Starts the visit once the main menu is open; `writePng` saves a captured frame.
void startShotTour(platform::App& app, std::string folder);

}  // namespace app
