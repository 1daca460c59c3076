// The history and fairness screens in the running app: reached from the play screen, the prize
// list and each other; the history newest first, a page at a time, with the session's summary,
// after a restart too; the fairness screen's exact figures are the PAR sheet's.
#include <build_config.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fairness/fairness_figures.h"
#include "fairness/fairness_screen.h"
#include "history/history_screen.h"
#include "history/history_text.h"
#include "play/bonus_play_out.h"
#include "tests/app/play_fixture.h"
#include "tools/slot_simulator/par_sheet.h"

namespace apptest {
namespace {

// The exact sheet of 25 lines x bet 6 with the build's own switches, computed once.
const simulator::ParSheet& sheet25x6() {
    static const simulator::ParSheet sheet =
        simulator::parSheet({25, 6, build_config::USE_SENA, build_config::USE_DICE}, simulator::bonusDraws());
    return sheet;
}

class Records : public PlayRun {
protected:
    // Spins played straight through the engine, their bonus games played out with blind
    // picks; each spin's row goes into the history.
    void spins(int n) {
        engine::Slot& s = gm().slot;
        for (int i = 0; i < n; ++i) {
            // The credit is set anew before every spin, so a long run of dear spins cannot fail
            // for lack of it.
            s.data.credit = 50000;
            // An ASSERT in a helper ends only the helper; the test that called it goes on. The
            // failure is still reported, but later checks may then fail merely as its consequence.
            ASSERT_EQ(s.play(), 0);
            play::playBonusOut(s);
        }
    }
    std::string textAt(const std::string& path) { return d().text(path).value_or("<none>"); }
    void openHistoryFromPlay() {
        ASSERT_TRUE(tapNamed("History"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "History"; }));
        // The screen's name is reported first; a few more frames run before any test reads its
        // texts.
        seconds(0.1);
    }
    static std::string cell(int row, int column) {
        return "Canvas/SafeArea/Panel/Row" + std::to_string(row) + "/Cell" + std::to_string(column);
    }
};

TEST_F(Records, TheHistoryListsTheNewestSpinFirstAPageAtATimeWithTheSessionsSummary) {
    openPlay();
    // 20 lines at bet 3 make a spin cost 60, which gives the 12 * 60 = 720 spent that the summary
    // and the return below are worked out from.
    gm().slot.data.lines = 20;
    gm().slot.data.bet = 3;
    spins(12);
    openHistoryFromPlay();
    // The engine keeps the rows oldest first and the screen shows them the other way round: row 0
    // is rows.back(), row 1 the one before it.
    const auto& rows = gm().slot.spinHistory();
    ASSERT_EQ(rows.size(), 12u);
    const auto& newest = rows.back();
    EXPECT_EQ(textAt(cell(0, 1)), "20 × 3");
    EXPECT_EQ(textAt(cell(0, 2)), "60");
    EXPECT_EQ(textAt(cell(0, 3)), std::to_string(newest.won()));
    EXPECT_EQ(textAt(cell(0, 5)), std::to_string(newest.creditAfter));
    EXPECT_EQ(textAt(cell(1, 5)), std::to_string(rows[rows.size() - 2].creditAfter));
    std::uint64_t won = 0;
    for (const auto& r : rows) won += r.won();
    char share[32];
    // The return is what was won over what was spent, with one decimal: 360 won of 720 would read
    // "50.0 %".
    std::snprintf(share, sizeof share, "%.1f %%", 100.0 * static_cast<double>(won) / 720.0);
    EXPECT_EQ(textAt("Canvas/SafeArea/Summary"), "This session: 12 spins · spent 720 · won " + std::to_string(won) +
                                                     " · return " + share);
    // A page holds nine rows, so twelve spins fill one page and leave three for the next.
    EXPECT_EQ(textAt("Canvas/SafeArea/Page"), "1–9 of 12");

    // The older page, and back.
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Older"));
    EXPECT_EQ(textAt("Canvas/SafeArea/Page"), "10–12 of 12");
    // The older page starts with the tenth newest spin, so its third row is the twelfth, the very
    // first one played. The row after it has no spin and must be hidden.
    EXPECT_EQ(textAt(cell(2, 5)), std::to_string(rows.front().creditAfter));
    EXPECT_FALSE(d().shown("Canvas/SafeArea/Panel/Row3"));
    // The Up key turns back to the newer page, so the keyboard is tried here as well as the
    // button.
    d().pressKey("Up");
    EXPECT_EQ(textAt("Canvas/SafeArea/Page"), "1–9 of 12");

    ASSERT_TRUE(d().tap("Canvas/SafeArea/Back"));
    EXPECT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
}

TEST_F(Records, TheHistorySurvivesARestartAndANewSessionCountsFromZero) {
    openPlay();
    spins(5);
    // This has to be a copy, not a reference: restart() replaces the running app, and the rows
    // must outlive it to be compared afterwards.
    const auto before = gm().slot.spinHistory();
    restart();
    openPlay();
    openHistoryFromPlay();
    ASSERT_EQ(gm().slot.spinHistory(), before);
    EXPECT_EQ(textAt(cell(0, 5)), std::to_string(before.back().creditAfter));
    // The five stored rows are listed, but the summary counts only spins made since the start.
    // With nothing spent there is no return to work out, so a dash stands in place of 0 / 0.
    EXPECT_EQ(textAt("Canvas/SafeArea/Summary"), "This session: 0 spins · spent 0 · won 0 · return —");
    EXPECT_EQ(textAt("Canvas/SafeArea/Page"), "1–5 of 5");
}

TEST_F(Records, TheFairnessScreenShowsThePar25x6FiguresAndGoesBackWhereItCameFrom) {
    openPlay();
    // These settings must match those of sheet25x6(), or the figures on the screen would belong to
    // another row of the table. They also give the price in the setting's text: 25 * 6 = 150.
    gm().slot.data.lines = 25;
    gm().slot.data.bet = 6;
    spins(30);
    openHistoryFromPlay();
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Fairness"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Fairness"; }));
    seconds(0.1);

    // The figure shown is the PAR sheet's, to the digits shown.
    const simulator::ParSheet& par = sheet25x6();
    char exact[32];
    // The expected text is made with the same two decimals as the label, so the comparison is of
    // what a player reads and not of the full double.
    std::snprintf(exact, sizeof exact, "%.2f %%", par.rtp * 100);
    EXPECT_EQ(textAt("Canvas/SafeArea/Exact/Value"), exact);
    std::snprintf(exact, sizeof exact, "%.2f %%", par.sources[simulator::SLOT].rtp * 100);
    EXPECT_EQ(textAt("Canvas/SafeArea/Exact/PartName0"), "Lines and columns");
    EXPECT_EQ(textAt("Canvas/SafeArea/Exact/PartValue0"), exact);
    std::snprintf(exact, sizeof exact, "%.2f %%", par.hitFrequency * 100);
    EXPECT_EQ(textAt("Canvas/SafeArea/Exact/ChanceValue0"), exact);
    EXPECT_EQ(textAt("Canvas/SafeArea/Setting"), "25 lines × bet 6: a spin costs 150 credits");
    // Every source that pays at 25 x 6 has its row: lines, bad luck, the bonus games, both
    // jackpots and, when on, the Sena.
    const int expectedParts = 2 + (build_config::USE_DICE ? 6 : 5) + 2 + (build_config::USE_SENA ? 1 : 0);
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(textAt("Canvas/SafeArea/Exact/PartName" + std::to_string(r)).empty(), r >= expectedParts) << r;
    }
    auto* screen = d().find("Canvas")->get<fairness::FairnessScreen>();
    ASSERT_NE(screen, nullptr);
    // One point is plotted for each of the 30 spins.
    EXPECT_EQ(screen->plottedPoints(), 30);
    EXPECT_EQ(textAt("Canvas/SafeArea/Player/Caption"), "over your last 30 spins");

    ASSERT_TRUE(d().tap("Canvas/SafeArea/Back"));
    // Back leads to the screen this one was opened from, which is the history here and the prize
    // list further down.
    EXPECT_TRUE(runFor(1.0, [&] { return d().screen() == "History"; }));

    // From the prize list, the fairness screen goes back to the prize list.
    d().open("Prize List");
    ASSERT_TRUE(d().tap("Canvas/SafeArea/Fairness"));
    ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Fairness"; }));
    d().pressKey("Escape");
    EXPECT_TRUE(runFor(1.0, [&] { return d().screen() == "Prize List"; }));
}

