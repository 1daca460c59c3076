// The spin: price, refusals, paylines and columns, jackpots on the grid, debug forcing.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

// Grids found for these cases: only the lines named win on them.
constexpr std::array<const char*, 3> JACKPOT_ON_LINE1 = {"20013", "99999", "32312"};  // line 1 jackpot 1, line 20 200 bets
constexpr std::array<const char*, 3> ROW34_ON_LINE2 = {"41424", "12323", "32312"};    // line 2: 10 bets
// The first character of each row is a 6, so the three together fill reel 0.
constexpr std::array<const char*, 3> SIX_IN_REEL0 = {"62033", "60003", "60122"};      // column 0 only
// Reel 2 is filled with icon 3, not 2, so its prize is looked up under icon 3 in the column table.
constexpr std::array<const char*, 3> COLUMNS_0_1_2 = {"01332", "01322", "01323"};     // columns 0, 1, 2
constexpr std::array<const char*, 3> FOUR_AND_ONE = {"77701", "55523", "23111"};      // BONUS4 then BONUS1 codes
// In the code 31 the tens digit 3 selects BONUS4 and the units digit 1 is the multiplier, so two
// such lines add up to 2.
constexpr std::array<const char*, 3> FIVES_ON_TWO = {"55325", "35203", "21503"};      // lines 4 and 13: -31 twice
constexpr std::array<const char*, 3> NOTHING = {"31020", "01230", "23002"};

TEST(Spin, ConstructionLeavesLinesAndBetAtZeroUntilThePriceCorrectsThem) {
    Rig rig;
    EXPECT_EQ(rig.slot.data.lines, 0);
    EXPECT_EQ(rig.slot.data.bet, 0);
    EXPECT_TRUE(rig.slot.USE_BADLUCK);
    EXPECT_FALSE(rig.slot.USE_SENA || rig.slot.USE_DICE || rig.slot.simulator);
    // Reading the price writes the corrected lines and bet back into data, so the checks for zero
    // have to come before this call.
    EXPECT_EQ(rig.slot.getBetPrice(), 25u);
    EXPECT_EQ(rig.slot.data.lines, 25);
    EXPECT_EQ(rig.slot.data.bet, 1);
}

