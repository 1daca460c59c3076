// The statistics as debug lines and as one text.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

TEST(Stats, BeforeAnySpinEveryFigureIsZero) {
    Rig rig;
    rig.log.setEnabled(true);
    rig.start();
    rig.slot.printStats();
    // The whole log is compared, so a missing, extra or reordered line fails as well as a wrong
    // figure. With nothing paid in or out every share would be 0 / 0, and the text expected for it
    // is 0.
    EXPECT_EQ(rig.log.lines(), (std::vector<std::string>{
                                   "HANDS 0", "IN 0 OUT 0 DIF 0 PER 0", "SLOT OUT 0 per 0", "JACKPOT 0 OUT 0 per 0",
                                   "SENA 0 OUT 0 per 0", "BADLUCK:0,0,0 OUT 0 per 0", "BONUS1 0 OUT 0 per 0",
                                   "BONUS2 0 OUT 0 per 0", "BONUS3 0 OUT 0 per 0", "BONUS4 0 OUT 0 per 0",
                                   "BONUS5 0 OUT 0 per 0", "BONUS6 0 OUT 0 per 0"}));
}

TEST(Stats, TwelveLinesWithSharesOfThePayOut) {
    Rig rig;
    rig.log.setEnabled(true);
    rig.start();
    Slot& s = rig.slot;
    s.hands = 40;
    s.data.creditIn = 1000;
    s.data.creditOut = 950;
    s.creditOutSlot = 950;
    s.countBadLuck = {2, 1, 0};
    s.countBonus3 = 4;
    s.creditOutBonus3 = 300;
    s.printStats();
    const auto lines = rig.log.lines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "HANDS 40");
    // DIF is 1000 - 950 = 50, and PER is that as a percentage of what was paid in: 50 / 1000 * 100
    // = 5.
    EXPECT_EQ(lines[1], "IN 1000 OUT 950 DIF 50 PER 5");
    EXPECT_EQ(lines[2], "SLOT OUT 950 per 100");
    EXPECT_EQ(lines[5], "BADLUCK:2,1,0 OUT 0 per 0");
    // The shares divide by the pay-out, not by the pay-in: 300 / 950 * 100, printed with 15
    // significant digits. Dividing by creditIn would print 30.
    EXPECT_EQ(lines[8], "BONUS3 4 OUT 300 per 31.5789473684211");
}

TEST(Stats, ResultTextHoldsTheSameFigures) {
    Rig rig;
    rig.start();
    rig.slot.hands = 3;
    rig.slot.data.creditIn = 75;
    rig.slot.data.creditOut = 25;
    rig.slot.creditOutSlot = 25;
    EXPECT_EQ(rig.slot.getResultText(),
              "ITERACTIONS: 3\nIN 75 OUT 25 DIF 50 PER 66.6666666666667\nSLOT OUT 25 per 100\n"
              "JACKPOT 0 OUT 0 per 0\nSENA 0 OUT 0 per 0\nBADLUCK:0,0,0 OUT 0 per 0\nBONUS1 0 OUT 0 per 0\n"
              "BONUS2 0 OUT 0 per 0\nBONUS3 0 OUT 0 per 0\nBONUS4 0 OUT 0 per 0\nBONUS5 0 OUT 0 per 0\n"
              "BONUS6 0 OUT 0 per 0\nFIM!");
}

TEST(Stats, PerDifIsAPercentageOrZero) {
    EXPECT_EQ(Slot::perDif(50, 1000), 5.0);
    EXPECT_EQ(Slot::perDif(7, 0), 0.0);
    EXPECT_EQ(Slot::perDif(-25, 100), -25.0);
}

TEST(Stats, SpinsAndPicksAddUp) {
    Rig rig;
    rig.start(25, 2);
    // 2000 spins cost 2000 * 25 * 2 = 100000 credits, so the run cannot stop for lack of credit
    // even if nothing is won.
    rig.slot.data.credit = 1'000'000;
    std::int64_t bonusOut = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(rig.slot.play(), 0);
        switch (rig.slot.getState()) {
            case SlotState::BONUS1:
                // The state is checked before each pick, because a pick can end the game and the
                // next one would then come too late.
                for (std::uint32_t p = 0; p < 12 && rig.slot.getState() == SlotState::BONUS1; ++p) rig.slot.bonus1Pick(p);
                break;
            case SlotState::BONUS2:
                rig.slot.bonus2Pick(2);
                // BONUS3 has no case of its own: it is expected only out of a BONUS2 pick. Started
                // straight by play() it would fall to default and fail the check for BET below.
                if (rig.slot.getState() == SlotState::BONUS3) rig.slot.bonus3Pick(2);
                break;
            case SlotState::BONUS4: rig.slot.bonus4Pick(); break;
            case SlotState::BONUS5: rig.slot.bonus5Pick(); break;
            case SlotState::BONUS6: rig.slot.bonus6Pick(); break;
            default: break;
        }
        ASSERT_EQ(rig.slot.getState(), SlotState::BET);
    }
    const Slot& s = rig.slot;
    bonusOut = s.creditOutBonus1 + s.creditOutBonus2 + s.creditOutBonus3 + s.creditOutBonus4 + s.creditOutBonus5 +
               s.creditOutBonus6;
    EXPECT_EQ(s.hands, 2000u);
    EXPECT_EQ(s.data.creditIn, 2000 * 50);
    // Every credit paid out has to be booked under exactly one source; booked twice or under none,
    // the sum drifts away from creditOut.
    EXPECT_EQ(s.data.creditOut, s.creditOutSlot + s.creditOutJackpot + s.creditOutSena + s.creditOutBadLuck + bonusOut);
    EXPECT_EQ(std::int64_t{s.data.credit}, 1'000'000 - s.data.creditIn + s.data.creditOut);
    // Without this, a run in which no bonus game came up would pass with nothing but zeros in
    // bonusOut.
    EXPECT_GT(s.countBonus1 + s.countBonus2 + s.countBonus4 + s.countBonus5, 0);
}

}  // namespace
}  // namespace enginetest
