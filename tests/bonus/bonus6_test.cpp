// The dice of bonus game 6, against the engine on scripted draws.
#include "bonus/bonus6_script.h"

#include "assets/art_names.h"
#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

// Each test opens the screen through openWith, taps a die, moves the clock on and compares the
// engine's data with what the screen shows. The two differ for a while: the engine settles the
// prize on the tap, but the plates and the face change only when the die lands.
class Bonus6Test : public BonusScreenTest {
protected:
    // A spin that paid a line prize of 40 (already in the credit) started the dice.
    void openWith(std::initializer_list<std::int32_t> throwDraws, platform::SizeI screen = {1600, 900}) {
        boot(screen);
        enter(SlotState::BONUS6, 1, 2, 1040, 40);
        // The second draw is the face: {50, 6} throws a six. The draws are queued before any tap,
        // because the tap consumes them.
        rig.random.push(throwDraws);
        panel = &open("Bonus6", bonus::buildBonus6);
        script = panel->get<bonus::Bonus6Script>();
    }
    std::string die(int k) const { return "Bonus6/Table/Die" + std::to_string(k); }
    // The face is a sprite on the Roll child, while the rise and drop move the die object itself,
    // so tests read pictures here and heights from die(k).
    std::string rollSprite(int k) { return *d().sprite(die(k) + "/Roll"); }
    std::string bonusText() { return *d().text("Bonus6/BonusPlate/BonusText"); }
    std::string sumText() { return *d().text("Bonus6/SumPlate/SumText"); }
    // From the press until the die lies on its face: the throw up, then the drop.
    static constexpr double kLanded = bonus::Bonus6Script::kRiseSeconds + 5.0 / 8.0 + 0.05;

    // Both pointers are null until openWith has run, so a test calls it first.
    platform::GameObject* panel = nullptr;
    bonus::Bonus6Script* script = nullptr;
};

TEST_F(Bonus6Test, AThrowOfSixShowsSixTimesTheLinePrize) {
    openWith({50, 6});
    EXPECT_EQ(bonusText(), "40");
    EXPECT_EQ(d().text("Bonus6/CreditBox/CreditPlate"), "1040");
    EXPECT_EQ(cues(), std::vector<Heard>{Cue::Bonus6BG});
    ASSERT_TRUE(d().tap(die(2)));
    // The line prize of 40 is already in the 1040, so only the difference is added: 40 × 6 - 40 =
    // 200.
    EXPECT_EQ(rig.slot.data.credit, 1240u);
    EXPECT_EQ(rollSprite(2), art::kDieRolling);  // rolling in the air until it lands
    EXPECT_EQ(bonusText(), "40");
    EXPECT_EQ(sumText(), "Base 40 × ?");
    d().seconds(kLanded);
    EXPECT_EQ(rollSprite(2), art::dieFace(6));
    EXPECT_EQ(bonusText(), "240");
    EXPECT_EQ(sumText(), "40 × 6 = 240");
    EXPECT_TRUE(d().shown(die(2) + "/Burst")) << "a throw that multiplies is celebrated";
    EXPECT_EQ(cueCount(Cue::VictorySound), 1);
    EXPECT_EQ(rollSprite(1), art::kDieBack);  // the others lie face down
    EXPECT_FALSE(d().shown("Bonus6/Hint")) << "nothing to ask while the die is thrown";
    d().seconds(1.1);
    EXPECT_EQ(d().text("Bonus6/Hint"), "Tap the screen to exit");
    EXPECT_TRUE(d().shown("Bonus6/Hint"));
    EXPECT_TRUE(d().shown("Bonus6/HintPlate")) << "the exit caption reads on its plate";
}

TEST_F(Bonus6Test, AThrowOfOneLeavesTheLinePrize) {
    openWith({50, 1});
    ASSERT_TRUE(d().tap(die(1)));
    d().seconds(kLanded);
    EXPECT_EQ(rollSprite(1), art::dieFace(1));
    EXPECT_EQ(bonusText(), "40");
    EXPECT_EQ(sumText(), "40 × 1 = 40");
    EXPECT_FALSE(d().shown(die(1) + "/Burst")) << "nothing to celebrate";
    // 40 × 1 - 40 = 0, so the credit stays as it was.
    EXPECT_EQ(rig.slot.data.credit, 1040u);
}

