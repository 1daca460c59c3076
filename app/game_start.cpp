#include "app/game_start.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <build_config.h>

#include "app/cue_loader.h"
#include "app/screens.h"
#include "platform/host/device_host.h"
#include "platform/host/process_end.h"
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

// A moment of the run on the system's monotonic clock, which every process reads alike: a
// program that starts the game and waits for its end measures from the same clock (the
// start-up benchmark, bench/app/start_bench.cpp).
void reportAtMonotonicClock(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s at %.6f s on the monotonic clock\n", what, double(now.tv_sec) + now.tv_nsec * 1e-9);
    std::fflush(stdout);
}

// Everything a run is made of, built in the order of open() and taken apart in reverse: the
// host pieces, the window, the phone's services (which outlive the app, whose objects use them
// until they go) and the app.
class GameRun {
public:
    explicit GameRun(const RunOptions& options)
        : options_(options), startedBeforeEntry_(secondsSinceProcessStart()) {}

    // Opens the player's data and the window and sets the app up; answers 0, or the process's
    // exit status when the run cannot start (explained on stderr).
    int open();
    // Runs the frames until the app quits; in the browser the page runs them and this does not
    // return.
    void play();

private:
    void onEndOfFrame();

    const RunOptions options_;
    const std::chrono::steady_clock::time_point entered_ = std::chrono::steady_clock::now();
    const double startedBeforeEntry_;
    bool startupReport_ = false;
    bool reported_ = false;
    std::size_t madeBeforeMenu_ = 0;  // pictures the frames before the menu's made
    std::unique_ptr<platform::host::DeviceHost> device_;
    StoppedClock stoppedClock_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<platform::sdl::SdlBackend> backend_;
    std::unique_ptr<phone::PhoneServices> phoneServices_;
    std::unique_ptr<platform::App> app_;
};

