// Frame time of the toolkit on the headless backend: a busy screen of 200 images and 50
// labels under nested panels, with a few sequences and per-frame hooks running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/headless/driver.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sequence.h"

using namespace platform;

namespace {

Sequence spin(ObjectHandle o) {
    for (;;) {
        co_await nextFrame();
        if (GameObject* g = o.get()) g->setLocalRotation(g->localRotation() + 1.f);
    }
}

// 10 panels of 20 images each and 5 labels each; every tenth image turns.
void buildBusyScreen(GameObject& root) {
    GameObject& canvas = root.addUiChild("Canvas");
    canvas.add<Canvas>(CanvasMode::Camera);
    for (int p = 0; p < 10; ++p) {
        GameObject& panel = canvas.addUiChild("Panel" + std::to_string(p), {150.f, 800.f});
        panel.setAnchoredPosition({-700.f + p * 155.f, 0.f});
        for (int i = 0; i < 20; ++i) {
            GameObject& img = panel.addUiChild(std::to_string(i), {60.f, 36.f});
            img.setAnchors({0.5f, 1.f}, {0.5f, 1.f});
            img.setAnchoredPosition({0.f, -20.f - i * 38.f});
            img.add<Image>(i % 2 ? "showcase/star.svg" : "showcase/disc.svg", Color{1.f, 1.f, 1.f, 0.9f});
            if (i == 0) img.add<Button>();
            if (i % 10 == 5) img.startSequence(spin(img.handle()));
        }
        for (int l = 0; l < 5; ++l) {
            GameObject& lab = panel.addUiChild("L" + std::to_string(l), {140.f, 30.f});
            lab.setAnchors({0.5f, 0.f}, {0.5f, 0.f});
            lab.setAnchoredPosition({0.f, 20.f + l * 32.f});
            std::string text = "<b>";
            text.append(std::to_string(p * 100 + l)).append("</b> credits");
            Label& t = lab.add<Label>(text, 24.f);
            t.setRich(true);
        }
    }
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
    for (int i = 0; i < 1000; ++i) o.startSequence(spin(o.handle()));
    for (auto _ : state) d.frames(1);
}
BENCHMARK(BM_ThousandSequencesResumed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