TEST(Spin, EachWonLineTellsWhatItPaidAndTheLinesAddUpToThePrize) {
    struct Case {
        const char* name;
        std::array<const char*, 3> grid;
        int bet;
        // Indexes 0 to 19 are paylines and 20 to 24 are the reel columns, so reel 0 is {20, ...}.
        std::vector<std::pair<int, std::int32_t>> lines;  // line k (from 0) and its table value
    };
    const Case cases[] = {
        {"one line", ROW34_ON_LINE2, 3, {{1, 10}}},
        {"a reel", SIX_IN_REEL0, 2, {{20, engine::SlotDefs::prizeCol[6][3]}}},
        {"three reels", COLUMNS_0_1_2, 1,
         {{20, engine::SlotDefs::prizeCol[0][3]}, {21, engine::SlotDefs::prizeCol[1][3]}, {22, engine::SlotDefs::prizeCol[3][3]}}},
        {"nothing", NOTHING, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.start(25, c.bet);
        rig.scriptGrid(c.grid);
        ASSERT_EQ(rig.slot.play(), 0);
        std::vector<std::pair<int, std::int32_t>> won;
        std::uint32_t credits = 0, cells = 0;
        for (int k = 0; k < 25; ++k) {
            const engine::Slot::LineWin w = rig.slot.lineWin(k);
            EXPECT_EQ(w.won, ((rig.slot.linePrizeMask >> k) & 1u) != 0) << k;
            if (!w.won) continue;
            won.emplace_back(k, w.value);
            // A line can be won without paying credits: a bonus code such as -31 marks the line
            // but is not a prize. A value of 10 at bet 3 gives 30 credits.
            EXPECT_EQ(w.credits, w.value > 0 ? std::uint32_t(w.value) * std::uint32_t(c.bet) : 0u);
            credits += w.credits;
            // Winning lines may share cells, so the cells are joined with OR rather than added.
            cells |= w.cells;
        }
        EXPECT_EQ(won, c.lines);
        EXPECT_EQ(credits, rig.slot.data.slotPrize);
        EXPECT_EQ(cells, rig.slot.iconPrizeMask);
    }
    // And on many drawn grids.
    Rig rig;
    rig.start(25, 4);
    // 3000 spins at 25 x 4 = 100 cost 300000 at most, so the credit cannot run out.
    rig.slot.data.credit = 1000000;
    for (int spin = 0; spin < 3000; ++spin) {
        ASSERT_EQ(rig.slot.play(), 0);
        // An open bonus game would make the next play() return -2. Changing the state leaves the
        // prize masks read below as they were.
        if (rig.slot.getState() != SlotState::BET) rig.slot.data.state = SlotState::BET;
        std::uint32_t credits = 0, cells = 0;
        for (int k = 0; k < 25; ++k) {
            credits += rig.slot.lineWin(k).credits;
            cells |= rig.slot.lineWin(k).cells;
        }
        ASSERT_EQ(credits, rig.slot.data.slotPrize) << "spin " << spin;
        ASSERT_EQ(cells, rig.slot.iconPrizeMask) << "spin " << spin;
    }
}

TEST(Spin, PriceIsLinesTimesBetAfterCorrection) {
    // Lines and bet are corrected separately. Lines of 0 or 26 become 25 and a bet of 0 or 11
    // becomes 1, so 26 x 3 costs 25 x 3 = 75 and 7 x 0 costs 7 x 1 = 7.
    struct Case { int lines, bet; std::uint32_t price; int linesAfter, betAfter; };
    const Case cases[] = {{20, 10, 200, 20, 10}, {25, 1, 25, 25, 1}, {1, 1, 1, 1, 1},
                          {26, 3, 75, 25, 3},   {0, 11, 25, 25, 1}, {7, 0, 7, 7, 1}};
    for (const auto& c : cases) {
        Rig rig;
        rig.start(c.lines, c.bet);
        EXPECT_EQ(rig.slot.getBetPrice(), c.price) << c.lines << " x " << c.bet;
        EXPECT_EQ(rig.slot.data.lines, c.linesAfter);
        EXPECT_EQ(rig.slot.data.bet, c.betAfter);
    }
}

TEST(Spin, EveryRefusalLeavesTheEngineAndTheStoreUnchanged) {
    struct Case {
        const char* name;
        int expected;
        void (*prepare)(Rig&);
    };
    // The first case has valid lines, bet and enough credit, so the lack of init alone explains
    // its -1. In the last one the price is 50 against a credit of 49.
    const Case cases[] = {
        {"not initialized", -1, [](Rig& r) { r.slot.data.lines = 25; r.slot.data.bet = 1; r.slot.data.credit = 1000; }},
        {"in a bonus game", -2, [](Rig& r) { r.start(); r.slot.data.state = SlotState::BONUS4; }},
        {"credit short by one", -3, [](Rig& r) { r.start(25, 2); r.slot.data.credit = 49; }},
    };
    for (const auto& c : cases) {
        Rig rig;
        c.prepare(rig);
        // The state and both counters are read after prepare, because starting the rig already
        // draws a grid and would otherwise be counted against the refused spin.
        const auto before = snapshot(rig.slot);
        const auto saves = rig.prefs.saves();
        const auto draws = rig.random.calls;
        EXPECT_EQ(rig.slot.play(), c.expected) << c.name;
        EXPECT_EQ(snapshot(rig.slot), before) << c.name;
        EXPECT_EQ(rig.prefs.saves(), saves) << c.name;
        // A refusal has to come before the first random draw. One draw taken too early would shift
        // all the later ones.
        EXPECT_EQ(rig.random.calls, draws) << c.name;
    }
}

TEST(Spin, CreditEqualToThePriceIsEnough) {
    Rig rig;
    rig.start(25, 1);
    rig.slot.data.credit = 25;
    EXPECT_EQ(rig.playGrid(NOTHING), 0);
    // The price is taken in full, down to a credit of 0, since the spin is refused only when the
    // credit is below the price.
    EXPECT_EQ(rig.slot.data.credit, 0u);
    EXPECT_EQ(rig.slot.hands, 1u);
    EXPECT_EQ(rig.slot.data.creditIn, 25);
}

TEST(Spin, FiveNinesOnPaylineOnePayJackpotOneWithItsOwnContribution) {
    Rig rig;
    rig.start(25, 2);
    EXPECT_EQ(rig.playGrid(JACKPOT_ON_LINE1), 0);
    EXPECT_EQ(rig.slot.payJackpot, 1);
    // The spin's 50 goes into the pool before the jackpot is paid. (20000000 + 50) / 100 is
    // 200000, and the half credit left over is dropped.
    EXPECT_EQ(rig.slot.jackpotWon, (20000000u + 50) / 100);
    EXPECT_EQ(rig.slot.getJackpot1Prize(), 200000u);
    EXPECT_EQ(rig.slot.getJackpot2Prize(), 0u);
    // The pool that was won returns to its minimum, while the other keeps this spin's
    // contribution.
    EXPECT_EQ(rig.slot.data.jackpot1, 20000000u);
    EXPECT_EQ(rig.slot.data.jackpot2, 10000050u);
    EXPECT_EQ(rig.slot.countJackpot, 1);
    EXPECT_TRUE(rig.slot.linePrizeMask & 1u);
    // A cell's bit is row x 5 + reel, so 0x3E0, bits 5 to 9, is the whole middle row.
    EXPECT_EQ(rig.slot.iconPrizeMask & 0x3E0u, 0x3E0u);
    // Line 20 holds three nines (200 bets); the jackpot line itself adds nothing to the prize.
    EXPECT_EQ(rig.slot.data.slotPrize, 400u);
    // Price, line prize and jackpot are all settled within the one call: 6000 - 50 + 400 + 200000
    // = 206350.
    EXPECT_EQ(rig.slot.data.credit, 6000u - 50 + 400 + 200000);
}

// Five crowned cats on one row also make four-cat lines (jackpot 2) on paylines that cross
// that row; the bigger jackpot is never swapped for the smaller one.
TEST(Spin, FiveCrownedCatsOnAnyRowPayJackpotOne) {
    const std::array<const char*, 3> grids[] = {
        {"99999", "01234", "56701"},  // top row: payline 2
        {"01234", "99999", "56701"},  // middle row: payline 1
        {"01234", "56701", "99999"},  // bottom row: payline 3
    };
    for (const auto& rows : grids) {
        SCOPED_TRACE(std::string(rows[0]) + "/" + rows[1] + "/" + rows[2]);
        Rig rig;
        rig.start(25, 2);
        ASSERT_EQ(rig.playGrid(rows), 0);
        EXPECT_EQ(rig.slot.payJackpot, 1);
        EXPECT_EQ(rig.slot.getJackpot1Prize(), 200000u);
        EXPECT_EQ(rig.slot.data.jackpot1, 20000000u);
        // Paying jackpot 2 as well would have set this pool back to 10000000. The extra 50 shows
        // that it was left alone.
        EXPECT_EQ(rig.slot.data.jackpot2, 10000050u);
    }
}

TEST(Spin, JackpotLineWithoutJackpotsOnPaysNothingButStillMarksTheLine) {
    // Each pair misses one of the two conditions, 25 lines and a bet above 1. The same grid pays
    // jackpot 1 at 25 lines and bet 2.
    for (const auto& [lines, bet] : {std::pair{25, 1}, std::pair{24, 2}}) {
        Rig rig;
        rig.start(lines, bet);
        EXPECT_EQ(rig.playGrid(JACKPOT_ON_LINE1), 0);
        EXPECT_EQ(rig.slot.payJackpot, 0);
        EXPECT_EQ(rig.slot.jackpotWon, 0u);
        EXPECT_TRUE(rig.slot.linePrizeMask & 1u);
        EXPECT_EQ(rig.slot.iconPrizeMask & 0x3E0u, 0x3E0u);
        const std::uint32_t price = static_cast<std::uint32_t>(lines * bet);
        // Both pools grow by the price even when the spin cannot win them: by 25 in the first case
        // and by 48 in the second.
        EXPECT_EQ(rig.slot.data.jackpot1, 20000000u + price);
        EXPECT_EQ(rig.slot.data.jackpot2, 10000000u + price);
    }
}

TEST(Spin, JackpotTwoDropsTheHundredthsBelowOneCredit) {
    Rig rig;
    rig.start(25, 2);
    rig.slot.data.jackpot2 = 10000000 + 99 - 50;  // 99 above the minimum after this spin's 50
    EXPECT_EQ(rig.playGrid({"20013", "99990", "32312"}), 0);  // icon 9 on reels 0-3 of line 1
    EXPECT_EQ(rig.slot.payJackpot, 2);
    EXPECT_EQ(rig.slot.jackpotWon, 100000u);
    // The pool stood at 10000099 when it was won. It pays 100000 credits, and the remaining 99 are
    // not carried over into the new pool.
    EXPECT_EQ(rig.slot.data.jackpot2, 10000000u);
    EXPECT_EQ(rig.slot.data.jackpot1, 20000050u);
}

TEST(Spin, GettersOfTheJackpotsRoundDown) {
    Rig rig;
    rig.start();
    // Rounding to the nearest credit would show 200001 here and 100002 below, more than the pool
    // could pay.
    rig.slot.data.jackpot1 = 20000000 + 99;
    EXPECT_EQ(rig.slot.getJackpot1(), 200000u);
    rig.slot.data.jackpot2 = 10000000 + 199;
    EXPECT_EQ(rig.slot.getJackpot2(), 100001u);
}

TEST(Spin, LinePrizesAreBetsTimesTheTableValue) {
    for (const int bet : {1, 3}) {
        Rig rig;
        rig.start(25, bet);
        EXPECT_EQ(rig.playGrid(ROW34_ON_LINE2), 0);
        EXPECT_EQ(rig.slot.data.slotPrize, 10u * bet);
        EXPECT_EQ(rig.slot.linePrizeMask, 1u << 1);
        // Just the matching icons are marked. Reels 1 and 3 of the top row hold other icons and
        // stay out of the mask, although payline 2 runs through them.
        EXPECT_EQ(rig.slot.iconPrizeMask, (1u << 0) | (1u << 2) | (1u << 4));  // top row, reels 0, 2, 4
        EXPECT_EQ(rig.slot.creditOutSlot, 10 * bet);
    }
}

TEST(Spin, ReelColumnsCountOnlyFromLine21) {
    {
        Rig rig;
        rig.start(25, 1);
        // The grid is judged without a spin, so no price is taken and the state can be read
        // exactly as the grid left it.
        ASSERT_TRUE(rig.evaluate(SIX_IN_REEL0));
        EXPECT_EQ(rig.slot.data.state, SlotState::BONUS2);
        EXPECT_EQ(rig.slot.data.bonusMultiplier, 1);
        EXPECT_EQ(rig.slot.linePrizeMask, 1u << 20);
        EXPECT_EQ(rig.slot.iconPrizeMask, (1u << 0) | (1u << 5) | (1u << 10));
    }
    {
        Rig rig;
        // With 20 lines the same grid opens nothing, as reel 0 needs the 21st line.
        rig.start(20, 1);
        ASSERT_TRUE(rig.evaluate(SIX_IN_REEL0));
        EXPECT_EQ(rig.slot.data.state, SlotState::BET);
        EXPECT_EQ(rig.slot.linePrizeMask, 0u);
    }
    {
        Rig rig;
        rig.start(22, 1);
        ASSERT_TRUE(rig.evaluate(COLUMNS_0_1_2));
        EXPECT_EQ(rig.slot.linePrizeMask, (1u << 20) | (1u << 21));  // reel 2 needs 23 lines
        EXPECT_EQ(rig.slot.data.slotPrize, 10u + 20u);
    }
}

TEST(Spin, TwoDifferentBonusGamesRefuseTheGridAndTheSpinDrawsAgain) {
    Rig rig;
    rig.start(25, 1);
    EXPECT_FALSE(rig.evaluate(FOUR_AND_ONE));
    // A refused grid is not rolled back: the game and mask from payline 1 remain. Whoever
    // evaluates another grid has to clear them first, as play() does between its attempts.
    EXPECT_EQ(rig.slot.data.state, SlotState::BONUS4);  // left half evaluated
    EXPECT_EQ(rig.slot.linePrizeMask, 1u);

    // Without this reset play() would return -2 because of the BONUS4 left behind.
    rig.slot.data.state = SlotState::BET;
    rig.scriptGrid(FOUR_AND_ONE);
    rig.scriptGrid(NOTHING);
    EXPECT_EQ(rig.slot.play(), 0);
    // Both scripted grids were used, so the first was drawn and refused and the second was kept.
    EXPECT_TRUE(rig.random.script.empty());
    EXPECT_EQ(rig.slot.data.slot, gridFromRows(NOTHING));
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
}

TEST(Spin, CodesOfOneGameAddTheirMultipliers) {
    Rig rig;
    rig.start(25, 1);
    EXPECT_TRUE(rig.evaluate(FIVES_ON_TWO));
    EXPECT_EQ(rig.slot.data.state, SlotState::BONUS4);
    EXPECT_EQ(rig.slot.data.bonusMultiplier, 2);
    EXPECT_EQ(rig.slot.linePrizeMask, (1u << 3) | (1u << 12));
}

TEST(Spin, AddBonusStateMapsTensToGamesAndRefusesAMix) {
    Rig rig;
    rig.start();
    // The tens digit selects the game, 0 for BONUS5, 1 for BONUS1, 2 for BONUS2 and 3 for BONUS4.
    // The units digit is the multiplier, so 22 is BONUS2 with 2, and adding it again gives 4.
    struct Case { int code; SlotState state; int multiplier; };
    for (const Case c : {Case{1, SlotState::BONUS5, 1}, Case{11, SlotState::BONUS1, 1}, Case{22, SlotState::BONUS2, 2},
                         Case{33, SlotState::BONUS4, 3}}) {
        // Each case has to start from BET, or the game left by the case before it would refuse the
        // new code.
        rig.slot.data.state = SlotState::BET;
        rig.slot.data.bonusMultiplier = 0;
        EXPECT_TRUE(rig.slot.addBonusState(c.code));
        EXPECT_EQ(rig.slot.data.state, c.state);
        EXPECT_EQ(rig.slot.data.bonusMultiplier, c.multiplier);
        EXPECT_TRUE(rig.slot.addBonusState(c.code));  // the same game again adds up
        EXPECT_EQ(rig.slot.data.bonusMultiplier, 2 * c.multiplier);
    }
    // This relies on the order of the cases above: the last one, 33, leaves BONUS4 on.
    EXPECT_FALSE(rig.slot.addBonusState(11));  // BONUS4 is on: BONUS1 refused
    EXPECT_FALSE(rig.slot.addBonusState(41));  // tens above 3
    EXPECT_EQ(rig.slot.data.state, SlotState::BONUS4);
}

TEST(Spin, DiceRuleStartsBonusSixOnlyWhenSwitchedOn) {
    // Three nines anywhere and a prize of 20 bets or more: this grid pays 200 bets on line 20 at
    // 24 lines and holds five nines.
    for (const bool dice : {false, true}) {
        Rig rig;
        // With 24 lines the jackpots are off, so the row of nines leaves just the line prize and
        // the dice rule to judge.
        rig.start(24, 2);
        rig.slot.USE_DICE = dice;
        ASSERT_TRUE(rig.evaluate(JACKPOT_ON_LINE1));
        EXPECT_EQ(rig.slot.data.state, dice ? SlotState::BONUS6 : SlotState::BET);
    }
    Rig rig;
    rig.start(25, 1);
    // BONUS6 counts as a second game here, so together with BONUS4 it refuses the grid like any
    // other mix.
    rig.slot.USE_DICE = true;
    EXPECT_FALSE(rig.evaluate({"99912", "55523", "02120"}));  // nines pay 200 bets but BONUS4 is on
}

TEST(Spin, BetAndLineControlsWrapAndWorkOnlyInBet) {
    Rig rig;
    rig.start(25, 10);
    // Going up wraps around: bet 10 is followed by 1, and below 25 lines are followed by 1.
    rig.slot.betUp();
    EXPECT_EQ(rig.slot.data.bet, 1);
    rig.slot.betUp();
    EXPECT_EQ(rig.slot.data.bet, 2);
    rig.slot.lineUp();
    EXPECT_EQ(rig.slot.data.lines, 1);
    rig.slot.lineUp();
    EXPECT_EQ(rig.slot.data.lines, 2);
    rig.slot.setBet(40);  // no range test here; the price corrects it
    EXPECT_EQ(rig.slot.data.bet, 40);
    // The bet of 40 becomes 1, so 2 lines cost 2. The correction is stored, which is why the bet
    // reads 1 at the end of the test.
    EXPECT_EQ(rig.slot.getBetPrice(), 2u);

    rig.slot.data.state = SlotState::BONUS1;
    rig.slot.betUp();
    rig.slot.lineUp();
    rig.slot.setBet(5);
    EXPECT_EQ(rig.slot.data.bet, 1);
    EXPECT_EQ(rig.slot.data.lines, 2);
}

TEST(Spin, BetAndLinesGoDownToOneAndStayThereAndOnlyInBet) {
    struct Case {
        int lines, bet, linesAfter, betAfter;
    };
    // Going down stops at 1 instead of wrapping. A value above the range drops to its top, so 40
    // lines become 25 rather than 39 and a bet of 12 becomes 10.
    for (const Case c : {Case{25, 10, 24, 9}, Case{2, 2, 1, 1}, Case{1, 1, 1, 1}, Case{40, 12, 25, 10}}) {
        SCOPED_TRACE(std::to_string(c.lines) + " x " + std::to_string(c.bet));
        Rig rig;
        rig.start(25, 1);
        // Lines and bet are written straight into data, so the out-of-range pair 40 and 12 reaches
        // lineDown and betDown uncorrected.
        rig.slot.data.lines = static_cast<std::uint16_t>(c.lines);
        rig.slot.data.bet = static_cast<std::uint16_t>(c.bet);
        rig.slot.lineDown();
        rig.slot.betDown();
        EXPECT_EQ(rig.slot.data.lines, c.linesAfter);
        EXPECT_EQ(rig.slot.data.bet, c.betAfter);
        rig.slot.data.state = SlotState::BONUS2;
        rig.slot.lineDown();
        rig.slot.betDown();
        EXPECT_EQ(rig.slot.data.lines, c.linesAfter) << "refused outside BET";
        EXPECT_EQ(rig.slot.data.bet, c.betAfter);
    }
}

TEST(Spin, TheRecordKeepsWhatTheSpinWasPlayedWith) {
    Rig rig;
    // Two lines are enough for this grid, which wins on payline 2: the price is 2 x 3 = 6 and the
    // prize 10 x 3 = 30.
    rig.start(2, 3);
    ASSERT_EQ(rig.playGrid(ROW34_ON_LINE2), 0);
    // A reference, not a copy, so the later checks would notice if lineUp or betUp changed the
    // record.
    const engine::SpinRecord& r = rig.slot.lastSpin;
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.bet, 3);
    EXPECT_EQ(r.price, 6u);
    // This credit is taken between the two steps of the spin, after the price and before the prize
    // of 30.
    EXPECT_EQ(r.creditBeforePrizes, 6000u - 6u);
    EXPECT_EQ(rig.slot.data.credit, 6000u - 6u + 30u);
    EXPECT_EQ(r.senaCard, rig.slot.data.sena);
    // Lines and bet change after the spin; the record does not.
    rig.slot.lineUp();
    rig.slot.betUp();
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.bet, 3);
    // The const price reads the same as the correcting one, without correcting.
    rig.slot.data.bet = 11;
    // The const reference selects the const overload. Lines went from 2 to 3 above and the bet of
    // 11 is read as 1, so the price is 3 while data.bet stays 11.
    const engine::Slot& readOnly = rig.slot;
    EXPECT_EQ(readOnly.getBetPrice(), 3u);
    EXPECT_EQ(rig.slot.data.bet, 11);
}

