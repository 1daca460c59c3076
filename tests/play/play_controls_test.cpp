// The play screen's newer controls against the fake host: lines and bet one down, the labelled
// prize-list control, the quick-spin switch (the same presentation, faster) and the notice of the
// time played after an hour of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/phone/analytics_service.h"
#include "platform/ui/button.h"
#include "play/spin_pace.h"
#include "services/analytics.h"
#include "tests/play/play_screen_fixture.h"
#include "tests/support/temp_folder.h"

namespace playtest {
namespace {

using Grid = std::array<const char*, 3>;
// At 25 lines and a bet of 1 the spin costs 25 and pays 10, so the credit ends 15 lower.
constexpr Grid TOP_ROW_PAYS_10 = {"41424", "12323", "32312"};  // only line 2: 10 bets
constexpr Grid LOSES_AT_25 = {"17919", "69039", "03121"};

// --- lines and bet, both ways ------------------------------------------------------------------------

TEST_F(PlayScreen, MinusTakesOneLineOrOneCreditOfBetAndStopsAtOne) {
    struct Case {
        int lines, bet;
        const char* control;
        int linesAfter, betAfter;
    };
    openPlay();
    d().app().screens().add("Prize List", [](platform::GameObject&) {});
    // The minus controls stop at 1, while the older ones wrap round: bet 10 goes to 1, and 25
    // lines go to 1.
    for (const Case c : {Case{25, 1, "LinesDownButton", 24, 1}, Case{1, 3, "LinesDownButton", 1, 3},
                         Case{25, 10, "BetDownButton", 25, 9}, Case{7, 1, "BetDownButton", 7, 1}, Case{7, 2, "BetDownButton", 7, 1},
                         Case{25, 10, "BetChangeButton", 25, 1}, Case{25, 2, "LinechangeButton", 1, 2}}) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.lines) + " x " + std::to_string(c.bet));
        setLinesAndBet(c.lines, c.bet);
        // Cleared for each row, so the cue asked for at the end belongs to this tap. One is
        // expected even where the value is already 1 and stays there.
        host().cues.played.clear();
        ASSERT_TRUE(tapNamed(c.control));
        EXPECT_EQ(slot().data.lines, c.linesAfter);
        EXPECT_EQ(slot().data.bet, c.betAfter);
        EXPECT_EQ(text("BetLinesText"), std::to_string(c.linesAfter));
        EXPECT_EQ(text("BetText"), std::to_string(c.betAfter));
        EXPECT_EQ(text("BetAmountText"), std::to_string(c.linesAfter * c.betAfter));
        // The first bad-luck prize is 50 times the bet: going from 10 to 9 must show 450. Rows
        // that leave the bet alone skip the check.
        if (c.betAfter != c.bet) EXPECT_EQ(text("BadLuckBonus0"), std::to_string(50 * c.betAfter));
        ASSERT_FALSE(host().cues.played.empty());
    }
    // Lines - shows the lines played, as lines + does.
    setLinesAndBet(3, 1);
    ASSERT_TRUE(tapNamed("LinesDownButton"));
    // Three lines became two, so the children at index 0 and 1 belong to lines in play and index 2
    // must be hidden.
    EXPECT_TRUE(named("LineParent").child(1)->shownSelf());
    EXPECT_FALSE(named("LineParent").child(2)->shownSelf());
    // Dead with the others while a spin is presented.
    ASSERT_TRUE(tapNamed("SpinButton"));
    for (const char* control : {"LinesDownButton", "BetDownButton"})
        EXPECT_FALSE(named(control).get<platform::Button>()->interactable()) << control;
}

