// The game in a window: the host pieces, the window, the screens, and the frame loop.
//
//   vorla_mokel                                  play
//   vorla_mokel --screenshot-dir DIR             save a picture of every screen, then quit (the
//                                                same game every time: fixed seed, fixed frame
//                                                step, clock stopped)
//   vorla_mokel --exit-after-first-menu-frame    quit once the main menu has been drawn
// With VM_STARTUP_REPORT=1 (or the last option) the time from process start to the first drawn
// frame of the main menu is printed on stdout.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <build_config.h>

#include "widgets/screen_fitting.h"
#include "app/screens.h"
#include "app/shot_tour.h"
#include "platform/loop/app.h"
#include "platform/host/device_host.h"
#include "platform/phone/ads_stand_in.h"
#include "platform/phone/folders.h"
#include "platform/phone/phone_services.h"
#include "platform/sdl/sdl_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace {

struct Options {
    std::string screenshotDir;
    bool exitAfterFirstMenuFrame = false;
    bool startupReport = false;
};

// What a screenshot tour plays with, so that every tour shows the same game on every machine:
// a fixed seed for the reels and for the bonus screens' own draws, frames a fixed step apart (a
// reel caught mid-spin stands where it would on any machine, fast or emulated), and a device
// clock that stands at the moment the game started (the store's countdowns read the same however
// long the tour takes).
constexpr std::uint64_t kTourSeed = 42;
constexpr double kTourFrameStep = 1.0 / 60.0;

class StoppedClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() override { return at_; }

private:
    std::chrono::system_clock::time_point at_ = std::chrono::system_clock::now();
};

void usage() {
    std::puts("usage: vorla_mokel [--screenshot-dir DIR] [--exit-after-first-menu-frame]");
}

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

int main(int argc, char** argv) {
    const auto mainEntered = std::chrono::steady_clock::now();
    const double startedBeforeMain = secondsSinceProcessStart();
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot-dir") == 0 && i + 1 < argc) {
            options.screenshotDir = argv[++i];
        } else if (std::strcmp(argv[i], "--exit-after-first-menu-frame") == 0) {
            options.exitAfterFirstMenuFrame = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            usage();
            return 2;
        }
    }
    const char* report = std::getenv("VM_STARTUP_REPORT");
    options.startupReport = options.exitAfterFirstMenuFrame || (report && *report && std::strcmp(report, "0") != 0);

    const bool tour = !options.screenshotDir.empty();
    // A simulator build and the screenshot tour start every run from the start-up credit: they
    // must not save over the player's stored state (the tour plays spins and awards), so they
    // keep their state in memory.
    platform::host::DeviceHostOptions deviceOptions{.memoryOnly = build_config::SIMULATOR || tour};
    if (tour) deviceOptions.seed = kTourSeed;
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
    StoppedClock tourClock;
    const engine::Host deviceHost = device.host();
    const engine::Host host = tour ? engine::Host{deviceHost.random, tourClock, deviceHost.prefs, deviceHost.log} : deviceHost;

    platform::sdl::SdlBackendOptions windowOptions;
    if (const char* assets = std::getenv("VM_ASSETS"); !(assets && *assets)) windowOptions.assetRoot = VM_ASSET_ROOT;
    // Sprites rasterised in one run are read back in the next instead of rasterised again.
    windowOptions.spriteCacheFolder = phone::cacheFolder() / "sprites";
    if (tour) windowOptions.fixedStep = kTourFrameStep;
    std::string error;
    auto backend = platform::sdl::SdlBackend::create(windowOptions, &error);
    if (!backend) {
        std::fprintf(stderr,
                     "The game window could not be opened (%s).\n"
                     "Without a display, run it in a virtual one:\n"
                     "  xvfb-run -s '-screen 0 1280x720x24' %s\n"
                     "or offscreen (frames are drawn but not shown):\n"
                     "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy %s\n",
                     error.c_str(), argv[0], argv[0]);
        return 1;
    }

    // The phone's services outlive the app, whose objects use them until they go.
    phone::PhoneServices phoneServices;
    platform::App app(*backend);
    phone::ads::watchWindowFocus(app);
    app::addAppScreens(app.screens(), host, tour ? std::optional<std::uint32_t>(kTourSeed) : std::nullopt);
    app.onBeforeQuit([&device] { device.close(); });
    widgets::refitWhenResized(app);  // the desktop window is resized, the browser's page turns with the phone

    bool reported = false;
    app.onEndOfFrame([&] {
        if (reported || app.currentScreen() != "MainMenu") return;
        reported = true;
#ifdef __EMSCRIPTEN__
        platform::web::markFirstMenuFrame();
#endif
        if (options.startupReport) {
            const double sinceMain =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - mainEntered).count();
            std::printf("first main menu frame: %.1f ms after process start (%.1f ms after main)\n",
                        (sinceMain + (startedBeforeMain > 0 ? startedBeforeMain : 0.0)) * 1000.0, sinceMain * 1000.0);
            std::fflush(stdout);
        }
        if (options.exitAfterFirstMenuFrame) app.quit();
    });
    if (!options.screenshotDir.empty()) app::startShotTour(app, options.screenshotDir);

    app.openScreen(app::kStartScreen);
#ifdef __EMSCRIPTEN__
    platform::web::runOnAnimationFrames(app);
#else
    app.run();
    return 0;
#endif
}