TEST(Spin, DebugStateForcesTheNextSpinOnlyAndIgnoresBonusThree) {
    Rig rig;
    rig.start(25, 2);
    rig.slot.data.credit = 1'000'000;
    rig.slot.setDebugState(SlotState::BONUS1, false);
    ASSERT_EQ(rig.slot.play(), 0);
    EXPECT_EQ(rig.slot.data.state, SlotState::BONUS1);
    // BET stands for no forcing, so the request is used up by a single spin.
    EXPECT_EQ(rig.slot.debugState, SlotState::BET);
    rig.slot.data.state = SlotState::BET;

    // A forced jackpot refuses grids without one.
    rig.slot.setDebugState(SlotState::BET, true);
    // The forced spin has to discard this grid and go on to the next, and the empty script below
    // confirms that it drew both.
    rig.scriptGrid(NOTHING);
    rig.scriptGrid(JACKPOT_ON_LINE1);
    ASSERT_EQ(rig.slot.play(), 0);
    EXPECT_TRUE(rig.random.script.empty());
    EXPECT_EQ(rig.slot.payJackpot, 1);
    EXPECT_FALSE(rig.slot.debugJackpot);

    // BONUS3 is entered from a pick in bonus 2 and no grid code leads to it, so the request leaves
    // the debug state at BET.
    rig.slot.setDebugState(SlotState::BONUS3, false);
    EXPECT_EQ(rig.slot.debugState, SlotState::BET);
}

