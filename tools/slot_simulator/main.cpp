// slot_simulator: plays spins through the real engine and reports what the tables pay.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "build_config.h"
#include "platform/host/prng.h"
#include "tools/slot_simulator/report.h"
#include "tools/slot_simulator/simulation.h"

namespace {

constexpr const char* USAGE =
    "usage: slot_simulator [options]\n"
    "  --spins N       spins to play (default 100000)\n"
    "  --lines N       lines, 1 to 25 (default 25)\n"
    "  --bet N         bet per line, 1 to 10 (default 6: five bet-ups from 1)\n"
    "  --seed N        seed of the random stream (default: from the system; printed)\n"
    "  --threads N     threads, each with its own stream; 0 = every core (default 1)\n"
    "  --sena / --no-sena   draw a Sena number on every spin (default: the build's setting)\n"
    "  --dice / --no-dice   three or more icon 9 may start the dice game (default: the build's setting)\n"
    "  --json          write the report as JSON\n"
    "  --engine-log    write the engine's debug lines to stderr (slow)\n"
    "A seed and a thread count always give the same figures.\n";

bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && !text.empty();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "slot_simulator: %s\n%s", message.c_str(), USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    simulator::Settings settings;
    settings.useSena = build_config::USE_SENA;
    settings.useDice = build_config::USE_DICE;
    bool json = false;
    bool seedGiven = false;
    std::uint64_t threads = 1;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto number = [&](std::uint64_t& out) {
            if (i + 1 >= argc) return false;
            return parseNumber(argv[++i], out);
        };
        std::uint64_t v = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--spins") {
            if (!number(settings.spins)) return fail("--spins needs a whole number");
        } else if (arg == "--lines") {
            if (!number(v) || v > 25) return fail("--lines needs a number from 1 to 25");
            settings.lines = static_cast<int>(v);
        } else if (arg == "--bet") {
            if (!number(v) || v > 10) return fail("--bet needs a number from 1 to 10");
            settings.bet = static_cast<int>(v);
        } else if (arg == "--seed") {
            if (!number(settings.seed)) return fail("--seed needs a whole number");
            seedGiven = true;
        } else if (arg == "--threads") {
            if (!number(threads) || threads > 1024) return fail("--threads needs a number from 0 to 1024");
        } else if (arg == "--sena") {
            settings.useSena = true;
        } else if (arg == "--no-sena") {
            settings.useSena = false;
        } else if (arg == "--dice") {
            settings.useDice = true;
        } else if (arg == "--no-dice") {
            settings.useDice = false;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--engine-log") {
            settings.engineLog = true;
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    settings.threads = static_cast<unsigned>(threads);
    if (!seedGiven) settings.seed = platform::host::Prng::entropySeed();
    if (const std::string problems = simulator::checkSettings(settings); !problems.empty()) return fail(problems);

    // Progress only where someone watches: never into a file or a pipe.
    simulator::Progress progress;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    if (showProgress) {
        progress = [](std::uint64_t done, std::uint64_t total) {
            std::fprintf(stderr, "\r%5.1f%%  %llu of %llu spins", 100.0 * static_cast<double>(done) / total,
                         static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
            std::fflush(stderr);
        };
    }
    const simulator::Result result = simulator::simulate(settings, progress);
    if (showProgress) std::fputs("\r\033[K", stderr);

    const double rate = result.seconds > 0 ? static_cast<double>(result.tally.spins) / result.seconds : 0;
    if (json) {
        nlohmann::json j = simulator::reportJson(result);
        j["timing"] = {{"seconds", result.seconds}, {"spinsPerSecond", rate}};
        std::fputs(j.dump(2).c_str(), stdout);
        std::fputc('\n', stdout);
    } else {
        std::fputs(simulator::reportText(result).c_str(), stdout);
        std::printf("Time: %.3f s, %.0f spins per second\n", result.seconds, rate);
    }
    return result.tally.failed ? 1 : 0;
}
