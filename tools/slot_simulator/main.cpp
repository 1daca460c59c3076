// slot_simulator: plays spins through the real engine and reports what the tables pay.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "build_config.h"
#include "platform/host/prng.h"
#include "tools/slot_simulator/fairness_table.h"
#include "tools/slot_simulator/par_report.h"
#include "tools/slot_simulator/par_sheet.h"
#include "tools/slot_simulator/report.h"
#include "tools/slot_simulator/simulation.h"

namespace {

// Printed to stdout by --help and to stderr after an error by fail. The defaults it names are
// typed in, not read from simulator::Settings, so a default changed there has to be changed here
// too.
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
    "  --par           the exact figures of every source beside the simulated ones (PAR sheet)\n"
    "  --grid          with --par: every setting of 1 to 25 lines and bet 1 to 10 (each simulated\n"
    "                  with the seed plus its index, lines - 1 times 10 plus bet - 1)\n"
    "  --exact         with --par: the exact figures only, no simulation\n"
    "  --report FILE   write a one-page HTML report (PAR sheet, pictures) for the chosen setting\n"
    "  --engine-log    write the engine's debug lines to stderr (slow)\n"
    "  --fairness-table FILE  write the game's table of exact figures (fairness/par_table_data.cpp):\n"
    "                  every lines x bet with each setting of the Sena and the dice (use --threads)\n"
    "A seed and a thread count always give the same figures.\n";

// Accepts decimal digits only: from_chars takes no leading space or plus sign, and no minus for an
// unsigned type. The pointer test refuses trailing text, so "12x" fails although 12 has already
// been stored in `out`; callers must look at the answer before using the value. A number too large
// for 64 bits fails through `ec`.
bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && !text.empty();
}

// Returns 2 so that main can return the call itself; 1 is kept for a file that could not be
// written or a run whose tally failed.
int fail(const std::string& message) {
    std::fprintf(stderr, "slot_simulator: %s\n%s", message.c_str(), USAGE);
    return 2;
}

// The steady clock does not jump when the system's time is set, so a long computation cannot show
// a negative or inflated duration.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The exact sheet of every lines x bet setting, timed.
std::vector<std::vector<simulator::ParSheet>> exactGrid(const simulator::Settings& s, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    // The lines and bet in `s` are not used: the grid holds them all, with lines - 1 as the row
    // and bet - 1 as the column.
    auto grid = simulator::parGrid(s.useSena, s.useDice, s.threads);
    seconds = secondsSince(start);
    return grid;
}

// The values are matched by position, so this order has to follow that of ParSettings.
simulator::ParSettings parSettings(const simulator::Settings& s) { return {s.lines, s.bet, s.useSena, s.useDice}; }

// The exact distribution of a spin's whole win at the setting, added to the comparison; timed.
double addWins(simulator::ParComparison& c, const simulator::Settings& s) {
    const auto start = std::chrono::steady_clock::now();
    // Computed rather than sampled, so the seed and the number of spins play no part. It changes
    // `c` in place and therefore has to run before `c` is turned into text, JSON or HTML.
    simulator::addWinDistribution(c, simulator::gridDistribution(simulator::engineGridRules(s.lines, s.bet, s.useDice), s.threads),
                                  simulator::gamePrizes());
    return secondsSince(start);
}

