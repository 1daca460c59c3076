// The Sena and jackpot awards on the headless backend against a small fake play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bonus/award_screens.h"
#include "fake_panel_host.h"
#include "platform/headless/headless_audio.h"

namespace {

using bonus::awardStep;
using bonustest::PanelRig;

// The step depends on what is left, with three bands: under 30 it is 1, from 30 up to and
// including 1000 it is 20, and above 1000 it is the caller's largest step. The rows sit on both
// sides of each border (29 and 30, 1000 and 1001), and 0 left gives step 0.
TEST(AwardStep, StepsByWhatIsLeft) {
    struct Case {
        std::uint32_t prize, largest, step;
    } cases[] = {
        {0, 1000, 0},    {1, 1000, 1},      {29, 1000, 1},     {30, 1000, 20},   {1000, 1000, 20},
        {1001, 1000, 1000}, {1001, 500, 500}, {20000, 500, 500}, {2000, 1000, 1000},
    };
    for (const Case& c : cases) EXPECT_EQ(awardStep(c.prize, c.largest), c.step) << c.prize << " / " << c.largest;
}

// What one award did from its opening to its close.
struct AwardRun {
    int steps = 0;             // writes of the credit plate
    double closedAfter = -1;   // seconds from the opening frame
    std::string firstLabel;    // the amount shown before the count begins
};

// Opens one of the two awards on a rig the caller has already filled, then lets frames run until
// the panel closes itself, for at most 10 seconds. The prize fields must be set before the call.
AwardRun runAward(PanelRig& rig, bool jackpot) {
    AwardRun run;
    const double opened = rig.driver.clock();
    if (jackpot)
        rig.open("JackpotBonus", bonus::buildJackpotBonus);
    else
        rig.open("senaBonus", bonus::buildSenaBonus);
    run.firstLabel = rig.driver.text(jackpot ? "JackpotBonus/Frame/BonusText" : "senaBonus/Frame/BonusText").value_or("?");
    // Taken after the panel has opened, so only writes made from here on count as steps.
    const int writesBefore = rig.host->plateWrites;
    // A fatal ASSERT needs a function returning void, so a timeout is recorded here and the run
    // still returns its figures.
    EXPECT_TRUE(rig.driver.runUntil([&] { return !rig.panelOpen(); }, 10.0));
    run.closedAfter = rig.driver.clock() - opened;
    run.steps = rig.host->plateWrites - writesBefore;
    return run;
}

// The step counts follow from awardStep. Sena 20000 takes 38 steps of 500 down to 1000, 49 of 20
// down to 20, then 20 of 1: 107 writes. A jackpot is counted in hundreds of credits, so 123456 is
// shown as 1234: one step of 1000 leaves 234, 11 of 20 leave 14, then 14 of 1.
TEST(AwardScreens, CountThePrizeIntoThePlateAndCloseThemselves) {
    struct Case {
        const char* name;
        bool jackpot;
        std::uint16_t payJackpot;
        std::uint32_t paid;  // senaPrize or jackpotWon
        int steps;
        const char* logged;  // the jackpot's three lines, joined by '|'
    } cases[] = {
        {"Sena 20000: 38 of 500, 49 of 20, 20 of 1", false, 0, 20000, 107, ""},
        {"jackpot 1 of 200000 credits, shown as 2000", true, 1, 200000, 70, "2000|200000|0"},
        {"jackpot 2 of 123456 credits, shown as 1234", true, 2, 123456, 1 + 11 + 14, "1234|0|123456"},
        {"jackpot of 2999: shown as 29, 29 steps of 1", true, 1, 2999, 29, "29|2999|0"},
    };
    // With 2999 credits the 29 steps stand for only 2900, so the other 99 must reach the plate
    // within those same 29 writes, not in an extra one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        rig.slot.senaPrize = c.jackpot ? 0 : c.paid;
        rig.slot.payJackpot = c.payJackpot;
        rig.slot.jackpotWon = c.jackpot ? c.paid : 0;
        // A start other than zero shows that the award adds to the credit instead of replacing it.
        rig.setShownCredit(5000);
        // Drops whatever was logged during set-up, so the digit-only lines gathered below come
        // from the award.
        rig.log.clear();

        const AwardRun run = runAward(rig, c.jackpot);
        EXPECT_EQ(run.firstLabel, "0");
        EXPECT_EQ(run.steps, c.steps);
        // The plate ends at what the engine paid, whole, whatever unit the award counts in.
        EXPECT_EQ(rig.host->shown, 5000u + c.paid);
        EXPECT_EQ(rig.host->plate->text(), std::to_string(5000u + c.paid));
        EXPECT_EQ(rig.host->endBonusCalls, 1);
        // 0.5 s at 0, one step a frame, then 1 s at 0.
        const double expected = 0.5 + c.steps * rig.driver.step() + 1.0;
        // The four frames of slack cover opening and closing, which need not fall exactly on the
        // computed times.
        EXPECT_NEAR(run.closedAfter, expected, 4 * rig.driver.step());
        if (c.jackpot) {
            std::string joined;
            for (const std::string& line : rig.log.lines()) {
                if (line.find_first_not_of("0123456789") == std::string::npos) joined += (joined.empty() ? "" : "|") + line;
            }
            // The amount lands in the second line when payJackpot is 1 and in the third when it is
            // 2; the other of the two is 0.
            EXPECT_EQ(joined, c.logged);
        }
        // The whole list is compared, so an extra cue, a missing one or a changed order fails.
        EXPECT_EQ(rig.host->cuesImpl.played, (std::vector<bonustest::Heard>{sounds::Cue::Bonus6BG, sounds::Cue::CoinsCounted,
                                                                            bonustest::kMusicStopped}));
    }
}