TEST_F(Bonus6Test, ASecondDieOrTheSameDieAgainChangesNothing) {
    openWith({50, 4});
    // The resting height is taken before the tap, as the reference for both the rise and the
    // return.
    const float onTheFelt = d().find(die(3))->localPosition().y;
    ASSERT_TRUE(d().tap(die(3)));
    ASSERT_TRUE(d().tap(die(1)));
    ASSERT_TRUE(d().tap(die(3)));
    EXPECT_GT(d().find(die(3))->localPosition().y, onTheFelt) << "thrown up off the felt";
    d().seconds(1.5);
    EXPECT_EQ(rig.slot.countBonus6, 1);
    EXPECT_EQ(rollSprite(1), art::kDieBack);
    // Die 2 is never tapped, so its height stands for a die at rest.
    EXPECT_EQ(d().find(die(1))->localPosition().y, d().find(die(2))->localPosition().y);  // never dropped
    EXPECT_NEAR(d().find(die(3))->localPosition().y, onTheFelt, 0.5f) << "back on the felt";
    EXPECT_EQ(bonusText(), "160");
}

TEST_F(Bonus6Test, NoFaceShowsAndNothingDropsWithoutAThrow) {
    openWith({});
    // The state changes after the panel has opened, so the dice are on screen but the engine no
    // longer takes a throw. The tap still hits its control, yet starts no animation.
    rig.slot.data.state = SlotState::BET;  // the game was already settled elsewhere
    const float before = d().find(die(2))->localPosition().y;
    ASSERT_TRUE(d().tap(die(2)));
    d().seconds(1.5);
    EXPECT_FALSE(script->chosed);
    EXPECT_EQ(d().find(die(2))->localPosition().y, before);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(rollSprite(k), art::kDieBack) << k;
    EXPECT_EQ(bonusText(), "40");
}

TEST_F(Bonus6Test, AFaceOutsideOneToSixIsNeverLookedUp) {
    openWith({50, 2});
    ASSERT_TRUE(d().tap(die(1)));
    // This has to come between the tap and the landing: the screen reads the value when the die
    // lands, so the 7 replaces the drawn 2 in time.
    rig.slot.data.bonusValues[0] = 7;  // what no throw gives: the die keeps rolling, the log says why
    d().seconds(kLanded);
    EXPECT_EQ(rollSprite(1), art::kDieRolling);
    EXPECT_TRUE(rig.log.contains("Bonus6: no face 7"));
}

TEST_F(Bonus6Test, TapsDuringTheDropAndTheSecondAfterDoNothingThenOneLeaves) {
    openWith({50, 3});
    ASSERT_TRUE(d().tap(die(2)));
    // Five steps of 0.25 s reach about 1.25 s after the press. The die lands at 0.25 + 0.625 =
    // 0.875 s, so these taps cover the throw, the drop and part of the second after it.
    for (int i = 0; i < 5; ++i) {
        d().seconds(0.25);
        tapEmpty();
    }
    EXPECT_EQ(host().endBonusCalls, 0);
    EXPECT_EQ(cueCount(kMusicStopped), 0);
    // This brings the total to about 1.9 s, just past the landing plus one second (1.875 s), when
    // the music stops and a tap may leave.
    d().seconds(0.4 + bonus::Bonus6Script::kRiseSeconds);
    EXPECT_EQ(cueCount(kMusicStopped), 1);
    tapEmpty();
    EXPECT_EQ(host().endBonusCalls, 1);
    EXPECT_EQ(reelsPresses, 0);
}

// Thrown up in a quarter second, then dropped 5 camera units at 8 units a second, in any window.
class Bonus6DropTest : public Bonus6Test, public ::testing::WithParamInterface<platform::SizeI> {};

TEST_P(Bonus6DropTest, TheDropTakesItsSeconds) {
    openWith({50, 5}, GetParam());
    ASSERT_TRUE(d().tap(die(1)));
    // The same step is subtracted from the end time below, so it cancels out and the difference is
    // the time from tap to landing.
    const double pressed = d().clock() - d().step();
    // A die that never lands fails here after 5 s, before its time is measured.
    ASSERT_TRUE(d().runUntil([&] { return rollSprite(1) == art::dieFace(5); }, 5.0));
    // The expected 0.875 s may be off by two frames at 60 a second, since the landing is seen only
    // on a frame.
    EXPECT_NEAR(d().clock() - d().step() - pressed, bonus::Bonus6Script::kRiseSeconds + 5.0 / 8.0, 2.0 / 60.0);
}
// The windows differ in shape as well as size (16:9, 20:9 and 4:3), so a drop measured in pixels
// would miss the time in some of them.
INSTANTIATE_TEST_SUITE_P(Windows, Bonus6DropTest,
                         ::testing::Values(platform::SizeI{1280, 720}, platform::SizeI{2400, 1080}, platform::SizeI{1024, 768}));

}  // namespace
}  // namespace bonustest
