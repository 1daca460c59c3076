// What a save costs on the SQLite store: a spin's save (one committed transaction of the
// saved keys and the spin's row of the history, the oldest row trimmed), the same with the last good copy refreshed every time, and the refresh alone
// (check, copy, sync, rename). The refresh runs every three minutes of saves and after every
// credit from outside a spin, so its cost is paid once in a few hundred spins.
#include <benchmark/benchmark.h>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/prng.h"
#include "platform/host/sqlite_prefs.h"
#include "platform/host/system_clock.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::host::SqlitePrefs;

struct DiskGame {
    explicit DiskGame(SqlitePrefs::Options options)
        : prefs(folder.path(), log, options), slot(engine::Host{random, clock, prefs, log}) {
        slot.init();
    }
    testsupport::TempFolder folder{"vm-bench-prefs"};
    platform::host::MemoryLog log{false};
    platform::host::Prng random{1};
    platform::host::SystemClock clock;
    SqlitePrefs prefs;
    engine::Slot slot;
};

void spins(benchmark::State& state, SqlitePrefs::Options options) {
    DiskGame game(options);
    for (auto _ : state) {
        game.slot.data.credit = 1'000'000;
        benchmark::DoNotOptimize(game.slot.play());
        game.slot.data.state = engine::SlotState::BET;
    }
}

void BM_SpinSaved(benchmark::State& state) { spins(state, {}); }
BENCHMARK(BM_SpinSaved)->Unit(benchmark::kMicrosecond);

void BM_SpinSavedWithGoodCopyEveryTime(benchmark::State& state) {
    spins(state, {.goodCopyEvery = std::chrono::seconds(0)});
}
BENCHMARK(BM_SpinSavedWithGoodCopyEveryTime)->Unit(benchmark::kMicrosecond);

void BM_GoodCopy(benchmark::State& state) {
    DiskGame game({});
    game.slot.save();
    for (auto _ : state) benchmark::DoNotOptimize(game.prefs.makeGoodCopy());
}
BENCHMARK(BM_GoodCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
