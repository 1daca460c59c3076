// The bonus table: which panel the play screen shows for each state of the engine, and the music
// of each round.
#include <gtest/gtest.h>

#include <string>

#include "bonus/bonus_games.h"

namespace bonustest {
namespace {

using engine::SlotState;
using sounds::Cue;

// Looks each entry up twice, by state and by panel name, and wants the same pointer back. BONUS2
// and BONUS3 share one entry, so the music can't be read from the entry alone: musicIn takes the
// state and must answer Bonus2BG for one and Bonus3BG for the other.
TEST(BonusTable, EachStateOfTheEngineShowsItsPanelWithTheMusicOfItsRound) {
    struct Case {
        SlotState state;
        const char* panel;
        Cue music;
    };
    const Case cases[] = {
        {SlotState::BONUS1, "Bonus1", Cue::Bonus1BG},
        {SlotState::BONUS2, "Bonus2", Cue::Bonus2BG},
        {SlotState::BONUS3, "Bonus2", Cue::Bonus3BG},  // the kettles' second round, on their panel
        {SlotState::BONUS4, "Bonus4", Cue::Bonus4BG},
        {SlotState::BONUS5, "Bonus5", Cue::Bonus5BG},
        {SlotState::BONUS6, "Bonus6", Cue::Bonus6BG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::slotStateName(c.state));
        const bonus::BonusGame* game = bonus::bonusGameFor(c.state);
        // Stops here on null, because the next lines read through the pointer.
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(std::string(game->panel), c.panel);
        EXPECT_EQ(game->musicIn(c.state), c.music);
        EXPECT_EQ(bonus::findBonusGame(c.panel), game);
    }
    EXPECT_EQ(bonus::bonusGameFor(SlotState::BET), nullptr) << "the reels: no panel";
}

// These two entries carry BET as their state, yet bonusGameFor(BET) must stay null as checked
// above, so they can be reached by panel name only.
TEST(BonusTable, TheAwardsArePanelsThatNoStateOpens) {
    for (const char* award : {"JackpotBonus", "senaBonus"}) {
        const bonus::BonusGame* game = bonus::findBonusGame(award);
        ASSERT_NE(game, nullptr) << award;
        EXPECT_EQ(game->state, SlotState::BET) << award;
        EXPECT_EQ(game->music, Cue::Bonus6BG) << award;
    }
    EXPECT_EQ(bonus::findBonusGame("Bonus3"), nullptr) << "bonus 3 is played on the bonus 2 panel";
}

}  // namespace
}  // namespace bonustest
