// The wheel of bonus game 5, against the engine on scripted draws.
#include "bonus/bonus5_script.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

using Wheel = bonus::Bonus5Script::WHEEL_STATE;

class Bonus5Test : public BonusScreenTest {
protected:
    // Bet 2, multiplier 1: a base of 100; the engine draws sector `sector` from the wide range.
    void openOn(int sector, int turns = 9) {
        boot();
        enter(SlotState::BONUS5, 1, 2, 7000, 40);
        rig.random.push({80, sector});
        host().draws.push_back(turns);
        panel = &open("Bonus5", bonus::buildBonus5);
        script = panel->get<bonus::Bonus5Script>();
    }
    float wheelAngle() { return d().find("Bonus5/Board/Wheel")->localRotation(); }
    static float modulo360(float a) {
        float m = std::fmod(a, 360.f);
        return m < 0.f ? m + 360.f : m;
    }
    // Frames of uneven length, straight on the app's clock, until `seconds` have passed.
    void unevenFrames(double seconds) {
        const double lengths[] = {0.004, 0.05, 0.011, 0.12, 0.0167, 0.033, 0.2};
        double t = d().clock();
        const double end = t + seconds;
        for (int i = 0; t < end; ++i) {
            t += lengths[i % 7];
            d().backend().setTime(t);
            d().app().frame();
        }
    }

    platform::GameObject* panel = nullptr;
    bonus::Bonus5Script* script = nullptr;
};

TEST_F(Bonus5Test, OpensSettledWithTheBaseAndTheCreditFromBeforeThePrize) {
    openOn(6);
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
    EXPECT_EQ(rig.slot.data.bonusPrize, 600u);
    EXPECT_EQ(d().text("Bonus5/MultiplierText"), "x 100");
    EXPECT_EQ(d().text("Bonus5/CreditBox/CreditPlate"), "7000");
    EXPECT_EQ(d().text("Bonus5/PrizePlate/PrizeText"), "40");
    EXPECT_TRUE(d().shown("Bonus5/txtTapScreen"));
    EXPECT_TRUE(cues().empty());  // no music until the wheel turns
}

// What the player reads: the plate of the spin's line win says so, the wheel in motion says it
// turns, and at rest the sector at the pointer is lit and the prize reads as its sum.
TEST_F(Bonus5Test, TheLineWinIsNamedTheSectorLightsAndThePrizeReadsAsASum) {
    openOn(6);
    EXPECT_EQ(d().text("Bonus5/PrizePlate/Caption"), "Line win");
    EXPECT_FALSE(d().shown("Bonus5/Board/SectorGlow"));
    EXPECT_EQ(d().text("Bonus5/ResultText"), "");
    ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    d().seconds(2.0);
    EXPECT_TRUE(d().shown("Bonus5/Turning")) << "the turning wheel says what it does";
    EXPECT_TRUE(d().shown("Bonus5/Board/Motion"));
    d().seconds(4.2);
    ASSERT_EQ(script->wheelState, Wheel::STOPPED);
    EXPECT_TRUE(d().shown("Bonus5/Board/SectorGlow"));
    EXPECT_FALSE(d().shown("Bonus5/Turning"));
    EXPECT_FALSE(d().shown("Bonus5/Board/Motion"));
    EXPECT_EQ(d().text("Bonus5/ResultText"), "6 × 100 = 600");
    EXPECT_EQ(d().text("Bonus5/BonusPlate/BonusText"), "600");
}

// The exit prompt stays on one line in every language.
TEST_F(Bonus5Test, TheExitPromptFitsOnOneLineInEachLanguage) {
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    for (const char* locale : {"en_GB.UTF-8", "pt_BR.UTF-8", "es_ES.UTF-8"}) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale, 1);
        openOn(6);
        ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
        d().seconds(6.2);
        const platform::GameObject* prompt = d().find("Bonus5/txtTapScreen");
        const auto* label = prompt->get<platform::Label>();
        EXPECT_LE(label->preferredSize().x, prompt->rectSize().x) << label->text();
    }
    if (saved) setenv("LC_ALL", before.c_str(), 1);
    else unsetenv("LC_ALL");
}

TEST_F(Bonus5Test, TheWheelRestsExactlyOnThePrizeAfterSixSecondsOfUnevenFrames) {
    openOn(6);
    ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    EXPECT_TRUE(rig.log.contains("Prize Angle: 75"));
    EXPECT_EQ(script->wheelState, Wheel::RUNNING);
    EXPECT_FALSE(d().shown("Bonus5/txtTapScreen"));
    unevenFrames(3.0);
    EXPECT_EQ(script->wheelState, Wheel::RUNNING);
    EXPECT_LT(wheelAngle(), -1000.f);  // turning the way of decreasing angle
    EXPECT_EQ(d().text("Bonus5/BonusPlate/BonusText"), "?");
    unevenFrames(3.3);
    EXPECT_EQ(script->wheelState, Wheel::STOPPED);
    EXPECT_FLOAT_EQ(wheelAngle(), 75.f - 9.f * 360.f);
    EXPECT_FLOAT_EQ(modulo360(wheelAngle()), 75.f);
    EXPECT_EQ(d().text("Bonus5/BonusPlate/BonusText"), "600");
    EXPECT_EQ(d().text("Bonus5/txtTapScreen"), "Tap the screen to exit");
    // The music starts 0.6 s after the tap and falls silent as the wheel stops, before the stop cue.
    EXPECT_EQ(cues(), (std::vector<Heard>{Cue::Bonus5BG, kMusicStopped, Cue::Bonus5BGStop}));
}

TEST_F(Bonus5Test, TapsWhileTheWheelTurnsDoNothingAndTheFirstAfterItLeaves) {
    openOn(24, 4);
    ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    for (int i = 0; i < 5; ++i) {
        d().seconds(1.0);
        tapEmpty();
        ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    }
    EXPECT_EQ(host().endBonusCalls, 0);
    const auto lines = rig.log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Prize Angle: "); }),
              1);  // one spin
    d().seconds(1.0);
    EXPECT_EQ(script->wheelState, Wheel::STOPPED);
    EXPECT_FLOAT_EQ(modulo360(wheelAngle()), 345.f);
    ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    EXPECT_EQ(host().endBonusCalls, 1);
    EXPECT_EQ(reelsPresses, 0);
}

TEST_F(Bonus5Test, SectorOneStandsAtAngleZero) {
    openOn(1, 5);
    ASSERT_TRUE(d().tap("Bonus5/btnPanel"));
    EXPECT_TRUE(rig.log.contains("Prize Angle: 0"));
    d().seconds(6.1);
    EXPECT_FLOAT_EQ(wheelAngle(), -5.f * 360.f);
}

}  // namespace
}  // namespace bonustest
