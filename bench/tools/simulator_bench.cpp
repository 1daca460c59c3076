// The simulator's spins per second, with every bonus game played, on one thread and on all cores.
#include <benchmark/benchmark.h>

#include <thread>

#include "tools/slot_simulator/simulation.h"

namespace {

void BM_Simulator(benchmark::State& state) {
    simulator::Settings settings;
    settings.threads = static_cast<unsigned>(state.range(0));
    // The work grows with the threads, so 4 threads share 8 million spins and each thread's load
    // stays comparable between runs.
    settings.spins = 2'000'000ull * settings.threads;
    std::uint64_t seed = 1;
    std::uint64_t spins = 0;
    for (auto _ : state) {
        // A new seed each iteration avoids timing one sequence repeatedly.
        settings.seed = seed++;
        const simulator::Result r = simulator::simulate(settings);
        spins += r.tally.spins;
        benchmark::DoNotOptimize(r.tally.win.sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(spins));
    state.counters["spins_per_s_per_thread"] =
        benchmark::Counter(static_cast<double>(spins) / settings.threads, benchmark::Counter::kIsRate);
}
// hardware_concurrency() may return 0, which would ask for no spins and divide by zero in the
// per-thread rate; max keeps it at 1.
BENCHMARK(BM_Simulator)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
