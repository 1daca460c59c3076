#include "app/game_start.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <build_config.h>

#include "app/screens.h"
#include "platform/host/device_host.h"
#include "platform/loop/app.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/folders.h"
#include "platform/phone/phone_services.h"
#include "platform/sdl/sdl_backend.h"
#include "widgets/screen_fitting.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace app {

namespace {

class StoppedClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() override { return at_; }

private:
    std::chrono::system_clock::time_point at_ = std::chrono::system_clock::now();
};

// Seconds since the process started (the kernel's start time; 1 / CLK_TCK resolution).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Fields after the command name: state is field 3, starttime field 22.
    std::size_t pos = close + 2;
    for (int field = 3; field < 22; ++field) {
        pos = text.find(' ', pos);
        if (pos == std::string::npos) return -1.0;
        ++pos;
    }
    const double startTicks = std::strtod(text.c_str() + pos, nullptr);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int runGame(const RunOptions& options) {
    const auto entered = std::chrono::steady_clock::now();
    const double startedBeforeEntry = secondsSinceProcessStart();
    const char* report = std::getenv("VM_STARTUP_REPORT");
    const bool startupReport = options.startupReport || options.exitAfterFirstMenuFrame ||
                               (report && *report && std::strcmp(report, "0") != 0);

    const bool reproducible = options.reproducible.has_value();
    // A simulator build and a reproducible run start every run from the start-up credit: they
    // must not save over the player's stored state (a reproducible run plays spins and awards),
    // so they keep their state in memory.
    platform::host::DeviceHostOptions deviceOptions{.memoryOnly = build_config::SIMULATOR || reproducible};
    if (reproducible) deviceOptions.seed = options.reproducible->seed;
    platform::host::DeviceHost device(deviceOptions);
    if (device.alreadyRunning()) {
        std::fprintf(stderr,
                     "Vorla Mokel is already running with this player's data (%s).\n"
                     "Close the other window first: two games on one saved state would overwrite each other's "
                     "credit.\n",
                     device.dataFolder().c_str());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The store may have been created, repaired or backed up while opening.
    device.prefs().setAfterSave(platform::web::syncPlayerFolder);
    platform::web::syncPlayerFolder();
#endif
    StoppedClock stoppedClock;
    const engine::Host deviceHost = device.host();
    const engine::Host host =
        reproducible ? engine::Host{deviceHost.random, stoppedClock, deviceHost.prefs, deviceHost.log} : deviceHost;

    platform::sdl::SdlBackendOptions windowOptions;
    if (const char* assets = std::getenv("VM_ASSETS"); !(assets && *assets)) windowOptions.assetRoot = VM_ASSET_ROOT;
    // Sprites rasterised in one run are read back in the next instead of rasterised again.
    windowOptions.spriteCacheFolder = phone::cacheFolder() / "sprites";
    if (reproducible) windowOptions.fixedStep = options.reproducible->frameStep;
    std::string error;
    auto backend = platform::sdl::SdlBackend::create(windowOptions, &error);
    if (!backend) {
        std::fprintf(stderr,
                     "The game window could not be opened (%s).\n"
                     "Without a display, run it in a virtual one:\n"
                     "  xvfb-run -s '-screen 0 1280x720x24' %s\n"
                     "or offscreen (frames are drawn but not shown):\n"
                     "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy %s\n",
                     error.c_str(), options.programName, options.programName);
        return 1;
    }

    // The phone's services outlive the app, whose objects use them until they go.
    phone::PhoneServices phoneServices;
    platform::App app(*backend);
    phone::ads::watchWindowFocus(app);
    app::addAppScreens(app.screens(), host,
                       reproducible ? std::optional<std::uint32_t>(std::uint32_t(options.reproducible->seed)) : std::nullopt);
    app.onBeforeQuit([&device] { device.close(); });
    widgets::refitWhenResized(app);  // the desktop window is resized, the browser's page turns with the phone

    bool reported = false;
    app.onEndOfFrame([&] {
        if (reported || app.currentScreen() != "MainMenu") return;
        reported = true;
#ifdef __EMSCRIPTEN__
        platform::web::markFirstMenuFrame();
#endif
        if (startupReport) {
            const auto now = std::chrono::steady_clock::now();
            const double sinceMain = std::chrono::duration<double>(now - options.mainEntered).count();
            const double sinceEntry = std::chrono::duration<double>(now - entered).count();
            const double sinceStart = startedBeforeEntry > 0 ? startedBeforeEntry + sinceEntry : sinceMain;
            std::printf("first main menu frame: %.1f ms after process start (%.1f ms after main)\n", sinceStart * 1000.0,
                        sinceMain * 1000.0);
            std::fflush(stdout);
        }
        if (options.exitAfterFirstMenuFrame) app.quit();
    });
    if (options.beforeFirstFrame) options.beforeFirstFrame(app);

    app.openScreen(app::kStartScreen);
#ifdef __EMSCRIPTEN__
    platform::web::runOnAnimationFrames(app);
#else
    app.run();
    return 0;
#endif
}

}  // namespace app
