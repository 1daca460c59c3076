// Bad-luck runs and the Sena card.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

// Each string is one row, top to bottom, and each character is the icon on one reel.
constexpr std::array<const char*, 3> NOTHING = {"31020", "01230", "23002"};
constexpr std::array<const char*, 3> WIN = {"41424", "12323", "32312"};  // 10 bets on line 2

TEST(BadLuck, FifthSixthAndSeventhLossInARowPayThenTheRunRestarts) {
    Rig rig;
    rig.start(25, 3);
    struct Step { std::uint32_t prize; int id; int runAfter; };
    // At bet 3 the prizes are 50, 200 and 1000 bets: 150, 600 and 3000. The seventh loss pays and
    // sets the run back to 0, so the eighth counts as 1 again.
    const Step steps[] = {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {150, 5, 5}, {600, 6, 6}, {3000, 7, 0}, {0, 0, 1}};
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        const std::uint32_t creditBefore = rig.slot.data.credit;
        ASSERT_EQ(rig.playGrid(NOTHING), 0);
        EXPECT_EQ(rig.slot.getBadLuckPrize(), s.prize) << "loss " << n;
        EXPECT_EQ(rig.slot.getBadLuckId(), s.id) << "loss " << n;
        EXPECT_EQ(rig.slot.getBadLuckCount(), s.runAfter) << "loss " << n;
        // The spin costs 25 x 3 = 75 and the prize is credited within the same play() call, so the
        // fifth loss moves the credit by -75 + 150 = +75.
        EXPECT_EQ(rig.slot.data.credit, creditBefore - 75 + s.prize);
    }
    EXPECT_EQ(rig.slot.countBadLuck, (std::array<std::int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(rig.slot.creditOutBadLuck, 150 + 600 + 3000);
}

TEST(BadLuck, AWinEndsTheRunWithoutPrize) {
    Rig rig;
    rig.start(25, 1);
    // Index 0 is the run of bet 1. At 6, one more loss would be the seventh and would pay, so it
    // is the win that keeps the prize at 0.
    rig.slot.data.badLuckCount[0] = 6;
    ASSERT_EQ(rig.playGrid(WIN), 0);
    EXPECT_EQ(rig.slot.getBadLuckCount(), 0);
    EXPECT_EQ(rig.slot.getBadLuckPrize(), 0u);
    EXPECT_EQ(rig.slot.getBadLuckId(), 0);
}

TEST(BadLuck, FewerThanTwentyFiveLinesLeaveEveryRunAlone) {
    Rig rig;
    rig.start(24, 1);
    // With 25 lines the next loss would be the fifth and pay. At 24 lines the run neither grows
    // nor is cleared.
    rig.slot.data.badLuckCount[0] = 4;
    ASSERT_EQ(rig.playGrid(NOTHING), 0);
    EXPECT_EQ(rig.slot.data.badLuckCount[0], 4);
    EXPECT_EQ(rig.slot.getBadLuckPrize(), 0u);
}

TEST(BadLuck, EachBetLevelKeepsItsOwnRun) {
    Rig rig;
    rig.start(25, 2);
    rig.slot.data.badLuckCount[1] = 3;
    // The run is chosen by bet - 1, so this loss goes to index 4 and the 3 stored for bet 2 at
    // index 1 stays.
    rig.slot.setBet(5);
    ASSERT_EQ(rig.playGrid(NOTHING), 0);
    EXPECT_EQ(rig.slot.data.badLuckCount[4], 1);
    EXPECT_EQ(rig.slot.data.badLuckCount[1], 3);
}

TEST(BadLuck, IndexFollowsTheBet) {
    Rig rig;
    rig.start();
    for (const auto& [bet, index] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{10, 9}, std::pair{11, 0}}) {
        // Bets 0 and 11 lie outside 1 to 10 and share index 0 with bet 1, which keeps the index
        // within 0 to 9.
        rig.slot.data.bet = static_cast<std::uint16_t>(bet);
        EXPECT_EQ(rig.slot.getBadLuckIndex(), index) << "bet " << bet;
    }
}

struct SenaRig : Rig {
    SenaRig(int lines = 25, int bet = 1) {
        start(lines, bet);
        slot.USE_SENA = true;
        slot.data.sena = {5, 14, 30, 40, 50, 65};
    }
};

