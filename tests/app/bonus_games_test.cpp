// The six bonus games in the running app: a spin forced into each game opens its screen over the
// reels, the player plays it through with taps, and back on the reels the play screen pays the
// spin's prize, the game's prize and the bad-luck prize, ending on the engine's credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app_fixture.h"
#include "bonus/bonus1_script.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "bonus/bonus5_script.h"
#include "bonus/bonus6_script.h"
#include "platform/ui/label.h"
#include "play/g_manager.h"
#include "play/manager.h"

namespace apptest {
namespace {

using engine::SlotState;

class BonusGames : public AppRun {
protected:
    void openPlay(platform::SizeI screen = {1600, 900}) {
        boot(screen);
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "MainMenu"; }));
        waitForCues();
        seconds(0.1);
        ASSERT_TRUE(d().tap("Canvas/SafeArea/Play"));
        ASSERT_TRUE(runFor(1.0, [&] { return d().screen() == "Gameplay"; }));
        seconds(0.3);
    }
    play::gManager& g() { return *d().find("Manager")->get<play::gManager>(); }
    std::string plate() {
        platform::GameObject* o = d().find("Manager")->findDeep("CreditPlate");
        return o ? o->get<platform::Label>()->text() : "";
    }
    // Forces the next spin into `state`, spins, and waits for the game's screen.
    platform::GameObject* spinInto(SlotState state, const std::string& panel) {
        gm().slot.setDebugState(state, false);
        platform::GameObject* spin = d().find("Manager")->findDeep("SpinButton");
        EXPECT_NE(spin, nullptr);
        if (!spin || !d().tap(spin->path())) return nullptr;
        EXPECT_EQ(gm().slot.data.state, state);
        runFor(15.0, [&] { return d().find(panel) != nullptr; });
        return d().find(panel);
    }
    // A tap where no control of a bonus screen lies: the window's top-left corner.
    void tapCorner() { d().tapAt({15.f, 15.f}); }
    // Lets the payment run to its end, leaving the big-win screen by its button if it shows.
    void finishSpin() {
        ASSERT_TRUE(runFor(90.0, [&] {
            platform::GameObject* big = d().find("Manager")->findDeep("shareBigWinScreen");
            if (big && big->isShown()) {
                if (platform::GameObject* go = big->findDeep("Continue")) d().tap(go->path());
            }
            return !g().presenting();
        }));
    }
};

class EveryBonusGame : public BonusGames, public ::testing::WithParamInterface<int> {
protected:
    // Plays the open game through as a player would, with taps.
    void playThrough(SlotState state) {
        switch (state) {
            case SlotState::BONUS1: {
                auto* script = d().find("Bonus1")->get<bonus::Bonus1Script>();
                for (int k = 1; k <= 12 && !script->gameover; ++k) {
                    ASSERT_TRUE(d().tap("Bonus1/Board/Suns/" + std::to_string(k)));
                    seconds(0.2);
                }
                EXPECT_TRUE(script->gameover);
                break;
            }
            case SlotState::BONUS2: {
                ASSERT_TRUE(d().tap("Bonus2/Panel/Kettle/3"));
                seconds(2.1);
                if (gm().slot.getState() == SlotState::BONUS3) {
                    seconds(2.1);
                    ASSERT_TRUE(d().tap("Bonus2/Panel/Kettle/2"));
                    seconds(2.1);
                }
                break;
            }
            case SlotState::BONUS4: {
                auto* script = d().find("Bonus4")->get<bonus::Bonus4Script>();
                ASSERT_TRUE(runFor(10.0, [&] { return script->gameover; }));
                break;
            }
            case SlotState::BONUS5:
                ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
                seconds(6.2);
                break;
            case SlotState::BONUS6:
                ASSERT_TRUE(d().tap("Bonus6/Table/Die2"));
                seconds(2.1);  // thrown up, dropped, and the second after it
                break;
            default: FAIL() << "no such game";
        }
        EXPECT_EQ(gm().slot.getState(), SlotState::BET);
    }
};

const struct {
    SlotState state;
    const char* panel;
    const char* event;  // the bonus the analytics count when a spin opens it; nullptr: none
} kGames[] = {{SlotState::BONUS1, "Bonus1", "Poção"},
              {SlotState::BONUS2, "Bonus2", "Caldeirão"},
              {SlotState::BONUS4, "Bonus4", "Fantasma"},
              {SlotState::BONUS5, "Bonus5", "Roleta"},
              {SlotState::BONUS6, "Bonus6", nullptr}};

TEST_P(EveryBonusGame, ThePlayScreenPaysSpinBonusAndBadLuckAndShowsTheEngineCredit) {
    const auto& game = kGames[GetParam()];
    openPlay();
    waitForAppInit();
    gm().slot.USE_DICE = true;  // the dice game needs its switch
    const std::uint32_t before = gm().slot.data.credit;
    const std::uint32_t price = gm().slot.getBetPrice();
    platform::GameObject* panel = spinInto(game.state, game.panel);
    ASSERT_NE(panel, nullptr) << game.panel;
    const auto sent = events();
    for (const auto& other : kGames) {
        if (!other.event) continue;
        const std::string event = std::string("bonus_count=Vorla Mokel_") + other.event;
        EXPECT_EQ(std::count(sent.begin(), sent.end(), event), other.event == game.event ? 1 : 0) << event;
    }
    EXPECT_FALSE(d().find("Manager")->findDeep("BetObjects")->isShown());
    playThrough(game.state);
    tapCorner();  // back to the reels
    seconds(0.1);
    EXPECT_EQ(d().find(game.panel), nullptr);
    finishSpin();

    const engine::Slot& slot = gm().slot;
    const std::uint32_t paid = slot.data.slotPrize + slot.data.bonusPrize + slot.badLuckPrize;
    EXPECT_GT(slot.data.bonusPrize + (game.state == SlotState::BONUS6 ? 1u : 0u), 0u);
    EXPECT_EQ(std::uint32_t(g().paidAmount()), paid);
    EXPECT_EQ(slot.data.credit, before - price + paid);
    EXPECT_EQ(plate(), std::to_string(slot.data.credit));
    EXPECT_TRUE(d().find("Manager")->findDeep("BetObjects")->isShown());
}

// The wheel's stop cue does not play over its music: the loop is stopped first.
TEST_F(BonusGames, TheWheelMusicFallsSilentWithTheStopCue) {
    bootToMenu();
    waitForCues();
    gm().play(sounds::Cue::Bonus5BG);
    ASSERT_TRUE(gm().BonusSounds->isPlaying());
    gm().play(sounds::Cue::Bonus5BGStop);
    EXPECT_FALSE(gm().BonusSounds->isPlaying());
    EXPECT_EQ(gm().BonusSounds->clip().name(), gm().clip(sounds::Cue::Bonus5BGStop).name());
}

INSTANTIATE_TEST_SUITE_P(Games, EveryBonusGame, ::testing::Range(0, 5), [](const auto& info) {
    return std::string(kGames[info.param].panel);
});

}  // namespace
}  // namespace apptest
