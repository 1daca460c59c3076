#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tools/slot_simulator/report.h"
#include "tools/slot_simulator/simulation.h"

namespace {

using namespace simulator;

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
    for (const auto& m : t.bySource) bySources += m.sum;
    EXPECT_EQ(bySources, t.win.sum);
    EXPECT_EQ(static_cast<std::int64_t>(t.win.sum), t.engine.creditOut);
    std::uint64_t classes = 0;
    for (const auto c : t.winClasses) classes += c;
    EXPECT_EQ(classes, t.spins);
    EXPECT_EQ(t.winClasses[0], t.spins - t.hits);
    EXPECT_LE(t.triggers[3], t.triggers[2]);
    EXPECT_EQ(static_cast<std::int64_t>(t.triggers[1]), t.engine.countBonus[0]);
    EXPECT_GT(t.triggers[6], 0u);  // the dice game is on
    EXPECT_FALSE(t.failed);

    const auto lines = printStatsLines(t.engine);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "HANDS 30000");
    EXPECT_EQ(lines[1].rfind("IN 4500000 OUT ", 0), 0u);
    EXPECT_EQ(lines[11].rfind("BONUS6 ", 0), 0u);

    const Estimate rtp = returnToPlayer(t.win, t.spins, r.price);
    EXPECT_NEAR(rtp.value, static_cast<double>(t.engine.creditOut) / t.engine.creditIn, 1e-12);
    EXPECT_LT(rtp.low(), rtp.value);
    EXPECT_GT(rtp.high(), rtp.value);
}

TEST(Simulator, ASpinPriceAboveTheCreditIsToppedUp) {
    Settings s = small(1, 1);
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
    s.lines = 26;
    s.bet = 0;
    s.threads = 0;
    const std::string problems = checkSettings(s);
    EXPECT_NE(problems.find("lines"), std::string::npos);
    EXPECT_NE(problems.find("bet"), std::string::npos);
    EXPECT_NE(problems.find("threads"), std::string::npos);
}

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
    for (const char* args : {"--lines 30", "--bet x", "--spins", "--colour blue"}) {
        int status = 0;
        const std::string out = run(args, status);
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_NE(out.find("usage: slot_simulator"), std::string::npos) << args;
    }
}

}  // namespace
