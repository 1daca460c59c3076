// Auto-spin on the play screen against the fake host, on the virtual clock: the panel's choice,
// the count, and every condition that ends a run, from the player's thresholds to a tap, a key,
// a prompt, a bonus game, a jackpot or Sena award, the not-enough-credits screen, leaving and
// the background.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "play/auto_spin.h"
#include "play/auto_spin_panel.h"
#include "tests/play/play_screen_fixture.h"

namespace playtest {
namespace {

using engine::SlotState;
using play::AutoSpinStop;
using Grid = std::array<const char*, 3>;

constexpr Grid LOSES_AT_25 = {"17919", "69039", "03121"};   // no line, no column
constexpr Grid PAYS_25_BETS = {"61110", "24514", "33969"};  // 25 bets at 25 lines

// --- the rules alone -------------------------------------------------------------------------------

TEST(AutoSpinRules, TheCountAndTheThresholdsEndARun) {
    struct Case {
        const char* what;
        play::AutoSpinChoice choice;
        std::vector<play::AutoSpinSpin> spins;
        int spinsBeforeTheEnd;  // continueAfter answered true this many times
        AutoSpinStop why;
    };
    const play::AutoSpinSpin small{10, 5000}, big{600, 5500}, low{0, 900};
    const Case cases[] = {
        {"ten spins", {.spins = 10}, std::vector<play::AutoSpinSpin>(12, small), 9, AutoSpinStop::CountDone},
        {"a win of 500 or more", {.spins = 25, .stopOnWinAtLeast = 500}, {small, small, big, small}, 2, AutoSpinStop::Win},
        {"a win just under the limit", {.spins = 10, .stopOnWinAtLeast = 601}, std::vector<play::AutoSpinSpin>(3, big), 3,
         AutoSpinStop::None},
        {"credit below 1000", {.spins = 0, .stopBelowCredit = 1000}, {small, small, low}, 2, AutoSpinStop::LossLimit},
        {"credit at the limit goes on", {.spins = 0, .stopBelowCredit = 5000}, std::vector<play::AutoSpinSpin>(40, small), 40,
         AutoSpinStop::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play::AutoSpin run;
        run.start(c.choice);
        int went = 0;
        for (const play::AutoSpinSpin& spin : c.spins) {
            run.spinMade();
            if (!run.continueAfter(spin)) break;
            ++went;
        }
        EXPECT_EQ(went, c.spinsBeforeTheEnd);
        EXPECT_EQ(run.running(), c.why == AutoSpinStop::None);
        EXPECT_EQ(run.lastStop(), c.why);
    }
}

// --- on the screen ---------------------------------------------------------------------------------

class AutoSpinScreen : public PlayScreen {
public:
    // The rows of the table of stops below reach the screen through these.
    using PlayScreen::d;
    using PlayScreen::g;
    using PlayScreen::host;
    using PlayScreen::logged;
    using PlayScreen::named;
    using PlayScreen::presenting;
    using PlayScreen::runFor;
    using PlayScreen::scriptGrid;
    using PlayScreen::seconds;
    using PlayScreen::setLinesAndBet;
    using PlayScreen::slot;
    using PlayScreen::tapNamed;
    using PlayScreen::text;

    // Opens the panel, chooses the count (its control's name) and starts.
    void startRun(const std::string& count, const std::function<void()>& choose = {}) {
        ASSERT_TRUE(tapNamed("AutoSpinButton"));
        ASSERT_TRUE(named("AutoSpinPanel").shownSelf());
        ASSERT_TRUE(tapNamed(count));
        if (choose) choose();
        ASSERT_TRUE(tapNamed("Start"));
        EXPECT_FALSE(named("AutoSpinPanel").shownSelf());
    }
    // Every spin of the run shows this grid (the engine draws them in turn).
    void scriptSpins(const Grid& grid, int n) {
        for (int i = 0; i < n; ++i) scriptGrid(grid);
    }
    bool onPlay() { return d().screen() == "Gameplay"; }
    bool running() { return onPlay() && g().autoSpin().running(); }
    // Runs until the run has ended and its last presentation too (or the screen has gone).
    bool runEnds(double seconds = 120.0) {
        return runFor(seconds, [&] { return !onPlay() || (!running() && !presenting()); });
    }
};

TEST_F(AutoSpinScreen, TenSpinsAreMadeOneAfterAnotherWithTheSpinsLeftOnTheSpinButton) {
    openPlay();
    scriptSpins(LOSES_AT_25, 10);
    const std::uint32_t hands = slot().hands;
    startRun("Count10");
    EXPECT_EQ(slot().hands, hands + 1) << "the first spin at once";
    EXPECT_TRUE(named("SpinsLeft").shownSelf());
    EXPECT_FALSE(named("SpinButton").child(0)->shownSelf()) << "the caption gives way to the count";
    EXPECT_EQ(text("SpinsLeft", "Number"), "9");
    for (const char* control : {"LinechangeButton", "BetDownButton", "MaxBetButton", "AutoSpinButton"})
        EXPECT_FALSE(named(control).get<platform::Button>()->interactable()) << control;
    ASSERT_TRUE(runFor(30.0, [&] { return slot().hands == hands + 5; }));
    EXPECT_EQ(text("SpinsLeft", "Number"), "5");
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(slot().hands, hands + 10);
    EXPECT_EQ(g().autoSpin().lastStop(), AutoSpinStop::CountDone);
    EXPECT_FALSE(named("SpinsLeft").shownSelf());
    EXPECT_TRUE(named("LinechangeButton").get<platform::Button>()->interactable());
    seconds(3.0);
    EXPECT_EQ(slot().hands, hands + 10) << "and no more";
}

// One row a way a run ends: what the test does once the run is under way, the spins the engine
// has made by then, and the reason the run gives.
struct StopCase {
    const char* what;
    std::function<void(AutoSpinScreen&)> before;  // lines, bet, credit, draws
    std::function<void(AutoSpinScreen&)> choose;  // on the open panel
    std::function<void(AutoSpinScreen&)> during;  // after the first spin was made
    std::uint32_t spins;
    AutoSpinStop why;
};

class AutoSpinStops : public AutoSpinScreen, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AutoSpinStops, EndsTheRun) {
    const StopCase& c = GetParam();
    openPlay();
    host().cues.played.clear();
    if (c.before) c.before(*this);
    const std::uint32_t hands = slot().hands;
    startRun("Count25", c.choose ? [&] { c.choose(*this); } : std::function<void()>{});
    if (c.during) c.during(*this);
    ASSERT_TRUE(runEnds(60.0));
    EXPECT_EQ(slot().hands - hands, c.spins);
    EXPECT_TRUE(logged(std::string("Auto-spin stopped: ") + play::autoSpinStopName(c.why)));
    if (onPlay()) {
        EXPECT_EQ(g().autoSpin().lastStop(), c.why);
        seconds(3.0);
        EXPECT_EQ(slot().hands - hands, c.spins) << "no spin after the end";
    }
}

const StopCase kStops[] = {
    {"a tap of spin during the third spin", [](AutoSpinScreen& t) { t.scriptSpins(LOSES_AT_25, 25); }, {},
     [](AutoSpinScreen& t) {
         const std::uint32_t third = t.slot().hands + 2;
         ASSERT_TRUE(t.runFor(10.0, [&] { return t.slot().hands == third; }));
         ASSERT_TRUE(t.tapNamed("SpinButton"));
         EXPECT_TRUE(t.presenting()) << "the spin on the reels goes on";
         EXPECT_EQ(t.g().fastForward(), play::FastForward::Presenting) << "the tap asked for no skip";
     },
     3, AutoSpinStop::Tap},
    {"Space during the second spin", [](AutoSpinScreen& t) { t.scriptSpins(LOSES_AT_25, 25); }, {},
     [](AutoSpinScreen& t) {
         const std::uint32_t second = t.slot().hands + 1;
         ASSERT_TRUE(t.runFor(10.0, [&] { return t.slot().hands == second; }));
         t.d().pressKey("Space");
     },
     2, AutoSpinStop::Tap},
    {"a win of at least 100",
     [](AutoSpinScreen& t) {
         t.setLinesAndBet(25, 10);
         t.scriptSpins(LOSES_AT_25, 2);
         t.scriptGrid(PAYS_25_BETS);
         t.scriptSpins(LOSES_AT_25, 5);
     },
     [](AutoSpinScreen& t) { ASSERT_TRUE(t.tapNamed("WinLimitUp")); }, {}, 3, AutoSpinStop::Win},
    {"the credit below 5000",
     [](AutoSpinScreen& t) {
         t.setLinesAndBet(10, 10);
         t.slot().data.credit = 5300;
         t.g().UpdateTexts();
         t.scriptSpins(LOSES_AT_25, 10);
     },
     [](AutoSpinScreen& t) {
         for (int i = 0; i < 4; ++i) ASSERT_TRUE(t.tapNamed("LossLimitUp"));  // 500, 1000, 2000, 5000
         EXPECT_EQ(t.text("LossLimit"), "5000");
     },
     {}, 4, AutoSpinStop::LossLimit},
    {"the not-enough-credits screen",
     [](AutoSpinScreen& t) {
         // A spin by hand first: the low credit's one offer of the visit comes at its end.
         t.slot().data.credit = 85;
         t.g().UpdateTexts();
         t.scriptSpins(LOSES_AT_25, 4);
         ASSERT_TRUE(t.tapNamed("SpinButton"));
         ASSERT_TRUE(t.runFor(5.0, [&] { return !t.presenting(); }));
         t.seconds(0.1);
     },
     {},
     [](AutoSpinScreen& t) {
         ASSERT_TRUE(t.runFor(10.0, [&] { return t.named("notEnoughCreditsScreen").shownSelf(); }));
     },
     2, AutoSpinStop::NotEnoughCredits},
    {"the more-credits offer at low credit",
     [](AutoSpinScreen& t) {
         t.slot().data.credit = 1240;
         t.g().UpdateTexts();
         t.scriptSpins(LOSES_AT_25, 5);
     },
     {}, {}, 2, AutoSpinStop::Prompt},
    {"a bonus game opening",
     [](AutoSpinScreen& t) { t.slot().setDebugState(SlotState::BONUS1, false); }, {},
     [](AutoSpinScreen& t) {
         ASSERT_TRUE(t.runFor(5.0, [&] { return t.d().exists("Bonus1"); }));
         EXPECT_FALSE(t.running());
         t.seconds(10.0);
         EXPECT_TRUE(t.d().exists("Bonus1")) << "auto-spin never plays the bonus game for the player";
         t.d().tapAtLayout({800.f, 450.f});  // the player's tap ends the test panel
     },
     1, AutoSpinStop::BonusGame},
    {"a jackpot award opening",
     [](AutoSpinScreen& t) {
         t.setLinesAndBet(25, 2);
         t.scriptGrid({"20013", "99999", "32312"});  // jackpot 1 on line 1
     },
     {},
     [](AutoSpinScreen& t) {
         ASSERT_TRUE(t.runFor(5.0, [&] { return t.d().exists("JackpotBonus"); }));
         EXPECT_FALSE(t.running());
         t.d().tapAtLayout({800.f, 450.f});
     },
     1, AutoSpinStop::JackpotOrSena},
    {"a Sena award opening",
     [](AutoSpinScreen& t) {
         t.slot().USE_SENA = true;
         t.setLinesAndBet(25, 1);
         t.slot().data.senaMask = 0x1F;  // five of six covered: the forced draw completes the card
         t.slot().setDebugSena(true);
         // The spin itself pays nothing, so only the Sena ends the run (the new card's numbers
         // and later spins come from the seeded draws).
         t.scriptGrid(LOSES_AT_25);
     },
     {},
     [](AutoSpinScreen& t) {
         ASSERT_TRUE(t.runFor(5.0, [&] { return t.d().exists("senaBonus"); }));
         EXPECT_EQ(t.slot().getSenaPrize(), t.slot().getSenaValue());
         EXPECT_FALSE(t.running());
         t.d().tapAtLayout({800.f, 450.f});
     },
     1, AutoSpinStop::JackpotOrSena},
    {"the time-played notice",
     [](AutoSpinScreen& t) {
         t.scriptSpins(LOSES_AT_25, 25);
         t.host().session.playedSeconds = t.host().session.reminderEvery - 2.0;  // due during the second spin
     },
     {},
     [](AutoSpinScreen& t) { ASSERT_TRUE(t.runFor(10.0, [&] { return t.named("playTimeNotice").shownSelf(); })); },
     2, AutoSpinStop::Prompt},
    {"the app going to the background", [](AutoSpinScreen& t) { t.scriptSpins(LOSES_AT_25, 25); }, {},
     [](AutoSpinScreen& t) {
         t.d().backend().queueFocus(false);
         t.d().frames(1);
     },
     1, AutoSpinStop::Background},
    {"leaving the screen", [](AutoSpinScreen& t) { t.scriptSpins(LOSES_AT_25, 25); }, {},
     [](AutoSpinScreen& t) {
         ASSERT_TRUE(t.d().tap(t.g().view().back->object().path()));
         EXPECT_TRUE(t.logged("Auto-spin stopped: left the screen"));
         ASSERT_TRUE(t.runFor(1.0, [&] { return t.d().screen() == "MainMenu"; }));
     },
     1, AutoSpinStop::LeftScreen},
};
INSTANTIATE_TEST_SUITE_P(PlayScreen, AutoSpinStops, ::testing::ValuesIn(kStops), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST_F(AutoSpinScreen, WithoutStopOnBonusTheRunWaitsForThePlayersGameAndGoesOnAfterIt) {
    openPlay();
    setLinesAndBet(10, 1);
    scriptGrid({"82060", "25557", "34937"});  // bonus 4 at 10 lines, multiplier 1
    const std::uint32_t hands = slot().hands;
    startRun("Count10", [&] { ASSERT_TRUE(tapNamed("StopOnBonus")); });
    ASSERT_TRUE(runFor(5.0, [&] { return d().exists("Bonus4"); }));
    seconds(10.0);
    EXPECT_TRUE(running());
    EXPECT_EQ(slot().hands, hands + 1) << "no spin while the player's game is open";
    scripted_.push({50});  // 150 credits: no big win at 10 credits a spin
    d().tapAtLayout({800.f, 450.f});
    scriptSpins(LOSES_AT_25, 9);
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(slot().hands, hands + 10);
    EXPECT_EQ(g().autoSpin().lastStop(), AutoSpinStop::CountDone);
}

TEST_F(AutoSpinScreen, UntilStoppedShowsNoCountAndGoesOnUntilATap) {
    openPlay();
    scriptSpins(LOSES_AT_25, 200);
    slot().data.lines = 10;  // no bad-luck run to count
    const std::uint32_t hands = slot().hands;
    startRun("CountUntilStopped");
    EXPECT_EQ(text("SpinsLeft", "Number"), "∞");
    ASSERT_TRUE(runFor(120.0, [&] { return slot().hands == hands + 30; }));
    EXPECT_TRUE(running());
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runEnds());
    EXPECT_EQ(slot().hands, hands + 30);
}

TEST_F(AutoSpinScreen, ThePanelTakesTheKeysWhileOpenAndKeepsTheLastChoice) {
    openPlay();
    const std::uint32_t hands = slot().hands;
    ASSERT_TRUE(tapNamed("AutoSpinButton"));
    d().pressKey("Space");
    EXPECT_EQ(slot().hands, hands) << "the panel covers the spin button, as against a tap";
    ASSERT_TRUE(tapNamed("Count100"));
    d().pressKey("Escape");
    EXPECT_FALSE(named("AutoSpinPanel").shownSelf()) << "Escape closes the panel";
    EXPECT_EQ(d().screen(), "Gameplay") << "and goes no further back";
    EXPECT_EQ(slot().hands, hands);
    // Started, it runs on what was chosen.
    scriptSpins(LOSES_AT_25, 50);
    startRun("Count50", [&] {
        ASSERT_TRUE(tapNamed("StopOnJackpotOrSena"));
        ASSERT_TRUE(tapNamed("WinLimitUp"));
        ASSERT_TRUE(tapNamed("WinLimitUp"));
        EXPECT_EQ(text("WinLimit"), "250");
        EXPECT_EQ(text("LossLimit"), "Off");
    });
    const play::AutoSpinChoice& c = g().autoSpin().choice();
    EXPECT_EQ(c.spins, 50);
    EXPECT_FALSE(c.stopOnJackpotOrSena);
    EXPECT_TRUE(c.stopOnBonus);
    EXPECT_EQ(c.stopOnWinAtLeast, 250u);
    ASSERT_TRUE(tapNamed("SpinButton"));
    ASSERT_TRUE(runEnds());
    ASSERT_TRUE(tapNamed("AutoSpinButton"));
    EXPECT_EQ(text("WinLimit"), "250") << "the panel opens on the last choice";
}

}  // namespace
}  // namespace playtest
