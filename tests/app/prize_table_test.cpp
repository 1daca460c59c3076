#include "app/menus/prize_table.h"

#include <gtest/gtest.h>

namespace {

using widgets::Language;

TEST(PrizeTable, ReadsTheMachinesTablesPerIcon) {
    // The jackpot icon: five pay jackpot 1, four jackpot 2, three 200 bets, three in a reel 300.
    EXPECT_EQ(app::payCardText(9),
              "5 × JACKPOT 1\n4 × JACKPOT 2\n3 × 200\nreel × 300"
              "|5 × JACKPOT 1\n4 × JACKPOT 2\n3 × 200\nrolo × 300"
              "|5 × JACKPOT 1\n4 × JACKPOT 2\n3 × 200\nrodillo × 300");
    // The commonest icon pays nothing for three on a line, so that line is left out.
    auto pays = app::iconPays(0);
    ASSERT_EQ(pays.size(), 3u);
    EXPECT_EQ(app::payLine(pays[0], Language::English), "5 × 25");
    EXPECT_EQ(app::payLine(pays[1], Language::English), "4 × 3");
    EXPECT_EQ(app::payLine(pays[2], Language::English), "reel × 10");
    // Bonus icons show the number of the bonus game they start (the jaguar starts bonus 4).
    auto bonus = app::iconPays(5);
    ASSERT_FALSE(bonus.empty());
    EXPECT_EQ(app::payLine(bonus.front(), Language::Portuguese), "5 × BÔNUS 4");
    EXPECT_EQ(app::payLine(bonus.back(), Language::Spanish), "rodillo × BONO 4");
}

TEST(PrizeTable, UnknownIconHasNoPays) {
    EXPECT_TRUE(app::iconPays(-1).empty());
    EXPECT_TRUE(app::iconPays(10).empty());
}

}  // namespace
