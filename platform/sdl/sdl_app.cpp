/*
 * Creates the window backend, builds the app on it, lets the caller set it up, then stays in the
 * frame loop until that ends, turning a failed start into exit status 1.
 */
#include "platform/sdl/sdl_app.h"

#include "platform/loop/app.h"
#include "platform/sdl/sdl_log.h"

namespace platform::sdl {

int runWindowed(const std::string& firstScreen, const std::function<void(App&)>& setup,
                const SdlBackendOptions& options) {
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options, &error);
    if (!backend) return 1;
    int status = 0;
    {
        App app(*backend);
        if (setup) setup(app);
        // Checked only after setup has run, since setup may register the screens.
        if (!app.screens().has(firstScreen)) {
            logLine("No screen named \"" + firstScreen + "\" to start with");
            status = 1;
        } else {
            app.openScreen(firstScreen);
            app.run();
        }
    }  // the app (and everything its screens hold) goes before the window
    return status;
}

}  // namespace platform::sdl
