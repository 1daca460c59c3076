// Frame time of the toolkit on the headless backend: a busy screen of 200 images and 50
// labels under nested panels, with a few sequences and per-frame hooks running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/platform/busy_screen.h"
#include "platform/scene/canvas.h"
#include "platform/headless/driver.h"

using namespace platform;

namespace {

// The busy screen, drawn through the camera with the showcase's pictures.
void buildBusyScreen(GameObject& root) {
    GameObject& canvas = root.addUiChild("Canvas");
    canvas.add<Canvas>(CanvasMode::Camera);
    benchscreen::fillBusyPanels(canvas, [](int, int i) { return i % 2 ? "showcase/star.svg" : "showcase/disc.svg"; });
}

void BM_HeadlessFrame_200Images50Labels(benchmark::State& state) {
    setenv("VM_ASSETS", VM_CORE_BENCH_ASSETS, 1);
    HeadlessDriver d;
    d.backend().setRecording(state.range(0) != 0);
    d.app().screens().add("Busy", buildBusyScreen);
    d.open("Busy");
    int n = 0;
    for (auto _ : state) {
        // Labels change every frame, as a counting credit display does.
        d.find("Canvas/Panel0/L0")->get<Label>()->setText("<b>" + std::to_string(n++) + "</b>");
        d.frames(1);
    }
    const auto stats = d.app().lastDrawStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
}
BENCHMARK(BM_HeadlessFrame_200Images50Labels)->Arg(1)->Arg(0)->ArgName("recording")->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithTap(benchmark::State& state) {
    setenv("VM_ASSETS", VM_CORE_BENCH_ASSETS, 1);
    HeadlessDriver d;
    d.app().screens().add("Busy", buildBusyScreen);
    d.open("Busy");
    for (auto _ : state) d.tapAtLayout({400.f, 450.f});
}
BENCHMARK(BM_HeadlessFrameWithTap)->Unit(benchmark::kMicrosecond);

void BM_ThousandSequencesResumed(benchmark::State& state) {
    HeadlessDriver d;
    GameObject& o = d.scene().create("Owner");
    for (int i = 0; i < 1000; ++i) o.startSequence(benchscreen::spin(o.handle()));
    for (auto _ : state) d.frames(1);
}
BENCHMARK(BM_ThousandSequencesResumed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
