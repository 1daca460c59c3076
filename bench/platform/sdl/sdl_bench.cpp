// Frame time of a busy screen drawn through SdlBackend, and the CPU an idle window costs.
//
//   build-x/bench/platform/sdl/vm_sdl_bench                       (offscreen unless DISPLAY is set)
//   xvfb-run -s "-screen 0 1280x720x24" build-x/bench/platform/sdl/vm_sdl_bench --benchmark_filter=Idle
#include "assets/art_names.h"
#include "bench/platform/busy_screen.h"
#include "platform/loop/app.h"
#include "platform/ui/button.h"
#include "platform/scene/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/scene/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/scene/sequence.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace platform;
using platform::sdl::SdlBackend;

std::unique_ptr<SdlBackend> openWindow() {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdl::SdlBackendOptions options;
    options.windowSize = {1280, 720};
    options.assetRoot = VM_ASSET_ROOT;
    return SdlBackend::create(options);
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// A busy screen: the night scene, 200 reel icons (20 x 10 at 56 px, some turning) and 50
// labels, `counting` of which show a number that changes every frame.
void drawBusyFrame(SdlBackend& b, int frame, int counting) {
    b.beginFrame({0.f, 0.f, 0.f, 1.f});
    b.drawSprite({art::kNightScene, {0.f, 0.f, 1280.f, 720.f}, 0.f, {}, false});
    for (int i = 0; i < 200; ++i) {
        int col = i % 20, row = i / 20;
        float turn = (i % 25 == 0) ? float(frame % 360) : 0.f;
        b.drawSprite({art::icon(row % 3, i % 10), {20.f + col * 62.f, 20.f + row * 62.f, 56.f, 56.f}, turn,
                      {1.f, 1.f, 1.f, i % 7 == 0 ? 0.6f : 1.f}, i % 11 == 0});
    }
    for (int i = 0; i < 50; ++i) {
        std::string text = i < counting ? std::to_string(1000 + frame + i) : "Credit " + std::to_string(i * 100);
        TextDraw t;
        t.runs = {{text, {1.f, 0.9f, 0.3f, 1.f}, i % 5 == 0}};
        t.font = i % 2 ? "fonts/display.ttf" : "fonts/body.ttf";
        t.sizePx = 20.f + float(i % 4) * 4.f;
        t.box = {20.f + float(i % 5) * 250.f, 650.f - float(i / 5) * 14.f, 240.f, 40.f};
        b.drawText(t);
    }
    b.endFrame();
}

void BM_SdlFrame200Images50Labels(benchmark::State& state) {
    auto b = openWindow();
    if (!b) {
        state.SkipWithError("no window");
        return;
    }
    const int counting = int(state.range(0));
    int frame = 0;
    drawBusyFrame(*b, frame++, counting);  // rasters and label textures made once
    for (auto _ : state) drawBusyFrame(*b, frame++, counting);
    state.SetLabel(b->rendererName() + ", " + std::to_string(counting) + " labels changing");
    state.counters["presented"] = double(b->framesPresented());
}
BENCHMARK(BM_SdlFrame200Images50Labels)->Arg(0)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The same frame every time: what an idle screen costs the backend once it is on screen.
void BM_SdlFrameUnchanged(benchmark::State& state) {
    auto b = openWindow();
    if (!b) {
        state.SkipWithError("no window");
        return;
    }
    drawBusyFrame(*b, 0, 0);
    for (auto _ : state) drawBusyFrame(*b, 0, 0);
    state.SetLabel(b->rendererName());
}
BENCHMARK(BM_SdlFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The same busy screen as a scene over the night background, with reel icons, run through the
// real frame loop.
void buildBusyScreen(GameObject& root) {
    GameObject& canvas = root.addUiChild("Canvas");
    canvas.add<Canvas>(CanvasMode::Overlay);
    GameObject& back = canvas.addUiChild("Back");
    back.stretchToParent();
    back.add<Image>(art::kNightScene);
    benchscreen::fillBusyPanels(canvas, [](int p, int i) { return art::icon(i % 3, (p + i) % 10); });
}

void BM_SdlAppFrame200Images50Labels(benchmark::State& state) {
    auto b = openWindow();
    if (!b) {
        state.SkipWithError("no window");
        return;
    }
    App app(*b);
    app.screens().add("Busy", buildBusyScreen);
    app.openScreen("Busy");
    app.frame();
    for (auto _ : state) app.frame();
    App::DrawStats stats = app.lastDrawStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.SetLabel(b->rendererName() + ", through the frame loop");
}
BENCHMARK(BM_SdlAppFrame200Images50Labels)->Unit(benchmark::kMillisecond);

// A menu-like screen for ten seconds at the paced 60 frames a second: CPU time over wall time.
// range(0) = 0: nothing moves; 1: one sprite turns, so every frame is drawn.
void BM_SdlIdleWindow(benchmark::State& state) {
    auto b = openWindow();
    if (!b) {
        state.SkipWithError("no window");
        return;
    }
    const bool moving = state.range(0) != 0;
    const int frames = 600;
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        double cpu0 = cpuSeconds(), wall0 = b->now();
        for (int f = 0; f < frames; ++f) {
            b->waitForNextFrame();
            b->pollInput();
            b->beginFrame({0.f, 0.f, 0.f, 1.f});
            b->drawSprite({art::kNightScene, {0.f, 0.f, 1280.f, 720.f}, 0.f, {}, false});
            for (int i = 0; i < 5; ++i)
                b->drawSprite({art::iconBare(i), {340.f + i * 130.f, 300.f, 120.f, 120.f}, moving && i == 2 ? float(f) : 0.f, {}, false});
            for (int i = 0; i < 4; ++i) {
                TextDraw t;
                t.runs = {{i == 0 ? "Vorla Mokel" : "Menu entry " + std::to_string(i), {1.f, 1.f, 1.f, 1.f}, false}};
                t.font = i == 0 ? "fonts/display.ttf" : "fonts/body.ttf";
                t.sizePx = i == 0 ? 64.f : 28.f;
                t.box = {340.f, 80.f + i * 60.f, 600.f, 60.f};
                b->drawText(t);
            }
            b->endFrame();
        }
        cpu = cpuSeconds() - cpu0;
        wall = b->now() - wall0;
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["fps"] = frames / wall;
    state.SetLabel(b->rendererName() + (b->vsync() ? " vsync" : " capped") + (moving ? ", one sprite turning" : ", still"));
}
BENCHMARK(BM_SdlIdleWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
