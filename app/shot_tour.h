// A visit of every screen of the app shell that saves one picture of each, for judging the
// layouts at a window size: screen_<name>_<w>x<h>.png in a folder. Runs in the real window (or
// offscreen) on the running app, then ends the app.
#pragma once

#include <string>

namespace platform {
class App;
}

namespace app {

// Starts the visit once the main menu is open; `writePng` saves a captured frame.
void startShotTour(platform::App& app, std::string folder);

}  // namespace app
