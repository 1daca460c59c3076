// Credits from outside a spin, the daily credit clock, and additions that must not wrap.
#include <gtest/gtest.h>

#include <limits>

#include "engine_rig.h"

namespace enginetest {
namespace {

constexpr auto U32_MAX = std::numeric_limits<std::uint32_t>::max();
constexpr auto I64_MAX = std::numeric_limits<std::int64_t>::max();

TEST(DailyCredit, DueSevenThousandTwoHundredSecondsAfterTheFirstStart) {
    Rig rig;
    rig.start();
    EXPECT_EQ(rig.slot.nextDailyCredit(), 7200u);
    EXPECT_EQ(rig.slot.addDailyCredit(2000), -1);
    rig.clock.seconds += 7199;
    EXPECT_EQ(rig.slot.nextDailyCredit(), 1u);
    rig.clock.seconds += 1;
    EXPECT_EQ(rig.slot.nextDailyCredit(), 0u);

    const auto saves = rig.prefs.saves();
    EXPECT_EQ(rig.slot.addDailyCredit(2000), 0);
    EXPECT_EQ(rig.slot.getCredit(), 8000u);
    EXPECT_EQ(rig.prefs.saves(), saves + 1);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), 8000);
    EXPECT_EQ(rig.prefs.find("PLASTDAILY"), static_cast<std::int32_t>(rig.clock.seconds));

    const auto before = snapshot(rig.slot);
    EXPECT_EQ(rig.slot.addDailyCredit(2000), -1);
    EXPECT_EQ(snapshot(rig.slot), before);
    EXPECT_EQ(rig.prefs.saves(), saves + 1);
}

TEST(DailyCredit, AClockSetBackRestartsTheWait) {
    Rig rig;
    rig.start();
    rig.clock.seconds += 8000;
    ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
    rig.clock.seconds -= 3600;
    EXPECT_EQ(rig.slot.nextDailyCredit(), 7200u);
    EXPECT_EQ(rig.slot.data.lastDailyCredit, static_cast<std::uint32_t>(rig.clock.seconds));
    rig.clock.seconds += 7200;
    EXPECT_EQ(rig.slot.nextDailyCredit(), 0u);
}

TEST(DailyCredit, LogsElapsedAndLastTime) {
    Rig rig;
    rig.start();
    rig.log.setEnabled(true);
    rig.clock.seconds += 42;
    rig.slot.nextDailyCredit();
    EXPECT_EQ(rig.log.lines(), (std::vector<std::string>{"42 " + std::to_string(rig.clock.seconds - 42)}));
}

TEST(DailyCredit, EpochTimeKeepsTheLowThirtyTwoBitsOfWholeSeconds) {
    using namespace std::chrono;
    EXPECT_EQ(Slot::toEpochTime(system_clock::time_point(milliseconds(1'700'000'000'999))), 1'700'000'000u);
    EXPECT_EQ(Slot::toEpochTime(system_clock::time_point(seconds((std::int64_t{1} << 32) + 5))), 5u);
}

TEST(OutsideCredit, PurchasesAndRewardsAreSavedAtOnce) {
    Rig rig;
    rig.start();
    rig.slot.addCredit(25000);
    EXPECT_EQ(rig.slot.getCredit(), 31000u);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), 31000);
    EXPECT_EQ(rig.prefs.find("PFLAGS"), 1);
    rig.slot.AddRewardCredit();
    EXPECT_EQ(rig.slot.getCredit(), 35000u);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), 35000);

    // Only the debug setter waits for the next save.
    rig.slot.debugCredit(77);
    EXPECT_EQ(rig.slot.getCredit(), 77u);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), 35000);
}

TEST(OutsideCredit, APurchaseSurvivesARestartWithoutASpin) {
    Rig rig;
    rig.start();
    rig.slot.addCredit(250000);
    Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
    restarted.init();
    EXPECT_EQ(restarted.getCredit(), 256000u);
}

// Before init the record holds zeros: saving it would mark a state of zero credit and zero
// jackpots as the player's and wipe the one that is stored.
TEST(OutsideCredit, CreditBeforeInitLeavesTheStoredStateAlone) {
    struct Case {
        const char* name;
        void (*add)(Slot&);
    };
    const Case cases[] = {
        {"addCredit", [](Slot& s) { s.addCredit(25000); }},
        {"AddRewardCredit", [](Slot& s) { s.AddRewardCredit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start();
        rig.slot.data.credit = 123;
        rig.slot.data.jackpot1 = 20000777;
        rig.slot.save();
        const auto saves = rig.prefs.saves();

        Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
        c.add(restarted);
        EXPECT_EQ(rig.prefs.saves(), saves);
        EXPECT_EQ(rig.prefs.find("PCREDIT"), 123);
        EXPECT_EQ(rig.prefs.find("PJACKPOT1"), 20000777);
        restarted.init();
        EXPECT_EQ(restarted.getCredit(), 123u);
        EXPECT_EQ(restarted.data.jackpot1, 20000777u);
    }
}

TEST(Saturation, CreditStopsAtItsMaximum) {
    Rig rig;
    rig.start();
    rig.slot.data.credit = U32_MAX - 10;
    rig.slot.addCredit(100);
    EXPECT_EQ(rig.slot.getCredit(), U32_MAX);
    rig.slot.AddRewardCredit();
    EXPECT_EQ(rig.slot.getCredit(), U32_MAX);
    rig.clock.seconds += 7200;
    ASSERT_EQ(rig.slot.addDailyCredit(2000), 0);
    EXPECT_EQ(rig.slot.getCredit(), U32_MAX);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), -1);  // U32_MAX by its bit pattern
}

TEST(Saturation, SpinPaymentsJackpotsAndStatisticsStopAtTheirMaximum) {
    Rig rig;
    rig.start(25, 1);
    rig.slot.data.credit = U32_MAX - 5;  // the price of 25 is taken first, then 200 bets are paid
    rig.slot.data.jackpot1 = U32_MAX - 3;
    rig.slot.data.creditIn = I64_MAX - 1;
    rig.slot.data.creditOut = I64_MAX - 1;
    rig.slot.creditOutSlot = I64_MAX;
    rig.slot.hands = U32_MAX;
    ASSERT_EQ(rig.playGrid({"20013", "99999", "32312"}), 0);  // three nines on line 20, no jackpot at bet 1
    EXPECT_EQ(rig.slot.data.slotPrize, 200u);
    EXPECT_EQ(rig.slot.getCredit(), U32_MAX);
    EXPECT_EQ(rig.slot.data.jackpot1, U32_MAX);
    EXPECT_EQ(rig.slot.data.jackpot2, 10000025u);
    EXPECT_EQ(rig.slot.data.creditIn, I64_MAX);
    EXPECT_EQ(rig.slot.data.creditOut, I64_MAX);
    EXPECT_EQ(rig.slot.creditOutSlot, I64_MAX);
    EXPECT_EQ(rig.slot.hands, U32_MAX);
}

TEST(Saturation, BonusPaymentsStopAtTheMaximum) {
    Rig rig;
    rig.start(25, 10);
    rig.slot.data.state = SlotState::BONUS1;
    rig.slot.data.bonusMultiplier = 3;
    rig.slot.data.credit = U32_MAX - 100;
    rig.slot.data.bonusPrize = U32_MAX - 100;
    rig.random.push({3});  // 100 x unit 30
    ASSERT_EQ(rig.slot.bonus1Pick(0), 0);
    EXPECT_EQ(rig.slot.getCredit(), U32_MAX);
    EXPECT_EQ(rig.slot.getBonusPrize(), U32_MAX);
}

}  // namespace
}  // namespace enginetest