int GameRun::open() {
    const char* report = std::getenv("VM_STARTUP_REPORT");
    startupReport_ = options_.startupReport || options_.exitAfterFirstMenuFrame ||
                     (report && *report && std::strcmp(report, "0") != 0);

    const bool reproducible = options_.reproducible.has_value();
    // A simulator build and a reproducible run start every run from the start-up credit: they
    // must not save over the player's stored state (a reproducible run plays spins and awards),
    // so they keep their state in memory.
    platform::host::DeviceHostOptions deviceOptions{.memoryOnly = build_config::SIMULATOR || reproducible};
    if (reproducible) deviceOptions.seed = options_.reproducible->seed;
    device_ = std::make_unique<platform::host::DeviceHost>(deviceOptions);
    if (device_->alreadyRunning()) {
        std::fprintf(stderr,
                     "Vorla Mokel is already running with this player's data (%s).\n"
                     "Close the other window first: two games on one saved state would overwrite each other's "
                     "credit.\n",
                     device_->dataFolder().c_str());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The store may have been created, repaired or backed up while opening.
    device_->prefs().setAfterSave(platform::web::syncPlayerFolder);
    platform::web::syncPlayerFolder();
#endif
    const engine::Host deviceHost = device_->host();
    host_ = std::make_unique<engine::Host>(
        reproducible ? engine::Host{deviceHost.random, stoppedClock_, deviceHost.prefs, deviceHost.log} : deviceHost);

    platform::sdl::SdlBackendOptions windowOptions;
    if (const char* assets = std::getenv("VM_ASSETS"); !(assets && *assets)) windowOptions.assetRoot = VM_ASSET_ROOT;
    // Sprites rasterised in one run are read back in the next instead of rasterised again.
    if (const std::filesystem::path cache = phone::cacheFolder(); !cache.empty()) {
        windowOptions.spriteCacheFolder = cache / "sprites";
#ifndef __EMSCRIPTEN__
        // And so are the sound cues rendered in one run (a page's cache folder lasts as long as
        // the page, and its worker threads reach files only through the page's own thread).
        app::CueLoader::setCacheFolder(cache / "cues");
#endif
    }
    if (reproducible) windowOptions.fixedStep = options_.reproducible->frameStep;
    std::string error;
    backend_ = platform::sdl::SdlBackend::create(windowOptions, &error);
    if (!backend_) {
        std::fprintf(stderr,
                     "The game window could not be opened (%s).\n"
                     "Without a display, run it in a virtual one:\n"
                     "  xvfb-run -s '-screen 0 1280x720x24' %s\n"
                     "or offscreen (frames are drawn but not shown):\n"
                     "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy %s\n",
                     error.c_str(), options_.programName, options_.programName);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    platform::web::keepRunningWhenPageLeft();
#endif

    phone::PhoneSettings phoneSettings = phone::PhoneSettings::fromEnvironment();
    // Without the instance lock nothing is sold: a purchase needs its ledger in the data folder.
    phoneSettings.store.keepNothing = device_->savesOff();
    phoneServices_ = std::make_unique<phone::PhoneServices>(std::move(phoneSettings));
    app_ = std::make_unique<platform::App>(*backend_);
    platform::App& app = *app_;
    phone::ads::watchWindowFocus(app);
    app::addAppScreens(app.screens(), *host_,
                       reproducible ? std::optional<std::uint32_t>(std::uint32_t(options_.reproducible->seed)) : std::nullopt,
                       device_->savesOff());
    if (startupReport_) app.onBeforeQuit([] { reportAtMonotonicClock("quit asked"); });
    app.onBeforeQuit([this] { device_->close(); });
    widgets::refitWhenResized(app);  // the desktop window is resized, the browser's page turns with the phone
    app.onEndOfFrame([this] { onEndOfFrame(); });
    if (options_.beforeFirstFrame) options_.beforeFirstFrame(app);
    return 0;
}

void GameRun::onEndOfFrame() {
    const std::size_t made = backend_->sprites().madeForFrames();
    if (reported_ || app_->currentScreen() != "MainMenu") {
        madeBeforeMenu_ = made;
        return;
    }
    reported_ = true;
#ifdef __EMSCRIPTEN__
    platform::web::markFirstMenuFrame();
#endif
    if (startupReport_) {
        const auto now = std::chrono::steady_clock::now();
        const double sinceMain = std::chrono::duration<double>(now - options_.mainEntered).count();
        const double sinceEntry = std::chrono::duration<double>(now - entered_).count();
        const double sinceStart = startedBeforeEntry_ > 0 ? startedBeforeEntry_ + sinceEntry : sinceMain;
        std::printf("first main menu frame: %.1f ms after process start (%.1f ms after main)\n", sinceStart * 1000.0,
                    sinceMain * 1000.0);
        // Made while the start screen held, the menu's pictures cost its first frame nothing.
        std::printf("pictures made for the first main menu frame: %zu\n", made - madeBeforeMenu_);
        reportAtMonotonicClock("first main menu frame");
    }
    if (options_.exitAfterFirstMenuFrame) app_->quit();
}

void GameRun::play() {
    app_->openScreen(app::kStartScreen);
#ifdef __EMSCRIPTEN__
    platform::web::runOnAnimationFrames(*app_);
#else
    app_->run();
#endif
}

}  // namespace

int runGame(const RunOptions& options) {
#ifdef __EMSCRIPTEN__
    // The page runs the frames once this call has handed control back to it, and the stack
    // this call stands on is given back then (and used again by every later call): a run built
    // here on the stack would be overwritten. So the run lives on the heap for as long as the
    // page does, and is never taken apart.
    auto* run = new GameRun(options);
    if (const int status = run->open(); status != 0) {
        delete run;
        return status;
    }
    run->play();  // does not return
    return 0;
#else
    GameRun run(options);
    if (const int status = run.open(); status != 0) return status;
    run.play();
    if (options.endProcessAtQuit) {
        // Nothing is left to save (the log is written line by line, a cue half written is a
        // temporary file the next start removes), and a thread still closing the audio device
        // ends with the process instead of outliving the pieces it was started from. The
        // process's memory is freed after its end (platform/host/process_end.h).
        std::fflush(nullptr);
        platform::host::endProcessNow(0);
    }
    return 0;
#endif
}

}  // namespace app
