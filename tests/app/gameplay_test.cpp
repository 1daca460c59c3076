// The play screen in the running app: opened from the main menu, a spin presented step by step
// on the virtual clock, the controls, and the panels that a spin opens.
#include <gtest/gtest.h>

#include <string>

#include "play_fixture.h"
#include "platform/button.h"
#include "play/g_manager.h"
#include "play/manager.h"

namespace apptest {
namespace {

// Only line 2 (the top row) wins on it: 10 bets.
constexpr std::array<const char*, 3> TOP_ROW_PAYS_10 = {"41424", "12323", "32312"};

class Gameplay : public PlayRun {};

TEST_F(Gameplay, OpensWithTheStoredCreditBetLinesAndJackpots) {
    openPlay();
    EXPECT_EQ(d().screen(), "Gameplay");
    EXPECT_EQ(text("CreditPlate"), "6000");
    EXPECT_EQ(text("BetLinesText"), "25");
    EXPECT_EQ(text("BetText"), "1");
    EXPECT_EQ(text("BetAmountText"), "25");
    EXPECT_EQ(text("jack1"), "2000,00");
    EXPECT_EQ(text("jack2"), "1000,00");
    EXPECT_EQ(text("prizePlate"), "0");
}

TEST_F(Gameplay, OneSpinStopsTheReelsInTurnAndCountsThePrizeIn) {
    openPlay();
    scriptGrid(TOP_ROW_PAYS_10);
    const std::uint32_t hands = gm().slot.hands;
    ASSERT_TRUE(tapNamed("SpinButton"));
    EXPECT_EQ(gm().slot.hands, hands + 1);
    EXPECT_EQ(gm().slot.data.slotPrize, 10u);
    EXPECT_EQ(gm().slot.data.credit, 6000u - 25u + 10u);
    // The count ends with the credit the engine holds.
    ASSERT_TRUE(runFor(5.0, [&] { return g().fastForward == 0; }));
    EXPECT_EQ(text("CreditPlate"), "5985");
    EXPECT_EQ(text("paidText"), "10");
}

}  // namespace
}  // namespace apptest