TEST(FairnessTable, TheTableInTheGameIsTheParSheetComputedAgain) {
    const auto check = [](const simulator::ParSheet& s) {
        SCOPED_TRACE(std::to_string(s.settings.lines) + " x " + std::to_string(s.settings.bet));
        // The table is picked by the sheet's own switches, not by the build's, so that a sheet
        // made under other switches is held against its own figures.
        const fairness::ParRow& row =
            fairness::parTable(s.settings.useSena, s.settings.useDice).at(s.settings.lines, s.settings.bet);
        // The allowance grows with the figure, and its fixed part keeps a figure of exactly 0
        // comparable: at 1.0 it is about 1e-10, at 0 it is 1e-12.
        auto near = [](double table, double computed) { EXPECT_NEAR(table, computed, 1e-12 + 1e-10 * std::abs(computed)); };
        near(row.rtp, s.rtp);
        near(row.sd, s.sd);
        near(row.hitFrequency, s.hitFrequency);
        for (int k = 0; k < simulator::SOURCE_COUNT; ++k) near(row.sources[k], s.sources[k].rtp);
        // The bonus games are numbered from 1 to 6, so index 0 of the triggers is left out.
        for (int g = 1; g <= 6; ++g) near(row.triggers[g], s.triggers[g]);
        near(row.jackpot1, s.jackpot1.rtp);
        near(row.jackpot2, s.jackpot2.rtp);
    };
    check(sheet25x6());
#ifndef VM_SLOW_BUILD
    // A setting without the side features, under the other switches.
    check(simulator::parSheet({9, 4, !build_config::USE_SENA, !build_config::USE_DICE}, simulator::bonusDraws()));
#endif
}

