// The kettles of bonus games 2 and 3, against the engine on scripted draws.
#include "bonus/bonus2_script.h"

#include <cstdlib>
#include <string>

#include "assets/art_names.h"
#include "platform/ui/image.h"
#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

class Bonus2Test : public BonusScreenTest {
protected:
    void SetUp() override {
        boot();
        enter(SlotState::BONUS2, 2, 1, 4000);
        panel = &open("Bonus2", bonus::buildBonus2);
        script = panel->get<bonus::Bonus2Script>();
    }
    // The shuffle of a pick leaves the five values in order: kettle k hides value k - 1.
    void scriptValuesInOrder() { rig.random.push({0, 1, 2, 3, 4}); }
    std::string kettle(int k) const { return "Bonus2/Panel/Kettle/" + std::to_string(k); }
    std::string background() { return *d().sprite("Bonus2/Background"); }

    platform::GameObject* panel = nullptr;
    bonus::Bonus2Script* script = nullptr;
};

TEST_F(Bonus2Test, APayingPickRevealsEveryKettleThenOneTapLeaves) {
    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(4)));  // value 3: 150 x unit 2
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
    EXPECT_EQ(rig.slot.data.credit, 4300u);
    EXPECT_TRUE(script->gameOver);
    EXPECT_FALSE(d().shown(kettle(4) + "/Picture"));
    ASSERT_TRUE(d().tap(kettle(2)));  // a second pick is not taken
    EXPECT_EQ(cueCount(Cue::ClickFrogBonus2), 1);

    d().seconds(1.0);
    EXPECT_TRUE(d().shown(kettle(4) + "/Picture"));
    EXPECT_EQ(d().sprite(kettle(4) + "/Picture"), art::bonus2Prize(3));
    EXPECT_FALSE(d().shown(kettle(1) + "/Picture"));
    tapEmpty();  // the reveal is still running: no exit
    EXPECT_EQ(host().endBonusCalls, 0);

    d().seconds(1.0);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(d().shown(kettle(k) + "/Picture")) << k;
        EXPECT_EQ(d().sprite(kettle(k) + "/Picture"), art::bonus2Prize(k - 1)) << k;
    }
    EXPECT_EQ(d().text("Bonus2/BonusPlate/BonusText"), "300");
    tapEmpty();
    EXPECT_EQ(host().endBonusCalls, 1);
    d().frames(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(cues(), (std::vector<Heard>{Cue::Bonus2BG, Cue::ClickFrogBonus2, kMusicStopped}));
    EXPECT_EQ(reelsPresses, 0);
}

TEST_F(Bonus2Test, TheFrogLeadsOnToBonus3WithItsSceneAndOneMorePick) {
    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(5)));  // value 4: on to bonus 3, nothing paid yet
    EXPECT_EQ(rig.slot.data.state, SlotState::BONUS3);
    EXPECT_FALSE(script->gameOver);
    d().seconds(2.05);
    EXPECT_EQ(d().text("Bonus2/BonusPlate/BonusText"), "0");
    EXPECT_EQ(d().sprite(kettle(5) + "/Picture"), art::bonus2Prize(4));
    EXPECT_EQ(background(), art::bonusBackground(2));
    ASSERT_TRUE(d().tap(kettle(1)));  // during the change of scene: not taken
    EXPECT_EQ(cueCount(Cue::ClickFrogBonus2), 1);

    d().seconds(2.0);
    EXPECT_EQ(background(), art::bonusBackground(3));
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(d().shown(kettle(k) + "/Picture")) << k;
    EXPECT_EQ(d().text("Bonus2/Hint"), "One more kettle, richer prizes");
    EXPECT_TRUE(script->readyToClick);
    tapEmpty();  // the game goes on: no exit
    EXPECT_EQ(host().endBonusCalls, 0);

    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(3)));  // bonus 3 value 2: 250 x unit 2
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
    EXPECT_EQ(rig.slot.data.credit, 4500u);
    d().seconds(2.05);
    EXPECT_EQ(d().text("Bonus2/BonusPlate/BonusText"), std::to_string(rig.slot.data.bonusPrize));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(d().sprite(kettle(k) + "/Picture"), art::bonus3Prize(k - 1)) << k;
    ASSERT_TRUE(d().tap(kettle(2)));  // no third pick; the tap leaves
    EXPECT_EQ(rig.slot.countBonus3, 1);
    EXPECT_EQ(host().endBonusCalls, 1);
    EXPECT_EQ(cues(), (std::vector<Heard>{Cue::Bonus2BG, Cue::ClickFrogBonus2, kMusicStopped, Cue::Bonus3BG,
                                          Cue::ClickFrogBonus2, kMusicStopped}));
}

