// The game in a real window: what main() calls on the desktop (and on the phone).
#pragma once

#include "platform/sdl/sdl_backend.h"

#include <functional>
#include <string>

namespace platform {
class App;
}

namespace platform::sdl {

// Opens the window, makes the frame loop on it, lets `setup` register the screens (and anything
// else that needs the app), opens `firstScreen` and runs paced frames until the player closes
// the window or the game quits. Answers the process's exit status: 0, or 1 when no window could
// be opened or the first screen is unknown.
int runWindowed(const std::string& firstScreen, const std::function<void(App&)>& setup,
                const SdlBackendOptions& options = {});

}  // namespace platform::sdl
