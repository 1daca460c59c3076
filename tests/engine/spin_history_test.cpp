// The spin history: one row per spin with what each source paid, its bonus game's prize added
// as the game is played, the credit it left, kept to the newest 200 and saved with the spin.
#include <gtest/gtest.h>

#include <functional>

#include "engine_rig.h"

namespace enginetest {
namespace {

using engine::SpinHistoryRow;

constexpr std::array<const char*, 3> NOTHING = {"31020", "01230", "23002"};
constexpr std::array<const char*, 3> WIN = {"41424", "12323", "32312"};  // 10 bets on line 2

// Rows run from oldest to newest, so the latest spin is at the back.
const SpinHistoryRow& newest(const Rig& rig) { return rig.slot.spinHistory().back(); }

TEST(SpinHistory, EachSourceIsRecordedWithWhatItPaid) {
    struct Case {
        const char* name;
        int lines, bet;
        std::function<void(Rig&)> play;  // plays the spin and any bonus picks
        std::function<void(const Rig&, SpinHistoryRow&)> expect;  // fills in what the row must say
    };
    const Case cases[] = {
        {"lines", 25, 3, [](Rig& r) { ASSERT_EQ(r.playGrid(WIN), 0); },
         [](const Rig&, SpinHistoryRow& e) { e.lineWin = 30; }},
        {"nothing at 20 lines", 20, 2, [](Rig& r) { ASSERT_EQ(r.playGrid(NOTHING), 0); },
         [](const Rig&, SpinHistoryRow&) {}},
        {"bad luck 5", 25, 2,
         [](Rig& r) {
             // Index 1 is the run of bet 2. This loss becomes the fifth and pays 50 bets, 50 x 2 =
             // 100.
             r.slot.data.badLuckCount[1] = 4;
             ASSERT_EQ(r.playGrid(NOTHING), 0);
         },
         [](const Rig&, SpinHistoryRow& e) {
             e.badLuckRun = 5;
             e.badLuckWin = 100;
         }},
        {"bonus 4", 25, 2,
         [](Rig& r) {
             ASSERT_EQ(r.playGrid({"02120", "55512", "33020"}), 0);
             // The row is written when the spin ends, before the bonus game is played, so it is
             // marked open and has no bonus prize yet.
             EXPECT_TRUE(newest(r).bonusOpen);
             EXPECT_EQ(newest(r).bonusWin, 0u);
             r.random.push({50});  // the run reveals 150
             ASSERT_EQ(r.slot.bonus4Pick(), 0);
         },
         [](const Rig&, SpinHistoryRow& e) {
             // bonusGames is a bit set with bit n for bonus n. The revealed 150 is multiplied by
             // the bet of 2, which gives 300.
             e.bonusGames = 1 << 4;
             e.bonusWin = 300;
         }},
        {"bonus 2 leading on to bonus 3", 25, 1,
         [](Rig& r) {
             ASSERT_EQ(r.playGrid({"62033", "60003", "60122"}), 0);
             r.random.push({0, 0, 0, 0, 0});  // kettle 0 hides the way on
             ASSERT_EQ(r.slot.bonus2Pick(0), 0);
             ASSERT_EQ(r.slot.getState(), SlotState::BONUS3);
             // The way on from bonus 2 to bonus 3 keeps the same row open, so both games end up as
             // bits of one spin.
             EXPECT_TRUE(newest(r).bonusOpen);
             r.random.push({0, 0, 0, 0, 0});  // and in bonus 3 it hides 1000
             ASSERT_EQ(r.slot.bonus3Pick(0), 0);
         },
         [](const Rig&, SpinHistoryRow& e) {
             e.bonusGames = (1 << 2) | (1 << 3);
             e.bonusWin = 1000;
         }},
        {"jackpot 1", 25, 2,
         [](Rig& r) { ASSERT_EQ(r.playGrid({"31020", "99999", "23002"}), 0); },
         [](const Rig& r, SpinHistoryRow& e) {
             ASSERT_EQ(r.slot.payJackpot, 1);
             e.jackpot = 1;
             // The pool counts hundredths of a credit: 20000000 plus this spin's 50 is 20000050,
             // and dividing by 100 gives 200000 with the rest dropped.
             e.jackpotWin = 200000;
             e.lineWin = r.slot.getSlotPrize();  // paylines through the row of 9 that pay on their own
         }},
        {"Sena", 25, 1,
         [](Rig& r) {
             r.slot.USE_SENA = true;
             r.slot.data.sena = {5, 14, 30, 40, 50, 65};
             r.slot.data.senaMask = 0b111011;
             r.slot.setDebugSena(true);
             ASSERT_EQ(r.playGrid(NOTHING), 0);
         },
         [](const Rig&, SpinHistoryRow& e) {
             e.senaWin = 20000;
             e.badLuckRun = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start(c.lines, c.bet);
        // A failed ASSERT inside one of these lambdas returns from the lambda alone, so the checks
        // below still run.
        c.play(rig);
        ASSERT_EQ(rig.slot.spinHistory().size(), 1u);
        // The row starts from its defaults and each case sets just the fields it should change.
        // Comparing whole rows therefore also catches a source that recorded something it should
        // not have.
        SpinHistoryRow expected;
        expected.id = 1;
        expected.time = 1'700'000'000;
        expected.lines = static_cast<std::uint8_t>(c.lines);
        expected.bet = static_cast<std::uint8_t>(c.bet);
        expected.price = static_cast<std::uint32_t>(c.lines * c.bet);
        c.expect(rig, expected);
        expected.creditAfter = rig.slot.getCredit();
        EXPECT_EQ(newest(rig), expected);
        // The row has to account for the whole change in credit. For bonus 4 that is 6000 - 50 +
        // 300 = 6250.
        EXPECT_EQ(rig.slot.getCredit(), 6000u - expected.price + expected.won());
        // What the store holds is what the engine shows.
        ASSERT_EQ(rig.prefs.spinHistory().size(), 1u);
        EXPECT_EQ(rig.prefs.spinHistory().back(), expected);
    }
}

TEST(SpinHistory, KeepsTheNewest200AndCountsTheSessionFromInit) {
    Rig rig;
    rig.start(25, 1);
    for (int i = 0; i < 230; ++i) {
        // A fixed credit covers the price of 25 on every spin. Wins and losses alternate, so no
        // run of losses grows long enough to pay a bad-luck prize.
        rig.slot.data.credit = 1000;
        ASSERT_EQ(rig.playGrid(i % 2 == 0 ? WIN : NOTHING), 0);
    }
    const auto& h = rig.slot.spinHistory();
    ASSERT_EQ(h.size(), engine::SPIN_HISTORY_LIMIT);
    // After 230 spins with room for 200, rows 1 to 30 are gone and 31 is the oldest. Ids are not
    // renumbered when rows drop out.
    EXPECT_EQ(h.front().id, 31u);
    EXPECT_EQ(h.back().id, 230u);
    EXPECT_EQ(rig.prefs.spinHistory(), h);
    // The session still starts at spin 1, although the row with that id has already been dropped.
    EXPECT_EQ(rig.slot.sessionFirstSpinId(), 1u);

    // A restart on the same store: the rows come back, and the next spin goes on counting.
    Slot again{engine::Host{rig.random, rig.clock, rig.prefs, rig.log}};
    again.init();
    EXPECT_EQ(again.spinHistory(), h);
    // No spin has been played since init, so this is the id the next spin will get, one past the
    // newest stored row.
    EXPECT_EQ(again.sessionFirstSpinId(), 231u);
    again.data.credit = 1000;
    rig.scriptGrid(NOTHING);
    ASSERT_EQ(again.play(), 0);
    EXPECT_EQ(again.spinHistory().back().id, 231u);
    EXPECT_EQ(again.spinHistory().front().id, 32u);
}

TEST(SpinHistory, ARowNotStoredGoesWithTheNextSaveThatSucceeds) {
    FlakyPrefs prefs;
    ScriptedRandom random;
    FakeClock clock;
    platform::host::MemoryLog log{false};
    // The slot works on these same objects, as the later change of prefs.failing shows, so they
    // are declared before it and outlive it.
    Slot slot{engine::Host{random, clock, prefs, log}};
    slot.init();
    // Failing starts after init, so the first spin's save is the one that is lost. The spin itself
    // still succeeds, and lastSaveOk() reports the failure.
    prefs.failing = true;
    testsupport::scriptGrid(random, slot, gridFromRows(WIN));
    ASSERT_EQ(slot.play(), 0);
    EXPECT_FALSE(slot.lastSaveOk());
    EXPECT_TRUE(prefs.spinHistory().empty());
    prefs.failing = false;
    testsupport::scriptGrid(random, slot, gridFromRows(NOTHING));
    ASSERT_EQ(slot.play(), 0);
    const auto stored = prefs.spinHistory();
    // The second save carries both rows, because the first one stayed in the engine's memory while
    // the store refused it.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, 1u);
    EXPECT_EQ(stored[0].lineWin, 10u);
    EXPECT_EQ(stored[1].id, 2u);
}

TEST(SpinHistory, ABonusGameThatResumesAfterARestartStillAddsToItsSpin) {
    Rig rig;
    rig.start(25, 2);
    ASSERT_EQ(rig.playGrid({"02120", "55512", "33020"}), 0);  // bonus 4, left open
    Slot again{engine::Host{rig.random, rig.clock, rig.prefs, rig.log}};
    again.init();
    // The second engine has nothing but the store to learn from, so the open bonus game must have
    // been saved with the spin.
    ASSERT_EQ(again.getState(), SlotState::BONUS4);
    rig.random.push({0});  // the run reveals 100
    ASSERT_EQ(again.bonus4Pick(), 0);
    const auto& row = again.spinHistory().back();
    // The revealed 100 times the bet of 2 gives 200, which means the bet was restored as well.
    EXPECT_EQ(row.bonusWin, 200u);
    EXPECT_FALSE(row.bonusOpen);
    EXPECT_EQ(row.creditAfter, again.getCredit());
    EXPECT_EQ(rig.prefs.spinHistory().back(), row);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST(SpinHistory, AnEngineToldNotToKeepItRecordsNoSpin) {
    Rig rig;
    rig.start(25, 1);
    // The grid would win 10 bets, so a recorded row could not be missed. The spin is still played
    // and returns 0.
    rig.slot.keepHistory = false;
    ASSERT_EQ(rig.playGrid({"41424", "12323", "32312"}), 0);
    EXPECT_TRUE(rig.slot.spinHistory().empty());
    EXPECT_TRUE(rig.prefs.spinHistory().empty());
}

}  // namespace
}  // namespace enginetest
