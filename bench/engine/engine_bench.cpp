// The cost of one spin and of evaluating one grid, with the log off and a store in memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/slot.h"
#include "platform/host/device_host.h"

namespace {

using engine::Slot;
using engine::SlotDefs;
using engine::SlotGrid;
using engine::SlotState;

void BM_Play(benchmark::State& state) {
    platform::host::MemoryHost host(1);
    Slot slot(host.host());
    slot.init();
    for (int i = 0; i < 5; ++i) slot.betUp();  // bet 6, 25 lines: the simulator's settings
    for (auto _ : state) {
        // The credit is refilled before each spin, so the price of 6 x 25 = 150 stays covered
        // however many iterations the library chooses to run.
        slot.data.credit = 1'000'000;
        benchmark::DoNotOptimize(slot.play());
        // A spin that leaves the slot in another state would otherwise carry it into the next
        // iteration's play().
        slot.data.state = SlotState::BET;  // bonus games are not part of this figure
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Play);

// Each grid is copied out because the next shuffle overwrites slot.data.slot.
std::vector<SlotGrid> gridsDrawnBy(Slot& slot, int n) {
    std::vector<SlotGrid> grids(n);
    for (auto& g : grids) {
        slot.shuffleIcons();
        g = slot.data.slot;
    }
    return grids;
}

void BM_CheckPrizes(benchmark::State& state) {
    platform::host::MemoryHost host(2);
    Slot slot(host.host());
    slot.init();
    slot.data.bet = 6;
    // Drawing ahead of the timed loop keeps the shuffles out of the figure. The count must stay a
    // power of two, since the mask 4095 wraps the index: 4095 is followed by 4096 & 4095 = 0.
    const auto grids = gridsDrawnBy(slot, 4096);
    std::size_t i = 0;
    for (auto _ : state) {
        // This copy is timed along with checkPrizes(), while BM_PaylinesByWalk reads its grids in
        // place.
        slot.data.slot = grids[i++ & 4095];
        benchmark::DoNotOptimize(slot.checkPrizes());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckPrizes);

// The same paylines tried row by row, for comparison with the precomputed tables.
std::uint32_t paylinesByWalk(const SlotGrid& g) {
    std::uint32_t prize = 0;
    // Each line takes the first row that matches and then stops, so it adds at most one prize and
    // the order of the rows decides which.
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 67; ++i) {
            bool match = true;
            for (int k = 0; k < 5 && match; ++k) {
                const int want = SlotDefs::prizeLine[i][k];
                // An entry of zero or less accepts whatever icon is there; a positive one is the
                // icon plus one, so 3 matches icon 2.
                match = want <= 0 || want - 1 == g[k][SlotDefs::line[j][k]];
            }
            if (match) {
                prize += static_cast<std::uint32_t>(SlotDefs::prizeLine[i][8]) * 1u;
                break;
            }
        }
    }
    return prize;
}

void BM_PaylinesByWalk(benchmark::State& state) {
    platform::host::MemoryHost host(2);
    Slot slot(host.host());
    slot.init();
    const auto grids = gridsDrawnBy(slot, 4096);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(paylinesByWalk(grids[i++ & 4095]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaylinesByWalk);

void BM_ShuffleIcons(benchmark::State& state) {
    platform::host::MemoryHost host(3);
    Slot slot(host.host());
    slot.init();
    for (auto _ : state) {
        slot.shuffleIcons();
        benchmark::DoNotOptimize(slot.data.slot);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleIcons);

void BM_SaveToMemory(benchmark::State& state) {
    platform::host::MemoryHost host(4);
    Slot slot(host.host());
    slot.init();
    // No spin runs between the saves, so each one stores the state that init() left.
    for (auto _ : state) benchmark::DoNotOptimize(slot.save());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveToMemory);

}  // namespace

BENCHMARK_MAIN();