TEST(Spin, ImpossibleForcingStopsAfterTenThousandAndOneGrids) {
    Rig rig;
    rig.log.setEnabled(true);
    rig.start(25, 1);
    rig.slot.setDebugState(SlotState::BONUS6, false);  // needs the dice rule, which is off
    // The spin gives up the forcing instead of failing: it returns 0 with a grid that does not
    // have the wanted state.
    ASSERT_EQ(rig.slot.play(), 0);
    const auto lines = rig.log.lines();
    // Each evaluated grid logs one line starting with "ok: ", so counting these lines counts the
    // attempts. rfind with position 0 matches at the start of the string only.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("ok: ", 0) == 0; }),
              Slot::MAX_SPIN_ATTEMPTS);
    EXPECT_NE(rig.slot.data.state, SlotState::BONUS6);
    EXPECT_EQ(rig.slot.debugState, SlotState::BET);
}

TEST(Spin, DebugLinesOfASpin) {
    Rig rig;
    rig.log.setEnabled(true);
    rig.start(25, 1);
    rig.playGrid(SIX_IN_REEL0);
    // The difficulty appears once, ahead of the first spin's lines. After the log is cleared, the
    // second spin writes just its own two.
    EXPECT_EQ(rig.log.lines(), (std::vector<std::string>{"Difficult: 30", "ok: True", "Data.state: BONUS2"}));
    rig.slot.data.state = SlotState::BET;
    rig.log.clear();
    rig.playGrid(NOTHING);
    EXPECT_EQ(rig.log.lines(), (std::vector<std::string>{"ok: True", "Data.state: BET"}));
}