// --par, --grid and --report.
int runPar(const simulator::Settings& settings, bool grid, bool exactOnly, bool json, const std::string& reportFile) {
    using namespace simulator;
    // Tested first because main also comes here for --report without --par.
    if (!reportFile.empty()) {
        double gridSeconds = 0;
        const auto sheets = exactGrid(settings, gridSeconds);
        // A reference into `sheets`, which must outlive it. With 25 lines and a bet of 6 this is
        // sheets[24][5].
        const ParSheet& sheet = sheets[settings.lines - 1][settings.bet - 1];
        ParComparison c = compareWithRun(sheet, simulate(settings));
        addWins(c, settings);
        // Opening with "w" empties an existing file, so it waits until the long computations are
        // done.
        std::FILE* f = std::fopen(reportFile.c_str(), "w");
        if (f == nullptr) {
            std::fprintf(stderr, "slot_simulator: cannot write %s\n", reportFile.c_str());
            return 1;
        }
        const std::string html = reportHtml(c, sheets, gridSeconds, settings.threads);
        const bool written = std::fwrite(html.data(), 1, html.size(), f) == html.size();
        // fclose stands first in the test so that the file is closed even after a short write. It
        // also flushes what fwrite left in the buffer, so a full disk may only show here.
        if (std::fclose(f) != 0 || !written) {
            std::fprintf(stderr, "slot_simulator: writing %s failed\n", reportFile.c_str());
            return 1;
        }
        // The chosen setting's figures go to stdout as well as into the file. With --json the
        // closing "Report written" line is left out, which keeps stdout a single JSON document.
        if (json) {
            std::fputs(parJson(c).dump(2).c_str(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::fputs(parText(c).c_str(), stdout);
            std::printf("Report written to %s\n", reportFile.c_str());
        }
        return 0;
    }
    if (grid) {
        double gridSeconds = 0;
        const auto sheets = exactGrid(settings, gridSeconds);
        if (exactOnly) {
            // The loop fills both the JSON array and the text table, and only the one asked for is
            // printed.
            nlohmann::json j = nlohmann::json::array();
            std::string text = "lines  bet  exact return to player\n";
            for (const auto& row : sheets) {
                for (const ParSheet& s : row) {
                    j.push_back({{"lines", s.settings.lines}, {"bet", s.settings.bet}, {"returnToPlayer", s.rtp},
                                 {"volatilityIndex", s.volatilityIndex}, {"hitFrequency", s.hitFrequency}});
                    char buf[96];
                    // The return is a fraction, printed as a percentage: 25 lines, bet 6 and 0.95
                    // give "   25    6  95.0000%".
                    std::snprintf(buf, sizeof buf, "%5d %4d  %.4f%%\n", s.settings.lines, s.settings.bet, s.rtp * 100);
                    text += buf;
                }
            }
            if (json) {
                std::fputs(nlohmann::json{{"settings", j}, {"exactSeconds", gridSeconds}}.dump(2).c_str(), stdout);
                std::fputc('\n', stdout);
            } else {
                std::fputs(text.c_str(), stdout);
                std::printf("Exact computation of 250 settings: %.3f s on %u thread(s)\n", gridSeconds, settings.threads);
            }
            return 0;
        }
        // Simulates the settings one after another, each with the full number of spins: 100000
        // spins make 25 million over the grid. The loop bounds must match the shape of `sheets`,
        // and the 250 in the closing line is their product, typed in.
        std::vector<ParComparison> rows;
        for (int lines = 1; lines <= 25; ++lines) {
            for (int bet = 1; bet <= 10; ++bet) {
                // A copy, so that the caller's seed stays the base for each offset. The offsets
                // run from 0 to 249 without a repeat: 2 lines and bet 3 give 1 * 10 + 3 - 1 = 12.
                Settings one = settings;
                one.lines = lines;
                one.bet = bet;
                // A stream of its own: with one seed, every bet at the same lines would draw the
                // same grids and its figures would only repeat the others'.
                one.seed = settings.seed + static_cast<std::uint64_t>((lines - 1) * 10 + bet - 1);
                rows.push_back(compareWithRun(sheets[lines - 1][bet - 1], simulate(one)));
            }
        }
        if (json) {
            std::fputs(nlohmann::json{{"settings", gridJson(rows)}, {"exactSeconds", gridSeconds}}.dump(2).c_str(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::fputs(gridText(rows).c_str(), stdout);
            std::printf("Exact computation of 250 settings: %.3f s on %u thread(s)\n", gridSeconds, settings.threads);
        }
        return 0;
    }
    // Without --grid only the chosen setting's sheet is computed. Its time and that of the win
    // distribution are taken separately and reported side by side.
    const auto start = std::chrono::steady_clock::now();
    const ParSheet sheet = parSheet(parSettings(settings), bonusDraws());
    const double exactSeconds = secondsSince(start);
    Settings run = settings;
    if (exactOnly) run.spins = 0;
    // With --exact, simulate is not called: a result of zero spins that carries the sheet's price
    // takes its place, so the comparison and the printing below serve both cases.
    ParComparison c = compareWithRun(sheet, exactOnly ? Result{run, sheet.price, {}, 0, {}} : simulate(settings));
    const double winSeconds = addWins(c, settings);
    if (json) {
        nlohmann::json j = parJson(c);
        j["exactSeconds"] = exactSeconds;
        j["winDistributionSeconds"] = winSeconds;
        std::fputs(j.dump(2).c_str(), stdout);
        std::fputc('\n', stdout);
    } else {
        std::fputs(parText(c).c_str(), stdout);
        std::printf("Exact computation: %.3f s; the whole win's distribution: %.3f s on %u thread(s)\n", exactSeconds,
                    winSeconds, settings.threads);
    }
    return 0;
}

// --fairness-table: the exact grid for each setting of the Sena and the dice, as C++ source.
int writeFairnessTable(unsigned threads, const std::string& file) {
    std::vector<simulator::FairnessGrid> grids;
    // The order decides the names in the generated source: the grid at index 0 becomes TABLE_0,
    // which the generated parTable also returns when no condition matches. Moving the pair with
    // both settings on from the front would change that fallback.
    for (const auto& [sena, dice] : {std::pair{true, true}, std::pair{false, false}, std::pair{true, false},
                                     std::pair{false, true}}) {
        const auto start = std::chrono::steady_clock::now();
        grids.push_back({sena, dice, simulator::parGrid(sena, dice, threads)});
        // Goes to stderr as each of the four grids is done, so a long run shows where it is.
        std::fprintf(stderr, "Sena %s, dice %s: %.1f s\n", sena ? "on" : "off", dice ? "on" : "off", secondsSince(start));
    }
    // The whole source is built in memory before the file is opened, so the previous table stays
    // in place while the grids are computed.
    const std::string source = simulator::fairnessTableSource(grids);
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f == nullptr) {
        std::fprintf(stderr, "slot_simulator: cannot write %s\n", file.c_str());
        return 1;
    }
    const bool written = std::fwrite(source.data(), 1, source.size(), f) == source.size();
    // Closes the file whether or not the write was complete, and counts a failed final flush as a
    // failure too.
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "slot_simulator: writing %s failed\n", file.c_str());
        return 1;
    }
    std::printf("Table written to %s\n", file.c_str());
    return 0;
}

}  // namespace

