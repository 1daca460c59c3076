// What a save costs on the SQLite store: a spin's save (one committed transaction of the
// saved keys and the spin's row of the history, the oldest row trimmed), the same with the last good copy refreshed every time, and the refresh alone
// (check, copy, sync, rename). The refresh runs every three minutes of saves and after every
// credit from outside a spin, so its cost is paid once in a few hundred spins.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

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

// The save of a spin as the engine writes it (the 22 keys of the lasting state and the cleared
// open game), alone and with the spin's row of the history in the same transaction: what the
// history adds to every spin.
void spinSave(benchmark::State& state, bool withRow) {
    DiskGame game({});
    SqlitePrefs& prefs = game.prefs;
    std::vector<engine::PrefEntry> batch;
    for (const char* key : {"PFLAGS", "PCREDIT", "PLASTDAILY", "PJACKPOT1", "PJACKPOT2", "SENA1", "SENA2", "SENA3",
                            "SENA4", "SENA5", "SENA6", "SENAMASK", "BADLUCK0", "BADLUCK1", "BADLUCK2", "BADLUCK3",
                            "BADLUCK4", "BADLUCK5", "BADLUCK6", "BADLUCK7", "BADLUCK8", "BADLUCK9", "PSTATE"}) {
        batch.push_back({prefs.key(key), 1});
    }
    engine::SpinHistoryRow row{.id = 1, .time = 1'700'000'000, .lines = 25, .bet = 6, .price = 150, .lineWin = 60,
                               .creditAfter = 5910};
    for (; row.id <= 250; ++row.id) prefs.setIntsAndHistory(batch, std::span(&row, 1));  // a full history
    std::int32_t credit = 0;
    for (auto _ : state) {
        batch[1].value = ++credit;
        ++row.id;
        benchmark::DoNotOptimize(withRow ? prefs.setIntsAndHistory(batch, std::span(&row, 1)) : prefs.setInts(batch));
    }
}

void BM_SpinSaveWithoutHistory(benchmark::State& state) { spinSave(state, false); }
BENCHMARK(BM_SpinSaveWithoutHistory)->Unit(benchmark::kMicrosecond);
void BM_SpinSaveWithHistory(benchmark::State& state) { spinSave(state, true); }
BENCHMARK(BM_SpinSaveWithHistory)->Unit(benchmark::kMicrosecond);

void BM_GoodCopy(benchmark::State& state) {
    DiskGame game({});
    game.slot.save();
    for (auto _ : state) benchmark::DoNotOptimize(game.prefs.makeGoodCopy());
}
BENCHMARK(BM_GoodCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