TEST(Sena, DebugDrawCompletesTheCardPaysAndStartsANewOne) {
    SenaRig rig;
    // Bits 0, 1, 3, 4 and 5 are marked, so 30, at index 2 of the card, is the one number still
    // open.
    rig.slot.data.senaMask = 0b111011;
    // This has to be a copy taken before the spin, because completing the card replaces it with a
    // new one.
    const auto completed = rig.slot.data.sena;
    rig.slot.setDebugSena(true);
    ASSERT_EQ(rig.playGrid(NOTHING), 0);
    // The spin's record keeps the card it completed, for the screens to show.
    EXPECT_EQ(rig.slot.lastSpin.senaCard, completed);
    EXPECT_EQ(rig.slot.lastSpin.senaMask, 0x3F);
    EXPECT_EQ(rig.slot.getLastSenaNumber(), 30u);
    EXPECT_EQ(rig.slot.getSenaPrize(), 20000u);
    EXPECT_EQ(rig.slot.countSena, 1);
    EXPECT_EQ(rig.slot.creditOutSena, 20000);
    EXPECT_EQ(rig.slot.getSenaMask(), 0u);
    EXPECT_FALSE(rig.slot.debugSena);
    const auto& card = rig.slot.getSenaNumbers();
    for (int i = 0; i < 6; ++i) {
        // Position i takes its number from its own range: 1 to 10 for i = 0, 25 to 34 for i = 2,
        // 61 to 70 for i = 5.
        EXPECT_GE(card[i], 1 + 12 * i);
        EXPECT_LT(card[i], 11 + 12 * i);
    }
    EXPECT_EQ(rig.slot.data.credit, 6000u - 25 + 20000);
}

TEST(Sena, ScreensDrawAgainByTheirChances) {
    struct Case {
        const char* name;
        std::uint16_t maskBefore;
        std::vector<std::int32_t> draws;  // after the grid
        std::uint16_t lastSena;
        std::uint16_t maskAfter;
    };
    const Case cases[] = {
        // A hit meets the first screen: r 78 < 80 - 1 draws again.
        {"first screen draws again", 0, {30, 78, 31}, 31, 0},
        // r 79 passes the first screen; the second draws again below 30 on an empty card ...
        {"second screen, empty card", 0, {30, 79, 29, 33}, 33, 0},
        {"both screens passed", 0, {30, 79, 30}, 30, 0b000100},
        // ... and below 94 once the card has a hit.
        {"second screen, card with a hit", 0b000001, {30, 79, 93, 33}, 33, 0b000001},
        {"a marked number changes nothing", 0b000100, {30, 79}, 30, 0b000100},
        {"a miss", 0, {90}, 90, 0},
    };
    for (const auto& c : cases) {
        SenaRig rig;
        rig.slot.data.senaMask = c.maskBefore;
        rig.scriptGrid(NOTHING);
        // The spin draws its grid first, so the Sena draws must stand behind the grid's in the
        // script.
        rig.random.script.insert(rig.random.script.end(), c.draws.begin(), c.draws.end());
        ASSERT_EQ(rig.slot.play(), 0) << c.name;
        EXPECT_TRUE(rig.random.script.empty()) << c.name;
        EXPECT_EQ(rig.slot.data.lastSena, c.lastSena) << c.name;
        EXPECT_EQ(rig.slot.data.senaMask, c.maskAfter) << c.name;
        EXPECT_EQ(rig.slot.senaPrize, 0u) << c.name;
    }
}

TEST(Sena, NoDrawBelowTwentyFiveLines) {
    SenaRig rig(24);
    rig.slot.data.lastSena = 17;
    // The count is read after the constructor's start, because init has already drawn a grid. The
    // spin then adds 3 rows x 5 reels = 15.
    const auto draws = rig.random.calls;
    ASSERT_EQ(rig.playGrid(NOTHING), 0);
    EXPECT_EQ(rig.random.calls, draws + 15);  // only the grid
    EXPECT_EQ(rig.slot.data.lastSena, 17);
    EXPECT_EQ(rig.slot.senaPrize, 0u);
}

TEST(Sena, OffByDefaultSoTheCardNeverChanges) {
    Rig rig;
    rig.start();
    const auto card = rig.slot.data.sena;
    for (int i = 0; i < 200; ++i) {
        // A random grid can open a bonus game, and play() refuses with -2 outside BET.
        if (rig.slot.getState() != SlotState::BET) rig.slot.data.state = SlotState::BET;
        ASSERT_EQ(rig.slot.play(), 0);
    }
    EXPECT_EQ(rig.slot.data.sena, card);
    EXPECT_EQ(rig.slot.data.lastSena, 0);
}

}  // namespace
}  // namespace enginetest