TEST_F(PlayScreen, ThePaysControlSaysWhatItOpensInThePlayersLanguageAndOpensThePrizeList) {
    struct Case {
        const char* locale;
        const char* caption;
    };
    // An empty screen is enough, since the test only asks which screen is up after the tap.
    d().app().screens().add("Prize List", [](platform::GameObject&) {});
    for (const Case c : {Case{"en_US.UTF-8", "Pays"}, Case{"pt_BR.UTF-8", "Prêmios"}, Case{"es_ES.UTF-8", "Premios"}}) {
        SCOPED_TRACE(c.locale);
        // Set before openPlay so that the visit is built in this language. The variable belongs to
        // the whole process, which is why the test puts English back at the end.
        setenv("LC_ALL", c.locale, 1);
        openPlay();
        EXPECT_EQ(text("PrizeList", "Ribbon/Text"), c.caption);
        // This caption is the same in all three languages.
        EXPECT_EQ(text("AutoSpinButton", "Caption"), "AUTO");
        ASSERT_TRUE(tapNamed("PrizeList"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Prize List"; }));
    }
    setenv("LC_ALL", "en_US.UTF-8", 1);
}

// --- quick spin ----------------------------------------------------------------------------------------

// What one spin's presentation did: its cues, its phases as the log tells them, the shown credits
// in turn, and how long it ran.
struct Presented {
    std::vector<Heard> cues;
    std::vector<std::string> phases;
    // Runs of the same value are stored once, so the length depends on how many steps of the
    // count-up were seen.
    std::vector<long long> credits;
    double seconds = 0.0;
};

class QuickSpin : public PlayScreen {
protected:
    // Plays one scripted spin from the tap to the end of its presentation and records what it did.
    // The grid is fixed and the cues and log are cleared first, so a normal and a quick run can be
    // compared directly.
    Presented presentWinningSpin() {
        Presented p;
        scriptGrid(TOP_ROW_PAYS_10);
        host().cues.played.clear();
        rig.log.clear();
        const double pressed = d().clock();
        EXPECT_TRUE(tapNamed("SpinButton"));
        // The 20 seconds on the virtual clock keep a presentation that never ends from hanging the
        // test.
        while (presenting() && d().clock() - pressed < 20.0) {
            // One clock step at a time, so the credit plate is read after each step and the moment
            // when only the price is off is not missed.
            runFor(d().step());
            const long long credit = std::stoll(text("CreditPlate"));
            if (p.credits.empty() || p.credits.back() != credit) p.credits.push_back(credit);
        }
        p.seconds = d().clock() - pressed;
        p.cues = host().cues.played;
        // Keeps only the lines that announce a step; anything else in the log stays out of the
        // comparison.
        for (const std::string& line : rig.log.lines())
            if (line.rfind("Playing ", 0) == 0 || line.rfind("Check for", 0) == 0 || line.rfind("Paying", 0) == 0 ||
                line.rfind("Waiting", 0) == 0)
                p.phases.push_back(line);
        return p;
    }
};

TEST_F(QuickSpin, IsOffByDefaultKeptInThePreferencesAndPresentsTheSameStepsFaster) {
    openPlay();
    EXPECT_FALSE(g().quickSpin());
    EXPECT_EQ(d().sprite(named("QuickSpinButton").path()), "art/buttons/quick_off_normal.svg");
    const Presented normal = presentWinningSpin();

    ASSERT_TRUE(tapNamed("QuickSpinButton"));
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // here.
    EXPECT_EQ(host().prefs.getInt(play::kQuickSpinKey, 0), 1);
    // A new visit of the screen finds it on.
    openPlay();
    EXPECT_TRUE(g().quickSpin());
    EXPECT_EQ(d().sprite(named("QuickSpinButton").path()), "art/buttons/quick_on_normal.svg");
    const Presented quick = presentWinningSpin();

    EXPECT_EQ(quick.cues, normal.cues) << "every cue, in the same order";
    EXPECT_FALSE(normal.phases.empty());
    EXPECT_EQ(quick.phases, normal.phases) << "every step, in the same order";
    // The credit before the spin, the credit less the price, and at least one value of the prize
    // being counted in. How many values lie between depends on the pace, so only the first step
    // and the total are compared, not the whole lists.
    ASSERT_GE(quick.credits.size(), 3u);
    EXPECT_EQ(quick.credits[1] - quick.credits[0], -25) << "the price taken is shown first";
    EXPECT_EQ(normal.credits[1] - normal.credits[0], -25);
    EXPECT_EQ(quick.credits.back() - quick.credits.front(), -15) << "then the prize counted in";
    EXPECT_EQ(normal.credits.back() - normal.credits.front(), -15);
    EXPECT_LT(quick.seconds, normal.seconds * 0.6) << normal.seconds << " s normal";

    ASSERT_TRUE(tapNamed("QuickSpinButton"));
    // With 1 as the fallback, a 0 can only come from a stored value: switching off writes the key
    // rather than removing it.
    EXPECT_EQ(host().prefs.getInt(play::kQuickSpinKey, 1), 0);
}

// --- the notice of the time played -----------------------------------------------------------------------

// An hour of play on the virtual clock in frames of a quarter of a second, with an analytics
// service that writes what it is sent to a file of the test's own.
class LongPlay : public PlayScreen {
protected:
    // At a quarter of a second a frame, an hour is 14400 frames.
    LongPlay() : PlayScreen(0.25) {
        phone::AnalyticsSettings s;
        s.checkSeconds = -1;
        s.eventsFile = dir / "events.jsonl";
        s.crashFolder = dir.path();
        service.emplace(s);
        owner.emplace();
        services::Analytics::Initialize([] {});
        // The check is let go and waited for here, so each test starts with it finished and its
        // events do not race it.
        service->releaseDependencyCheck();
        service->waitForDependencyCheck();
    }
    // Taken down in the reverse order of construction, while the folder that holds the events file
    // still exists.
    ~LongPlay() override {
        owner.reset();
        service.reset();
    }
    // Reads the file afresh on each call. A file that cannot be opened gives an empty string, so a
    // search in it finds nothing.
    std::string events() const {
        std::ifstream in(dir / "events.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before the service, whose settings hold paths inside it, and so destroyed after it.
    testsupport::TempFolder dir{"vm-play-analytics"};
    std::optional<phone::AnalyticsService> service;
    std::optional<services::Analytics> owner;
};

TEST_F(LongPlay, AfterSixtyMinutesOfPlayANoticeSaysSoContinueGoesOnAndTakeABreakGoesToTheMenu) {
    host().session.reminderEvery = 3600.0;
    openPlay();
    // An hour, spinning now and then; the notice waits for the end of a spin.
    int spins = 0;
    // Stops a second short of the hour, so the loop can insist that no notice has come yet and the
    // wait after it sees the notice arrive.
    while (host().session.playedSeconds < 3599.0) {
        // The seconds 0, 90, 180 up to 3510 give 40 chances to spin. Each lasts four frames, and
        // the presenting() test keeps a spin from being started on top of another.
        if (!presenting() && spins < 40 && int(host().session.playedSeconds) % 90 == 0) {
            scriptGrid(LOSES_AT_25);
            ASSERT_TRUE(tapNamed("SpinButton"));
            ++spins;
        }
        d().frames(1);
        ASSERT_FALSE(named("playTimeNotice").shownSelf()) << host().session.playedSeconds;
    }
    // Shows that the hour was really played with spins and not just waited out.
    EXPECT_GE(spins, 30);
    ASSERT_TRUE(runFor(2.0, [&] { return named("playTimeNotice").shownSelf(); }));
    EXPECT_GE(host().session.playedSeconds, 3600.0);
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Number"), "1");
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Unit"), "hour");
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Text"), "You have played for 1 hour. Time for a break?");
    EXPECT_TRUE(logged("Time-played notice after 60 minutes"));
    const std::string sent = events();
    EXPECT_NE(sent.find("play_time_notice"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"60\""), std::string::npos) << "the minutes played go with it";
    const std::uint32_t hands = slot().hands;
    d().pressKey("Space");
    EXPECT_EQ(slot().hands, hands) << "the notice covers the spin button";
    ASSERT_TRUE(d().tap(named("playTimeNotice").path() + "/SafeArea/Panel/Continue"));
    EXPECT_FALSE(named("playTimeNotice").shownSelf());

    // The next one after the second hour, and the visit's end answers it.
    host().session.playedSeconds = 7199.0;
    ASSERT_TRUE(runFor(2.0, [&] { return named("playTimeNotice").shownSelf(); }));
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Text"), "You have played for 2 hours. Time for a break?");
    ASSERT_TRUE(d().tap(named("playTimeNotice").path() + "/SafeArea/Panel/TakeABreak"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
}

TEST_F(PlayScreen, TimeInTheBackgroundIsNotPlayedAndTheIntervalIsASetting) {
    // In seconds: 5400.
    host().session.reminderEvery = 90.0 * 60.0;
    openPlay();
    d().backend().queueFocus(false);
    d().seconds(60.0);
    // Not exactly zero, which leaves room for a frame counted before the loss of focus is handled.
    EXPECT_LT(host().session.playedSeconds, 1.0);
    d().backend().queueFocus(true);
    // An hour would be enough under the interval used in the test above; here it must bring
    // nothing.
    host().session.playedSeconds = 3600.0;
    d().seconds(2.0);
    EXPECT_FALSE(named("playTimeNotice").shownSelf()) << "not before 90 minutes";
    host().session.playedSeconds = 90.0 * 60.0 - 0.5;
    ASSERT_TRUE(runFor(2.0, [&] { return named("playTimeNotice").shownSelf(); }));
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Text"),
              "You have played for 1 hour and 30 minutes. Time for a break?");
    // A whole hour is shown as 1 with the unit "hour"; 90 minutes is no whole number of hours, so
    // the big number counts minutes while the sentence spells out both.
    EXPECT_EQ(text("playTimeNotice", "SafeArea/Panel/Number"), "90");
}

}  // namespace
}  // namespace playtest