TEST(AwardScreens, CoinSoundRunsOnlyWhileCounting) {
    PanelRig rig;
    rig.slot.senaPrize = 20000;
    rig.open("senaBonus", bonus::buildSenaBonus);
    auto* coins = rig.host->cuesImpl.coins;
    // Still inside the opening half second at 0; the next 0.3 s reach 0.7 s, about 0.2 s into the
    // count.
    rig.driver.seconds(0.4);
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_EQ(rig.driver.text("senaBonus/Frame/BonusText"), "0");
    rig.driver.seconds(0.3);
    EXPECT_TRUE(coins->isPlaying());
    const std::string midway = rig.driver.text("senaBonus/Frame/BonusText").value_or("");
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "20000");
    // The label also reads 0 before the count, so this wait means the end only because midway was
    // already something else.
    ASSERT_TRUE(rig.driver.runUntil([&] { return rig.driver.text("senaBonus/Frame/BonusText") == "0"; }, 5.0));
    rig.driver.frames(2);
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_TRUE(rig.panelOpen());  // the second at 0 before the close
}

TEST(AwardScreens, TheCountEndsOnItsDingAsTheReelsCountDoes) {
    for (const bool jackpot : {false, true}) {
        SCOPED_TRACE(jackpot ? "jackpot" : "Sena");
        PanelRig rig;
        rig.slot.senaPrize = jackpot ? 0 : 20000;
        rig.slot.payJackpot = jackpot ? 1 : 0;
        rig.slot.jackpotWon = jackpot ? 200000 : 0;
        if (jackpot)
            rig.open("JackpotBonus", bonus::buildJackpotBonus);
        else
            rig.open("senaBonus", bonus::buildSenaBonus);
        auto* coins = rig.host->cuesImpl.coins;
        const auto& played = rig.host->cuesImpl.played;
        // Counts afresh at each call, because played refers to the host's live list.
        const auto dings = [&] { return std::count(played.begin(), played.end(), bonustest::Heard{sounds::Cue::CoinsCounted}); };
        // The coins are silent before the count too; without this wait, the wait for silence below
        // would be met at once.
        ASSERT_TRUE(rig.driver.runUntil([&] { return coins->isPlaying(); }, 2.0));
        EXPECT_EQ(dings(), 0);
        // The frame the coins fall silent in plays the ding, before the music stops.
        ASSERT_TRUE(rig.driver.runUntil([&] { return !coins->isPlaying(); }, 10.0));
        EXPECT_EQ(dings(), 1);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back(), bonustest::Heard{sounds::Cue::CoinsCounted});
        ASSERT_TRUE(rig.driver.runUntil([&] { return !rig.panelOpen(); }, 10.0));
        EXPECT_EQ(dings(), 1);
    }
}

// The award must add each step to what the plate shows at that moment. Working from the credit
// remembered at opening would wipe out the 4000 that arrive midway.
TEST(AwardScreens, CreditArrivingDuringTheCountStaysOnThePlate) {
    PanelRig rig;
    rig.slot.payJackpot = 1;
    rig.slot.jackpotWon = 200000;
    rig.setShownCredit(1000);
    rig.open("JackpotBonus", bonus::buildJackpotBonus);
    rig.driver.seconds(0.8);  // counting
    ASSERT_TRUE(rig.panelOpen());
    rig.setShownCredit(rig.host->shown + 4000);  // a watched ad's reward lands on the plate
    ASSERT_TRUE(rig.driver.runUntil([&] { return !rig.panelOpen(); }, 10.0));
    EXPECT_EQ(rig.host->shown, 1000u + 200000u + 4000u);
}

// The award runs on time alone: a tap on the amount neither closes the panel nor reports the bonus
// as ended.
TEST(AwardScreens, TapsDoNotEndTheAward) {
    PanelRig rig;
    rig.slot.senaPrize = 20000;
    rig.open("senaBonus", bonus::buildSenaBonus);
    for (int i = 0; i < 5; ++i) rig.driver.tap("senaBonus/Frame/BonusText");
    EXPECT_TRUE(rig.panelOpen());
    EXPECT_EQ(rig.host->endBonusCalls, 0);
}

TEST(AwardScreens, SenaCardShowsTheCompletedCard) {
    PanelRig rig;
    rig.slot.senaPrize = 20000;
    const std::array<std::uint8_t, 6> card{3, 17, 29, 41, 50, 66};
    rig.slot.lastSpin.senaCard = card;  // the engine has already dealt a new card
    rig.open("senaBonus", bonus::buildSenaBonus);
    // Ball names count from 1 and the array from 0, so card[0], 3, belongs on Ball1 and card[5],
    // 66, on Ball6. The six numbers differ, so a swapped pair would show.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rig.driver.text("senaBonus/Frame/Card/Ball" + std::to_string(i + 1) + "/Number"),
                  std::to_string(card[std::size_t(i)]));
    }
}

TEST(AwardScreens, LeavingThePlayScreenMidCountEndsTheAwardQuietly) {
    PanelRig rig;
    rig.slot.senaPrize = 20000;
    rig.open("senaBonus", bonus::buildSenaBonus);
    rig.driver.seconds(0.7);
    rig.driver.app().screens().add("Elsewhere", [](platform::GameObject&) {});
    rig.driver.open("Elsewhere");
    // Gives anything the interrupted count left running plenty of frames to act in before the
    // panel is looked for.
    rig.driver.seconds(3.0);
    EXPECT_EQ(rig.driver.find("senaBonus"), nullptr);
}

}  // namespace