TEST(HistoryText, ASpinsTimeIsHowLongAgoItWasPlayedAndItsSourcesWithTheirAmounts) {
    using widgets::Language;
    const std::uint32_t now = 1'700'000'000;
    const struct {
        std::uint32_t ago;
        Language language;
        const char* text;
    } times[] = {{0, Language::English, "just now"},     {59, Language::English, "just now"},
                 {300, Language::English, "5 min ago"},   {300, Language::Portuguese, "há 5 min"},
                 {7300, Language::Spanish, "hace 2 h"},   {7300, Language::English, "2 h ago"}};
    // Units are cut down, not rounded up: 59 s is still "just now", 300 s is 5 minutes, and 7300
    // s, which is 2 h 1 min 40 s, reads as 2 hours.
    for (const auto& t : times) EXPECT_EQ(history::timeText(now - t.ago, now, t.language), t.text) << t.ago;
    // Here the spin lies 100 s ahead of now. Subtracted in unsigned 32-bit numbers that would wrap
    // round to 4294967196 seconds, so such a time has to be caught first.
    EXPECT_EQ(history::timeText(now + 100, now, Language::English), "just now");  // a clock set back

    engine::SpinHistoryRow row;
    EXPECT_EQ(history::sourcesText(row, Language::English), "—");
    row.lineWin = 30;
    row.badLuckWin = 100;
    // Bit k stands for bonus game k, so bits 2 and 3 read as "2+3". The row has a single bonusWin,
    // hence one amount for both games.
    row.bonusGames = (1 << 2) | (1 << 3);
    row.bonusWin = 1000;
    row.jackpot = 2;
    row.jackpotWin = 100000;
    row.senaWin = 20000;
    EXPECT_EQ(history::sourcesText(row, Language::English),
              "lines 30 · bad luck 100 · bonus 2+3 1000 · jackpot 2 100000 · Sena 20000");
    row = {};
    row.bonusGames = 1 << 4;
    // While the bonus game is open its amount is not settled, so the text says it is in play
    // instead of giving a number.
    row.bonusOpen = true;
    EXPECT_EQ(history::sourcesText(row, Language::Portuguese), "bônus 4 (em jogo)");
}

TEST(FairnessFigures, TheBandNarrowsWithSpinsAndFollowsEachSpinsOwnSetting) {
    const fairness::ParTable& table = fairness::parTable(build_config::USE_SENA, build_config::USE_DICE);
    std::deque<engine::SpinHistoryRow> rows;
    for (std::uint32_t i = 1; i <= 100; ++i) {
        engine::SpinHistoryRow r;
        r.id = i;
        // Spins 1 to 50 cost 25 * 6 = 150 each and spins 51 to 100 cost 10 * 1 = 10, which is 7500
        // + 500 = 8000 in all.
        r.lines = i <= 50 ? 25 : 10;
        r.bet = i <= 50 ? 6 : 1;
        r.price = std::uint32_t{r.lines} * r.bet;
        r.lineWin = i % 4 == 0 ? 3 * r.price : 0;
        rows.push_back(r);
    }
    const auto points = fairness::returnOverHistory(rows, table, 10);
    // Ten points over 100 spins: points[4] stands after spin 50, before the setting changes, and
    // the last one after spin 100.
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points.back().spins, 100);
    // Twelve of the paying spins (4 to 48) fall in the dear half and won 450 each, thirteen (52 to
    // 100) in the cheap half and won 30 each: 5790 / 8000 = 0.72375.
    EXPECT_NEAR(points.back().player, (12 * 450 + 13 * 30) / 8000.0, 1e-12);  // every 4th spin paid 3 prices
    EXPECT_NEAR(points[4].expected, table.at(25, 6).rtp, 1e-12);  // the first 50 spins, all at 25 x 6
    // Each setting's return is weighted by the credits staked at it, 7500 to 500, and not by its
    // 50 spins; a plain average of the two would count the cheap spins far too much.
    const double mixed = (50 * 150 * table.at(25, 6).rtp + 50 * 10 * table.at(10, 1).rtp) / (50 * 150 + 50 * 10);
    EXPECT_NEAR(points.back().expected, mixed, 1e-12);
    // Only the first five points are compared, where all spins share one setting and more spins
    // alone make the band narrower.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_LT(points[i].high - points[i].low, points[i - 1].high - points[i - 1].low);
}

}  // namespace
}  // namespace apptest