// On the reveal every kettle says what it held: the picked one lit with its amount, the others
// greyed with theirs; the crowned frog says where it leads, and a card says so before the second
// round.
TEST_F(Bonus2Test, EveryKettleShowsItsAmountThePickedOneLit) {
    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(4)));  // value 3: 150 x unit 2
    d().seconds(2.05);
    const char* amounts[] = {"100", "150", "200", "300", "Bonus 3"};  // unit 2
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d().text(kettle(k) + "/Picture/Amount"), amounts[k - 1]);
        const platform::GameObject* pic = d().find(kettle(k) + "/Picture");
        const platform::Color c = pic->get<platform::Image>()->color();
        if (k == 4) {
            EXPECT_EQ(c.r, 1.f);
            EXPECT_GT(pic->localScale().x, 1.f);
        } else {
            EXPECT_LT(c.r, 0.6f) << "greyed";
            EXPECT_EQ(pic->localScale().x, 1.f);
        }
    }
    EXPECT_FALSE(d().shown("Bonus2/LeadOnCard"));
}

TEST_F(Bonus2Test, ACardSaysTheCrownedFrogLeadsOnUntilTheSecondPick) {
    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(5)));
    EXPECT_FALSE(d().shown("Bonus2/LeadOnCard"));
    d().seconds(2.05);
    EXPECT_TRUE(d().shown("Bonus2/LeadOnCard"));
    EXPECT_EQ(d().text("Bonus2/LeadOnCard/Title"), "The crowned frog leads on!");
    d().seconds(2.0);
    EXPECT_TRUE(d().shown("Bonus2/LeadOnCard")) << "until the second round's pick";
    scriptValuesInOrder();
    ASSERT_TRUE(d().tap(kettle(1)));
    EXPECT_FALSE(d().shown("Bonus2/LeadOnCard"));
    d().seconds(2.05);
    EXPECT_EQ(d().text(kettle(1) + "/Picture/Amount"), "300");  // bonus 3 value 0: 150 x unit 2
    EXPECT_EQ(d().text(kettle(5) + "/Picture/Amount"), "2000");
}

TEST_F(Bonus2Test, ThePickedKettleRisesOffItsPictureAndShakes) {
    scriptValuesInOrder();
    const float rest = d().find(kettle(2) + "/Pot")->localPosition().y;
    ASSERT_TRUE(d().tap(kettle(2)));
    d().seconds(0.7);
    auto* pot = d().find(kettle(2) + "/Pot");
    EXPECT_GT(pot->localPosition().y, rest + 200.f);
    EXPECT_EQ(d().find(kettle(3) + "/Pot")->localPosition().y, rest);
    d().seconds(0.8);
    EXPECT_EQ(pot->localRotation(), 0.f);  // the shaking ends with the animation flag
}

}  // namespace
}  // namespace bonustest

namespace bonustest {
namespace {

// A game reopened in its second round (the app restarted in bonus 3) goes on in its own scene.
class Bonus3ReopenedTest : public BonusScreenTest {};

TEST_F(Bonus3ReopenedTest, OpensInTheBonus3SceneAndTakesItsPick) {
    boot();
    enter(SlotState::BONUS3, 1, 2, 4000);
    open("Bonus2", bonus::buildBonus2);
    EXPECT_EQ(d().sprite("Bonus2/Background"), art::bonusBackground(3));
    EXPECT_EQ(cues(), std::vector<Heard>{Cue::Bonus3BG});
    rig.random.push({0, 1, 2, 3, 4});
    ASSERT_TRUE(d().tap("Bonus2/Panel/Kettle/5"));  // bonus 3 value 4: 1000 x unit 2
    EXPECT_EQ(rig.slot.data.credit, 6000u);
    d().seconds(2.05);
    EXPECT_EQ(d().sprite("Bonus2/Panel/Kettle/5/Picture"), art::bonus3Prize(4));
    EXPECT_EQ(d().text("Bonus2/BonusPlate/BonusText"), "2000");
}

// The bonus kettle is not the reels' cauldron: in Portuguese it is a "chaleira".
TEST_F(Bonus3ReopenedTest, ThePortugueseKettleIsNotTheReelsCauldron) {
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    boot();
    enter(SlotState::BONUS2, 1, 2, 4000);
    open("Bonus2", bonus::buildBonus2);
    EXPECT_EQ(d().text("Bonus2/Hint"), "Escolha uma chaleira");
    if (saved) setenv("LC_ALL", before.c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace bonustest