TEST(Spin, IconWeightsAndTheirCachedSums) {
    Rig rig;
    rig.start(25, 1);
    EXPECT_EQ(rig.slot.iconFrequenceSumB1, 171);  // init drew the first grid at bet 1
    // There are separate weights for bet 1 and for higher bets, and each sum is filled in on first
    // use. No icon has been drawn above bet 1 yet, so this one is still 0.
    EXPECT_EQ(rig.slot.iconFrequenceSumBx, 0);
    EXPECT_EQ(rig.slot.iconFrequenceB1[9], 4);
    EXPECT_EQ(rig.slot.iconFrequenceBx[9], 5);
    EXPECT_EQ(rig.slot.iconFrequenceB1[2], 37);
    EXPECT_EQ(rig.slot.iconFrequenceBx[2], 36);
    // The walk: the first icon whose running total exceeds the draw.
    struct Case { int bet; std::int32_t draw; int icon; };
    // Valid draws run from 0 to 170. At bet 1 icon 9 has weight 4 and takes 167 to 170; at bet 2
    // it has 5 and takes 166 to 170. The extra one comes from icon 2, whose range ends at 113
    // instead of 114.
    for (const Case c : {Case{1, 0, 0}, Case{1, 38, 0}, Case{1, 39, 1}, Case{1, 114, 2}, Case{1, 115, 3},
                         Case{1, 166, 8}, Case{1, 167, 9}, Case{1, 170, 9}, Case{2, 113, 2}, Case{2, 114, 3},
                         Case{2, 165, 8}, Case{2, 166, 9}}) {
        rig.slot.data.bet = static_cast<std::uint16_t>(c.bet);
        rig.random.push({c.draw});
        EXPECT_EQ(rig.slot.randomIcon(), c.icon) << "bet " << c.bet << " draw " << c.draw;
    }
    // The draws at bet 2 have filled in the second sum. One weight rose by 1 and another fell by
    // 1, so it is 171 as well.
    EXPECT_EQ(rig.slot.iconFrequenceSumBx, 171);
}

}  // namespace
}  // namespace enginetest