// Reads the options, then takes the first path that applies: the fairness table, the PAR figures
// or report, or a plain simulation. Exit codes are 0 for success, 1 for a failed write or a failed
// tally and 2 for bad arguments.
int main(int argc, char** argv) {
    simulator::Settings settings;
    // The build's choices are set before the options are read, so a flag overrides them; of two
    // opposing flags the last one wins.
    settings.useSena = build_config::USE_SENA;
    settings.useDice = build_config::USE_DICE;
    bool json = false;
    bool par = false, grid = false, exactOnly = false;
    std::string reportFile;
    std::string fairnessFile;
    bool seedGiven = false;
    std::uint64_t threads = 1;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the word after the option and moves `i` onto it, so the loop's own increment lands
        // on the next option. For "--bet 6 --json", `i` goes from 1 to 2 here and to 3 in the
        // loop. A missing value answers false before argv is read past its end.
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
            // The range is tested on the 64-bit value, before the cast, so a huge number cannot
            // wrap into a small int. The test reads `v` only when the parse succeeded.
            if (!number(v) || v > 25) return fail("--lines needs a number from 1 to 25");
            settings.lines = static_cast<int>(v);
        } else if (arg == "--bet") {
            if (!number(v) || v > 10) return fail("--bet needs a number from 1 to 10");
            settings.bet = static_cast<int>(v);
        } else if (arg == "--seed") {
            if (!number(settings.seed)) return fail("--seed needs a whole number");
            // A separate flag, so that an explicit --seed 0 is not mistaken for no seed at all.
            seedGiven = true;
        } else if (arg == "--threads") {
            // Zero is let through here and replaced after the loop; the upper limit keeps the
            // later cast to unsigned exact.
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
        } else if (arg == "--par") {
            par = true;
        } else if (arg == "--grid") {
            grid = true;
        } else if (arg == "--exact") {
            exactOnly = true;
        } else if (arg == "--report") {
            // An empty name is refused because an empty `reportFile` means that no report was
            // asked for; the option would otherwise be dropped without a word. The same holds for
            // `fairnessFile` below.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return fail("--report needs a file name");
            reportFile = argv[++i];
        } else if (arg == "--fairness-table") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return fail("--fairness-table needs a file name");
            fairnessFile = argv[++i];
        } else if (arg == "--engine-log") {
            settings.engineLog = true;
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    // hardware_concurrency may answer 0 when the count is unknown, so at least one thread is used.
    // This has to come before the count is copied into the settings.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    settings.threads = static_cast<unsigned>(threads);
    // Leaves before the seed and the settings are dealt with: the table covers all lines and bets
    // and needs only the thread count.
    if (!fairnessFile.empty()) return writeFairnessTable(settings.threads, fairnessFile);
    if (!seedGiven) settings.seed = platform::host::Prng::entropySeed();
    // An empty string means that no problem was found. The check comes before runPar, which uses
    // lines - 1 and bet - 1 as indexes.
    if (const std::string problems = simulator::checkSettings(settings); !problems.empty()) return fail(problems);
    if ((grid || exactOnly) && !par) return fail("--grid and --exact go with --par");
    if (par || !reportFile.empty()) return runPar(settings, grid, exactOnly, json, reportFile);

    // Progress only where someone watches: never into a file or a pipe.
    simulator::Progress progress;
    // Looks at stderr, where the progress goes, so it still shows when only stdout is redirected.
    // Otherwise `progress` stays an empty function.
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    if (showProgress) {
        progress = [](std::uint64_t done, std::uint64_t total) {
            // The carriage return writes each update over the last: 25000 of 100000 shows "
            // 25.0%". The counts are cast because %llu needs unsigned long long, which
            // std::uint64_t is not on every platform.
            std::fprintf(stderr, "\r%5.1f%%  %llu of %llu spins", 100.0 * static_cast<double>(done) / total,
                         static_cast<unsigned long long>(done), static_cast<unsigned long long>(total));
            std::fflush(stderr);
        };
    }
    const simulator::Result result = simulator::simulate(settings, progress);
    // Returns to the start of the line and erases it, so no progress text is left beside the
    // report.
    if (showProgress) std::fputs("\r\033[K", stderr);

    // A run too short to measure reports a rate of 0 instead of dividing by zero, which would give
    // an infinity or NaN that JSON cannot hold.
    const double rate = result.seconds > 0 ? static_cast<double>(result.tally.spins) / result.seconds : 0;
    if (json) {
        nlohmann::json j = simulator::reportJson(result);
        // The timing has a key of its own because it differs from run to run, while the other
        // figures repeat for the same seed and thread count.
        j["timing"] = {{"seconds", result.seconds}, {"spinsPerSecond", rate}};
        std::fputs(j.dump(2).c_str(), stdout);
        std::fputc('\n', stdout);
    } else {
        std::fputs(simulator::reportText(result).c_str(), stdout);
        std::printf("Time: %.3f s, %.0f spins per second\n", result.seconds, rate);
    }
    // Tested after the report is printed, so a failed run still shows its figures and a calling
    // script sees the failure in the exit code.
    return result.tally.failed ? 1 : 0;
}
