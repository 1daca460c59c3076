// Credits from outside a spin, the daily credit clock, and additions that must not wrap.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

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
    EXPECT_EQ(rig.log.lines(), (std::vector<std::string>{"42 " + std::to_string(static_cast<std::int64_t>(rig.clock.seconds) - 42)}));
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

// Before init the record holds zeros and init would overwrite what was added: every credit
// from outside a spin is refused then, nothing is added and nothing is saved (a daily credit
// would find its last time 0, look due, and save the empty record over the stored one).
TEST(OutsideCredit, CreditBeforeInitIsRefusedAndLeavesTheStoredStateAlone) {
    struct Case {
        const char* name;
        std::int32_t (*add)(Slot&);
        std::int32_t refusal;
    };
    const Case cases[] = {
        {"addCredit", [](Slot& s) { return s.addCredit(25000); }, -1},
        {"AddRewardCredit", [](Slot& s) { return s.AddRewardCredit(); }, -1},
        {"addPurchaseCredit", [](Slot& s) { return s.addPurchaseCredit(150000, "T-1"); }, -1},
        {"addDailyCredit", [](Slot& s) { return s.addDailyCredit(2000); }, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start();
        rig.slot.data.credit = 50000;
        rig.slot.data.jackpot1 = 20000777;
        rig.slot.save();
        const auto saves = rig.prefs.saves();

        Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
        EXPECT_EQ(c.add(restarted), c.refusal);
        EXPECT_EQ(restarted.getCredit(), 0u);
        EXPECT_EQ(rig.prefs.saves(), saves);
        EXPECT_EQ(rig.prefs.find("PCREDIT"), 50000);
        EXPECT_EQ(rig.prefs.find("PJACKPOT1"), 20000777);
        restarted.init();
        EXPECT_EQ(restarted.getCredit(), 50000u);
        EXPECT_EQ(restarted.data.jackpot1, 20000777u);
        EXPECT_FALSE(restarted.purchaseCredited("T-1"));
    }
}

// A store that cannot write (locked, full, read-only) makes every credit call say so; the
// credit stays in memory, is logged, and reaches the disk with the next save that succeeds.
TEST(OutsideCredit, ASaveThatFailsIsReportedLoggedAndRetriedByTheNextSave) {
    ScriptedRandom random;
    FakeClock clock;
    FlakyPrefs prefs;
    platform::host::MemoryLog log(true);
    Slot slot(engine::Host{random, clock, prefs, log});
    slot.init();
    ASSERT_EQ(slot.save(), 0);
    prefs.failing = true;

    EXPECT_EQ(slot.addCredit(1000), -2);
    EXPECT_EQ(slot.AddRewardCredit(), -2);
    clock.seconds += 7200;
    EXPECT_EQ(slot.addDailyCredit(2000), 0);  // granted, though not yet on disk
    EXPECT_FALSE(slot.lastSaveOk());
    EXPECT_EQ(slot.getCredit(), 6000u + 1000 + 4000 + 2000);
    EXPECT_EQ(prefs.disk.find("PCREDIT"), 6000);
    EXPECT_EQ(prefs.safetyCopies, 0);
    for (const char* line : {"addCredit: 1000 credits added but the save failed",
                             "AddRewardCredit: 4000 credits added but the save failed",
                             "addDailyCredit: 2000 credits added but the save failed"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }

    prefs.failing = false;
    ASSERT_EQ(slot.play(), 0);
    EXPECT_TRUE(slot.lastSaveOk());
    EXPECT_EQ(prefs.disk.find("PCREDIT"), static_cast<std::int32_t>(slot.getCredit()));
    EXPECT_EQ(slot.addCredit(1), 0);
    EXPECT_EQ(prefs.safetyCopies, 1);  // a credit from outside a spin refreshes the safety copy
}

// The pack's credit and the purchase's id are stored in one transaction: a purchase delivered
// again is recognised, whether the first delivery's save succeeded at once or only later.
TEST(OutsideCredit, APurchaseIsCreditedOnceByItsIdAcrossFailedSavesAndRestarts) {
    ScriptedRandom random;
    FakeClock clock;
    FlakyPrefs prefs;
    platform::host::MemoryLog log(false);
    auto restart = [&](engine::PreferenceStore& store) {
        auto s = std::make_unique<Slot>(engine::Host{random, clock, store, log});
        s->init();
        return s;
    };
    auto slot = restart(prefs);
    ASSERT_EQ(slot->save(), 0);

    EXPECT_EQ(slot->addPurchaseCredit(150000, "T-1"), 0);
    EXPECT_EQ(slot->addPurchaseCredit(150000, "T-1"), -3);
    EXPECT_EQ(slot->getCredit(), 156000u);
    EXPECT_EQ(slot->addPurchaseCredit(1, ""), -4);
    EXPECT_EQ(slot->addPurchaseCredit(1, std::string(Slot::MAX_PURCHASE_ID + 1, 'x')), -4);

    // The save of the second purchase fails: answered "not saved"; a restart before any other
    // save has neither the credit nor the id, so the redelivery credits it.
    prefs.failing = true;
    EXPECT_EQ(slot->addPurchaseCredit(25000, "T-2"), -2);
    EXPECT_FALSE(slot->purchaseCredited("T-2"));  // not on disk
    EXPECT_TRUE(slot->purchaseAwaitingSave("T-2"));
    {
        auto after = restart(prefs.disk);
        EXPECT_EQ(after->getCredit(), 156000u);
        EXPECT_TRUE(after->purchaseCredited("T-1"));
        EXPECT_FALSE(after->purchaseCredited("T-2"));
    }
    // A later save succeeds and carries the id with the credit: the redelivery after a restart
    // is then recognised and adds nothing.
    prefs.failing = false;
    ASSERT_EQ(slot->play(), 0);
    const std::uint32_t credit = slot->getCredit();
    auto after = restart(prefs.disk);
    EXPECT_EQ(after->getCredit(), credit);
    EXPECT_EQ(after->addPurchaseCredit(25000, "T-2"), -3);
    EXPECT_EQ(after->getCredit(), credit);
}

// Delivered again in the same run while saves fail: "credited" is answered from what is on
// disk only, so the second delivery is told "not saved" too (the store keeps the purchase),
// the credit is given once, and the delivery after saves work again records it.
TEST(OutsideCredit, APurchaseDeliveredAgainWhileSavesFailIsNotReportedCredited) {
    ScriptedRandom random;
    FakeClock clock;
    FlakyPrefs prefs;
    platform::host::MemoryLog log(false);
    Slot slot(engine::Host{random, clock, prefs, log});
    slot.init();
    ASSERT_EQ(slot.save(), 0);
    prefs.failing = true;
    EXPECT_EQ(slot.addPurchaseCredit(25000, "T-7"), -2);
    EXPECT_EQ(slot.addPurchaseCredit(25000, "T-7"), -2);
    EXPECT_FALSE(slot.purchaseCredited("T-7"));
    EXPECT_EQ(slot.getCredit(), 31000u);
    EXPECT_EQ(prefs.disk.getInt("PURCHASED.T-7", 0), 0);
    prefs.failing = false;
    EXPECT_EQ(slot.addPurchaseCredit(25000, "T-7"), 0);
    EXPECT_EQ(slot.getCredit(), 31000u);
    EXPECT_TRUE(slot.purchaseCredited("T-7"));
    EXPECT_EQ(prefs.disk.getInt("PURCHASED.T-7", 0), Slot::purchaseMark("T-7"));
    EXPECT_EQ(slot.addPurchaseCredit(25000, "T-7"), -3);
}

// A purchase's record holds a check of its id; the mark of older saves (1) still counts.
TEST(OutsideCredit, APurchaseRecordOfAnOlderSaveStillCountsAsCredited) {
    Rig rig;
    rig.prefs.setInt("PFLAGS", 1);
    rig.prefs.setInt("PURCHASED.T-OLD", 1);
    rig.slot.init();
    EXPECT_TRUE(rig.slot.purchaseCredited("T-OLD"));
    EXPECT_EQ(rig.slot.addPurchaseCredit(25000, "T-OLD"), -3);
    EXPECT_EQ(rig.slot.getCredit(), 6000u);
    for (const char* id : {"T-1", "VM.1766630000000.1.123456", ""}) {
        EXPECT_NE(Slot::purchaseMark(id), 0);
        EXPECT_NE(Slot::purchaseMark(id), 1);
    }
    EXPECT_NE(Slot::purchaseMark("T-1"), Slot::purchaseMark("T-2"));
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
