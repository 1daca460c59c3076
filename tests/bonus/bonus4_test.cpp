// The jaguar run of bonus game 4, against the engine on scripted draws.
#include "bonus/bonus4_script.h"

#include "assets/art_names.h"
#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

class Bonus4Test : public BonusScreenTest {
protected:
    // Opens the screen on a drawn number of 305 at bet 4 with bonus multiplier 2.
    void openAt(platform::SizeI screen, double frameSeconds = 1.0 / 60.0) {
        boot(screen, frameSeconds);
        enter(SlotState::BONUS4, 2, 4, 3000);
        rig.random.push({205});  // 100 + 205
        opened = d().clock();
        panel = &open("Bonus4", bonus::buildBonus4);
        script = panel->get<bonus::Bonus4Script>();
    }
    std::string place(int k) const { return "Bonus4/Track/Places/" + std::to_string(k); }
    // Seconds from the opening until the run reached the finish (the music stops there).
    double runSeconds() {
        const bool finished = d().runUntil([&] { return cueCount(kMusicStopped) == 1; }, 30.0);
        EXPECT_TRUE(finished);
        return d().clock() - d().step() - opened;
    }

    platform::GameObject* panel = nullptr;
    bonus::Bonus4Script* script = nullptr;
    double opened = 0.0;
};

TEST_F(Bonus4Test, TheDrawnNumberShowsUnitsFirstAndReadsLeftToRight) {
    openAt({1600, 900});
    EXPECT_EQ(rig.slot.data.bonusValues[0], 305);
    EXPECT_EQ(d().text("Bonus4/Track/xMultiplier"), "x 8");
    EXPECT_EQ(d().text("Bonus4/CreditBox/CreditPlate"), "3000");  // from before the prize
    EXPECT_EQ(rig.slot.data.credit, 3000u + 305u * 8u);

    std::vector<int> order;
    d().runUntil([&] {
        for (int k = 0; k < 3; ++k)
            if (d().shown(place(k)) && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
        return order.size() == 3;
    }, 10.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d().sprite(place(0)), art::digit(5));
    EXPECT_EQ(d().sprite(place(1)), art::digit(0));
    EXPECT_EQ(d().sprite(place(2)), art::digit(3));
    // Left to right on screen: the hundreds, the tens, the units.
    EXPECT_LT(d().centerPixel(place(2))->x, d().centerPixel(place(1))->x);
    EXPECT_LT(d().centerPixel(place(1))->x, d().centerPixel(place(0))->x);
}

TEST_F(Bonus4Test, TapsDoNothingUntilThePrizeShowsThenOneLeaves) {
    openAt({1600, 900});
    EXPECT_EQ(d().text("Bonus4/BonusPlate/BonusText"), "?");
    for (int i = 0; i < 8; ++i) {
        tapEmpty();
        d().seconds(0.5);
    }
    runSeconds();
    EXPECT_EQ(d().text("Bonus4/BonusPlate/BonusText"), "2440");
    tapEmpty();  // within the half second after the finish
    EXPECT_EQ(host().endBonusCalls, 0);
    EXPECT_FALSE(script->gameover);
    d().seconds(0.5);
    EXPECT_TRUE(script->gameover);
    tapEmpty();
    EXPECT_EQ(host().endBonusCalls, 1);
    EXPECT_EQ(cues(), (std::vector<Heard>{Cue::Bonus4BG, kMusicStopped}));
    EXPECT_EQ(reelsPresses, 0);
}

// 12.5 camera units at 3 units a second, whatever the window's size in pixels.
TEST_F(Bonus4Test, TheRunTakesItsSecondsAt1280x720) {
    openAt({1280, 720});
    EXPECT_NEAR(runSeconds(), 12.5 / 3.0, 2.0 / 60.0);
}

TEST_F(Bonus4Test, TheRunTakesItsSecondsAt2400x1080) {
    openAt({2400, 1080});
    EXPECT_NEAR(runSeconds(), 12.5 / 3.0, 2.0 / 60.0);
}

// And at any frame rate: a frame covers what its time allows, not one step.
TEST_F(Bonus4Test, TheRunTakesItsSecondsAt30FramesASecond) {
    openAt({1600, 900}, 1.0 / 30.0);
    EXPECT_NEAR(runSeconds(), 12.5 / 3.0, 2.0 / 30.0);
}

}  // namespace
}  // namespace bonustest
