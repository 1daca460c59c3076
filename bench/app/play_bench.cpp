// The play screen in the real window backend, offscreen at 1280 x 720 unless VM_WINDOW_SIZE says
// otherwise: the time from the Play tap to the play screen's first drawn frame, the frame time
// and the main thread's processor time while spins are presented (reels turning, lines, the
// count), and the peak memory with the play screen open.
//
//   [VM_WINDOW_SIZE=2400x1080] build/bench/app/vm_play_bench [spins]
//                                                 (SDL_VIDEODRIVER=offscreen unless DISPLAY is set)
//
// Every spin draws a grid that wins (10 bets on one line at bet 1, or 25 bets at bet 10), so each
// presentation runs its reels, its lines and a count. Frames are paced at the window's 60 a
// second; a frame's time is the work of app.frame() alone, not the wait for the next one.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cue_loader.h"
#include "app/game_manager.h"
#include "app/menus/menus.h"
#include "app/screens.h"
#include "platform/loop/app.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/host/system_clock.h"
#include "platform/phone/phone_services.h"
#include "platform/sdl/sdl_backend.h"
#include "play/g_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Grid = std::array<const char*, 3>;

// The grid of every spin: the draws that make the engine show it, then a seeded generator for
// everything else.
class WinningDraws final : public engine::Random {
public:
    explicit WinningDraws(const engine::Slot*& slot) : slot_(slot) {}
    std::int32_t range(std::int32_t min, std::int32_t max) override { return fallback_.range(min, max); }
    void fillRange(std::int32_t min, std::int32_t max, std::span<std::int32_t> out) override {
        if (out.size() != 15 || !slot_) return engine::Random::fillRange(min, max, out);
        const engine::Slot& s = *slot_;
        const Grid& g = s.data.bet == 1 ? kTenBets : kTwentyFiveBets;
        const auto& w = s.data.bet == 1 ? s.iconFrequenceB1 : s.iconFrequenceBx;
        int n = 0;
        for (int reel = 0; reel < 5; ++reel)
            for (int row = 0; row < 3; ++row) {
                const int icon = g[row][reel] - '0';
                std::int32_t before = 0;
                for (int i = 0; i < icon; ++i) before += w[i];
                out[n++] = before;
            }
    }

private:
    static constexpr Grid kTenBets = {"41424", "12323", "32312"};
    static constexpr Grid kTwentyFiveBets = {"61110", "24514", "33969"};
    const engine::Slot*& slot_;
    platform::host::Prng fallback_{42};
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's processor time in ms: what a frame cost, whatever else the machine is doing.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sdl::SdlBackendOptions options;
    options.windowSize = {1280, 720};
    options.assetRoot = VM_ASSET_ROOT;
    // Rasters kept on disk as the game keeps them, in a folder of this run: the first open
    // rasterises, as a first start does, and a picture dropped with its screen is read back.
    char folder[] = "/tmp/vm-play-bench-XXXXXX";
    if (mkdtemp(folder)) options.spriteCacheFolder = folder;
    std::string error;
    auto backend = platform::sdl::SdlBackend::create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }

    const engine::Slot* slotForDraws = nullptr;
    WinningDraws random(slotForDraws);
    platform::host::SystemClock clock;
    platform::host::MemoryPrefs prefs;
    platform::host::MemoryLog log(false);
    phone::PhoneServices phoneServices;  // as the game has them
    platform::App app(*backend);
    app::addAppScreens(app.screens(), engine::Host{random, clock, prefs, log});
    app.openScreen(app::kStartScreen);

    auto runUntil = [&](auto done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (!done() && Clock::now() < end) app.frame();
        return done();
    };
    if (!runUntil([&] { return app.currentScreen() == "MainMenu"; }, 10.0)) {
        std::fprintf(stderr, "the main menu did not open\n");
        return 1;
    }
    app::GameManager* gm = app::GameManager::find();
    slotForDraws = &gm->slot;
    auto* loader = app.scene().find("m")->get<app::CueLoader>();
    runUntil([&] { return loader && loader->done(); }, 10.0);

    // The Play tap to the play screen's first drawn frame, a few times over (menu and back).
    std::vector<double> opens;
    for (int i = 0; i < 7; ++i) {
        runUntil([&] { return app.currentScreen() == "MainMenu"; }, 5.0);
        for (int f = 0; f < 10; ++f) app.frame();
        auto* menu = app.scene().find("Canvas")->get<app::MainMenu>();
        const auto tapped = Clock::now();
        menu->OnPlayButtonClick();  // what the tap's handler does, inside the frame of the tap
        app.frame();                // the screen changes at the end of this frame and is drawn in it
        while (app.currentScreen() != "Gameplay") app.frame();
        opens.push_back(ms(Clock::now() - tapped));
        app.openScreen("MainMenu");
        app.frame();
    }
    runUntil([&] { return app.currentScreen() == "MainMenu"; }, 5.0);
    app.openScreen("Gameplay");
    runUntil([&] { return app.currentScreen() == "Gameplay"; }, 5.0);
    for (int f = 0; f < 30; ++f) app.frame();

    if (const char* hide = std::getenv("HIDE")) {
        std::string list = hide;
        std::size_t at = 0;
        while (at <= list.size()) {
            const std::size_t end = std::min(list.find(',', at), list.size());
            const std::string name = list.substr(at, end - at);
            if (auto* o = app.scene().find("Manager")->findDeep(name)) o->hide();
            else if (auto* o2 = app.scene().find(name)) o2->hide();
            at = end + 1;
        }
    }
    // Presentations: half at bet 1 (10 credits counted), half at bet 10 (250 counted).
    auto* g = app.scene().find("Manager")->get<play::gManager>();
    std::vector<double> frames, cpuFrames;
    for (int s = 0; s < spins; ++s) {
        gm->slot.data.bet = s % 2 == 0 ? 1 : 10;
        if (gm->slot.data.credit < 1000) gm->slot.addCredit(100000);
        g->OnBetClick();
        const std::size_t first = frames.size();
        while (g->presenting()) {
            const auto t0 = Clock::now();
            const double c0 = cpuMs();
            app.frame();
            frames.push_back(ms(Clock::now() - t0));
            cpuFrames.push_back(cpuMs() - c0);
            if (std::getenv("SLOW") && cpuFrames.back() > 8.0)
                std::printf("  slow frame: spin %d, frame %zu of it, %.1f ms\n", s, frames.size() - first, cpuFrames.back());
            backend->waitForNextFrame();  // paced as in the window: every frame shows something new
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (!options.spriteCacheFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(options.spriteCacheFolder, ec);
    }

    const platform::SizeI window = backend->screenSize();
    std::printf("renderer: %s, window %dx%d, %llu frames drawn, %llu unchanged\n", backend->rendererName().c_str(),
                window.w, window.h, static_cast<unsigned long long>(backend->framesPresented()),
                static_cast<unsigned long long>(backend->framesUnchanged()));
    // The first open rasterises the play screen's pictures; later ones find them made.
    std::printf("play tap to first play-screen frame: first %.1f ms, then median %.1f ms (min %.1f, max %.1f, %zu opens)\n",
                opens.front(), percentile(std::vector<double>(opens.begin() + 1, opens.end()), 0.5),
                percentile(opens, 0.0), percentile(opens, 1.0), opens.size());
    std::printf("frame time during %d presentations: median %.2f ms, p99 %.2f ms, max %.2f ms (%zu frames)\n", spins,
                percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0), frames.size());
    std::printf("main-thread processor time of those frames: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                percentile(cpuFrames, 0.5), percentile(cpuFrames, 0.99), percentile(cpuFrames, 1.0));
    std::printf("peak memory (max resident set): %.1f MiB; sprite textures now %zu (%zu stretched copies), %.1f MiB\n",
                double(usage.ru_maxrss) / 1024.0, backend->sprites().cachedTextures(), backend->sprites().fittedTextures(),
                double(backend->sprites().textureBytes()) / (1024.0 * 1024.0));
    return 0;
}
