// A bonus game the play screen opens again: the player left the reels screen while its spin
// turned or in the middle of the game, or the app restarted in it. The game's own screen comes
// back and shows what the engine holds (the controller that made the spin is gone with its
// screen), and what was picked before stays picked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "assets/art_names.h"
#include "bonus/bonus2_script.h"
#include "bonus/bonus4_script.h"
#include "platform/ui/button.h"
#include "tests/play/play_screen_fixture.h"

namespace playtest {
namespace {

using engine::SlotState;

// How the player got away from the game.
enum class Away { LeftTheScreen, Restarted };

class ReopenedBonus : public PlayScreen {
public:
    ReopenedBonus() { realPanels_ = true; }

    using PlayScreen::d;
    using PlayScreen::host;
    using PlayScreen::logged;
    using PlayScreen::rig;
    using PlayScreen::runFor;
    using PlayScreen::seconds;
    using PlayScreen::slot;

    // Spins into `state`: the reels turn on a spin that opens the game.
    void spinInto(SlotState state) {
        openPlay();
        slot().USE_DICE = true;
        slot().setDebugState(state, false);
        ASSERT_TRUE(tapNamed("SpinButton"));
        ASSERT_EQ(slot().getState(), state);
    }
    bool panelShownFor(const std::string& panel) {
        return runFor(15.0, [&] { return d().exists(panel); });
    }
    // Leaves for the main menu; after a restart the engine starts again on what it stored.
    void goAway(Away away) {
        d().open("MainMenu");
        d().frames(2);
        if (away == Away::Restarted) {
            rig.slot.data = engine::SlotData{};
            ASSERT_EQ(rig.slot.init(), 0);
        }
    }
    std::string unitTimes(std::int64_t value) {
        return std::to_string(value * slot().data.bonusMultiplier * slot().data.bet);
    }
};

struct Case {
    const char* name;
    SlotState state;
    const char* panel;
    // Played on the game's first screen, before the player goes away.
    std::function<void(ReopenedBonus&)> before;
    // The draws of the picks to come, queued when the game's screen is about to open again.
    std::vector<std::int32_t> draws;
    // Played and checked on the reopened screen.
    std::function<void(ReopenedBonus&)> after;
};

// Draws of bonus1Pick: r = 1 finds 20, 3 finds 100.
constexpr std::int32_t k20 = 1, k100 = 3;

// Bonus 1: a sun worth 100 picked, then the player leaves.
void pickSunSix(ReopenedBonus& t) {
    ASSERT_TRUE(t.panelShownFor("Bonus1"));
    t.rig.random.push({k100});
    ASSERT_TRUE(t.d().tap("Bonus1/Board/Suns/6"));
    ASSERT_EQ(t.slot().getBonusValues()[5], 100);
    t.seconds(1.0);
}

void checkSuns(ReopenedBonus& t) {
    const std::string six = "Bonus1/Board/Suns/6";
    // The sun picked before is shown picked, with what it paid, and takes no press.
    EXPECT_EQ(*t.d().text(six + "/Value"), t.unitTimes(100));
    EXPECT_NEAR(*t.d().alpha(six + "/Value"), 0.9f, 1e-3f);
    EXPECT_NEAR(*t.d().alpha(six + "/Cover"), 0.f, 1e-3f);
    EXPECT_EQ(*t.d().sprite(six), art::kSunGood);
    EXPECT_FALSE(t.d().find(six)->get<platform::Button>()->interactable());
    const auto heard = t.host().cues.played.size();
    const auto credit = t.slot().getCredit();
    (void)t.d().tap(six);
    EXPECT_EQ(t.host().cues.played.size(), heard) << "a sun picked before plays no cue";
    EXPECT_EQ(t.slot().getCredit(), credit);
    // A new pick shows what the engine found there.
    ASSERT_TRUE(t.d().tap("Bonus1/Board/Suns/1"));
    EXPECT_EQ(t.slot().getBonusValues()[0], 20);
    EXPECT_EQ(*t.d().text("Bonus1/Board/Suns/1/Value"), t.unitTimes(20));
    EXPECT_EQ(*t.d().text("Bonus1/BonusPlate/BonusText"), std::to_string(t.slot().getBonusPrize()));
}

// Bonus 2: the crowned frog found under kettle 5 (the arrangement 0, 1, 2, 3, 4) leads on.
void leadOnToBonus3(ReopenedBonus& t) {
    ASSERT_TRUE(t.panelShownFor("Bonus2"));
    t.rig.random.push({0, 1, 2, 3, 4});
    ASSERT_TRUE(t.d().tap("Bonus2/Panel/Kettle/5"));
    ASSERT_EQ(t.slot().getState(), SlotState::BONUS3);
    t.seconds(1.0);
}

void checkKettles(ReopenedBonus& t) {
    ASSERT_EQ(t.slot().getState(), SlotState::BONUS3);
    auto* script = t.d().find("Bonus2")->get<bonus::Bonus2Script>();
    ASSERT_TRUE(t.runFor(6.0, [&] { return script->readyToClick; }));
    ASSERT_TRUE(t.d().tap("Bonus2/Panel/Kettle/2"));
    ASSERT_EQ(t.slot().getState(), SlotState::BET);
    t.seconds(2.5);
    for (int k = 1; k <= 5; ++k) {
        const int value = t.slot().getBonusValues()[std::size_t(k - 1)];
        EXPECT_EQ(*t.d().sprite("Bonus2/Panel/Kettle/" + std::to_string(k) + "/Picture"), art::bonus3Prize(value))
            << "kettle " << k;
    }
}

void checkJaguar(ReopenedBonus& t) {
    auto* script = t.d().find("Bonus4")->get<bonus::Bonus4Script>();
    ASSERT_TRUE(t.runFor(15.0, [&] { return script->gameover; }));
    ASSERT_EQ(t.slot().getBonusValues()[0], 258);
    EXPECT_EQ(*t.d().sprite("Bonus4/Track/Places/0"), art::digit(8));
    EXPECT_EQ(*t.d().sprite("Bonus4/Track/Places/1"), art::digit(5));
    EXPECT_EQ(*t.d().sprite("Bonus4/Track/Places/2"), art::digit(2));
    EXPECT_TRUE(t.d().shown("Bonus4/Track/Places/2"));
}

void checkWheel(ReopenedBonus& t) {
    EXPECT_EQ(*t.d().text("Bonus5/MultiplierText"), "x " + t.unitTimes(50));
    ASSERT_TRUE(t.d().tap("Bonus5/btnPanel"));
    t.seconds(6.3);
    ASSERT_EQ(t.slot().getBonusValues()[1], 12);
    float angle = std::fmod(t.d().find("Bonus5/Board/Wheel")->worldRotation(), 360.f);
    if (angle < 0.f) angle += 360.f;
    EXPECT_NEAR(angle, 165.f, 0.01f) << "sector 12 at the pointer";
}

void checkDie(ReopenedBonus& t) {
    ASSERT_TRUE(t.d().tap("Bonus6/Table/Die2"));
    t.seconds(2.0);
    ASSERT_EQ(t.slot().getBonusValues()[0], 3);
    EXPECT_EQ(*t.d().sprite("Bonus6/Table/Die2/Roll"), art::dieFace(3));
    EXPECT_FALSE(t.logged("Bonus6: no face"));
}

const Case kCases[] = {
    {"Bonus1AfterAPick", SlotState::BONUS1, "Bonus1", pickSunSix, {k20}, checkSuns},
    {"Bonus2LedOnToItsSecondRound", SlotState::BONUS2, "Bonus2", leadOnToBonus3, {1, 1, 2, 3, 4}, checkKettles},
    {"Bonus4LeftWhileTheReelsTurned", SlotState::BONUS4, "Bonus4", {}, {158}, checkJaguar},
    {"Bonus5LeftWhileTheReelsTurned", SlotState::BONUS5, "Bonus5", {}, {70, 12}, checkWheel},
    {"Bonus6LeftWhileTheReelsTurned", SlotState::BONUS6, "Bonus6", {}, {99, 3}, checkDie},
};

class EveryReopenedBonus : public ReopenedBonus, public ::testing::WithParamInterface<std::tuple<int, Away>> {};

TEST_P(EveryReopenedBonus, ShowsTheEngineValuesAndKeepsThePicksMade) {
    const Case& c = kCases[std::get<0>(GetParam())];
    spinInto(c.state);
    if (c.before) c.before(*this);
    if (HasFatalFailure()) return;
    const SlotState open = slot().getState();
    goAway(std::get<1>(GetParam()));
    ASSERT_EQ(slot().getState(), open) << "the open game survives";
    rig.random.script.insert(rig.random.script.end(), c.draws.begin(), c.draws.end());
    openPlay();
    ASSERT_TRUE(panelShownFor(c.panel)) << "the open game's screen is back";
    c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, EveryReopenedBonus,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCases))),
                                            ::testing::Values(Away::LeftTheScreen, Away::Restarted)),
                         [](const auto& info) {
                             return std::string(kCases[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == Away::Restarted ? "ThenRestarted" : "ThenCameBack");
                         });

}  // namespace
}  // namespace playtest
