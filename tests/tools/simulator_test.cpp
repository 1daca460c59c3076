/*
 * Checks the slot simulator at two levels. The first tests call simulate() directly with small
 * seeded settings and inspect the tally, the reports and the estimate made from it. The program
 * tests start the built simulator in a shell through run() and read its exit status and its text
 * or JSON. Some figures follow from the settings, such as spins times price; the others are mostly
 * compared with each other or held to bounds. The last test holds a whole seeded report against a
 * kept file, line by line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/slot_simulator/report.h"
#include "tools/slot_simulator/simulation.h"

namespace {

using namespace simulator;

// Lines and bet stay at their defaults, 25 lines at bet 6, so a spin costs 150 credits in the
// tests that use this unchanged.
Settings small(std::uint64_t seed, unsigned threads) {
    Settings s;
    s.spins = 30000;
    s.seed = seed;
    s.threads = threads;
    return s;
}

TEST(Simulator, ASeedAndAThreadCountGiveTheSameFigures) {
    for (const unsigned threads : {1u, 3u}) {
        const auto a = reportJson(simulate(small(9, threads)));
        const auto b = reportJson(simulate(small(9, threads)));
        EXPECT_EQ(a, b) << threads << " thread(s)";
        EXPECT_EQ(a["spinsPlayed"], 30000);
    }
    // Another seed is another run.
    EXPECT_NE(reportJson(simulate(small(10, 1)))["creditOut"], reportJson(simulate(small(9, 1)))["creditOut"]);
}

TEST(Simulator, FiguresAddUpAcrossSourcesThreadsAndClasses) {
    Settings s = small(4, 4);
    s.useSena = true;
    s.useDice = true;
    const Result r = simulate(s);
    const Tally& t = r.tally;
    EXPECT_EQ(t.spins, 30000u);
    EXPECT_EQ(t.engine.hands, 30000u);
    EXPECT_EQ(t.engine.creditIn, 30000 * 150);
    std::uint64_t bySources = 0;
    // Wins are booked once by source and once in total, so a source left out or counted twice
    // shows up as a difference here.
    for (const auto& m : t.bySource) bySources += m.sum;
    EXPECT_EQ(bySources, t.win.sum);
    EXPECT_EQ(static_cast<std::int64_t>(t.win.sum), t.engine.creditOut);
    std::uint64_t classes = 0;
    for (const auto c : t.winClasses) classes += c;
    EXPECT_EQ(classes, t.spins);
    // Class 0 holds the spins that pay nothing, so it must be exactly what the hits leave over.
    EXPECT_EQ(t.winClasses[0], t.spins - t.hits);
    EXPECT_LE(t.triggers[3], t.triggers[2]);
    // triggers is indexed by the number of the bonus game while countBonus starts at 0, so game 1
    // is compared with element 0.
    EXPECT_EQ(static_cast<std::int64_t>(t.triggers[1]), t.engine.countBonus[0]);
    EXPECT_GT(t.triggers[6], 0u);  // the dice game is on
    EXPECT_FALSE(t.failed);

    const auto lines = printStatsLines(t.engine);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "HANDS 30000");
    // rfind with a start of 0 can match only at the beginning, which makes it a starts-with test.
    // 30000 spins at 150 credits give the 4500000; the amount paid out is left open.
    EXPECT_EQ(lines[1].rfind("IN 4500000 OUT ", 0), 0u);
    EXPECT_EQ(lines[11].rfind("BONUS6 ", 0), 0u);

    const Estimate rtp = returnToPlayer(t.win, t.spins, r.price);
    EXPECT_NEAR(rtp.value, static_cast<double>(t.engine.creditOut) / t.engine.creditIn, 1e-12);
    EXPECT_LT(rtp.low(), rtp.value);
    EXPECT_GT(rtp.high(), rtp.value);
}

TEST(Simulator, ASpinPriceAboveTheCreditIsToppedUp) {
    Settings s = small(1, 1);
    // 2000 spins at 250 stake 500000 credits in all, far more than the opening credit, and the run
    // must still play every one of them.
    s.spins = 2000;
    s.bet = 10;  // 250 a spin: 6000 credits last at most 24 losing spins
    const Result r = simulate(s);
    EXPECT_EQ(r.tally.spins, 2000u);
    EXPECT_GT(r.tally.topUps, 0u);
    EXPECT_EQ(r.openingLines[1], "LINES 25 BET 10");
}

TEST(Simulator, SettingsOutsideTheMachineAreRefused) {
    Settings s;
    EXPECT_EQ(checkSettings(s), "");
    // Three settings are wrong at once, so the answer has to name each of them and not stop at the
    // first.
    s.lines = 26;
    s.bet = 0;
    s.threads = 0;
    const std::string problems = checkSettings(s);
    EXPECT_NE(problems.find("lines"), std::string::npos);
    EXPECT_NE(problems.find("bet"), std::string::npos);
    EXPECT_NE(problems.find("threads"), std::string::npos);
}

// Runs the program through the shell, which splits args into options. Standard error is joined to
// the output, so callers can look for the usage text in it, and a JSON run must print nothing else
// on either stream. status receives the raw wait status, to be read with WEXITSTATUS, or -1 when
// the pipe could not be opened.
std::string run(const std::string& args, int& status) {
    const std::string cmd = std::string(SLOT_SIMULATOR) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (p != nullptr && std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    status = p != nullptr ? pclose(p) : -1;
    return out;
}

TEST(SimulatorProgram, PrintsTheReportAndJsonWithoutProgressWhenNotOnATerminal) {
    int status = 0;
    const std::string text = run("--spins 5000 --seed 12", status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // 5000 spins at the default price of 150 credits make the 750000.
    EXPECT_EQ(text.rfind("SIMULATING START. PLEASE WAIT!\nLINES 25 BET 6\nHANDS 5000\nIN 750000 OUT ", 0), 0u) << text;
    EXPECT_NE(text.find("\nSIMULATING END\n"), std::string::npos);
    EXPECT_NE(text.find("Return to player: "), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);  // no progress line

    const std::string json = run("--spins 5000 --seed 12 --json --threads 2", status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto j = nlohmann::json::parse(json);
    EXPECT_EQ(j["settings"]["threads"], 2);
    EXPECT_EQ(j["printStats"].size(), 12u);
    EXPECT_TRUE(j.contains("returnToPlayer"));
}

TEST(SimulatorProgram, BadOptionsGiveAClearErrorAndExitCodeTwo) {
    // One case for each kind of mistake: a value out of range, a value that is no number, a
    // missing value and an unknown option.
    for (const char* args : {"--lines 30", "--bet x", "--spins", "--colour blue"}) {
        int status = 0;
        const std::string out = run(args, status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_NE(out.find("usage: slot_simulator"), std::string::npos) << args;
    }
}

TEST(SimulatorProgram, ParPrintsExactAndSimulatedFiguresAsJson) {
    int status = 0;
    const std::string out = run("--par --lines 20 --bet 10 --spins 20000 --seed 3 --json", status);
    // Stops here on failure, since the output would then be an error message that the JSON parser
    // throws on.
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["settings"]["lines"], 20);
    EXPECT_EQ(j["settings"]["spins"], 20000);
    // 20 lines: no jackpots, no bad luck; the exact figure and the simulated one side by side.
    EXPECT_EQ(j["exact"]["bySource"]["jackpot"]["returnToPlayer"], 0.0);
    EXPECT_EQ(j["exact"]["bySource"]["badLuck"]["returnToPlayer"], 0.0);
    const auto& total = j["figures"][0];
    EXPECT_EQ(total["name"], "return to player");
    EXPECT_GT(total["exact"].get<double>(), 0.5);
    EXPECT_LT(total["exact"].get<double>(), 1.5);
    EXPECT_TRUE(total["simulated"].is_number());
    EXPECT_TRUE(j["outside"].is_number());

    for (const char* args : {"--grid", "--exact", "--par --grid --spins 0"}) {
        // The comma operator finishes run() before status is read, and the inner parentheses keep
        // that comma from splitting the macro's arguments.
        EXPECT_EQ(WEXITSTATUS((run(args, status), status)), 2) << args;
    }
}

// A newline at the end of the text adds no empty last line, so texts with and without one compare
// equal. Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A seed gives the same game on every processor: the x86-64 build and the ARM64 build (under
// emulation) both print the report kept in golden/, all but the timing line. The run has every
// source of wins on and more than one thread. When the game's figures change on purpose, write
// the report anew from the normal build:
//   build-tests/tools/slot_simulator <the options below> | grep -v '^Time: ' > tests/tools/golden/<file>
TEST(SimulatorProgram, ASeededRunPrintsTheKeptReportOnEveryProcessor) {
    // The thread count belongs to the recipe as much as the seed: the same figures are expected
    // only when both are the same.
    const std::string options = "--spins 100000 --seed 42 --sena --dice --threads 3";
    const std::string file = std::string(VM_SIMULATOR_GOLDEN_DIR) + "/seed42_sena_dice_3threads.txt";
    std::ifstream golden(file);
    ASSERT_TRUE(golden) << "cannot read " << file;
    std::stringstream kept;
    kept << golden.rdbuf();

    int status = 0;
    const std::string out = run(options, status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    std::vector<std::string> printed = linesOf(out);
    // back() and pop_back() need at least one line, hence the assertion that stops the test.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().rfind("Time: ", 0), 0u) << printed.back();
    printed.pop_back();

    const std::vector<std::string> expected = linesOf(kept.str());
    for (std::size_t i = 0; i < std::max(printed.size(), expected.size()); ++i) {
        const std::string got = i < printed.size() ? printed[i] : "(no line)";
        const std::string want = i < expected.size() ? expected[i] : "(no line)";
        ASSERT_EQ(got, want) << "line " << i + 1 << " of slot_simulator " << options << " differs from " << file;
    }
}

}  // namespace
