// The suns of bonus game 1, against the engine on scripted draws.
#include "bonus/bonus1_script.h"

#include "assets/art_names.h"
#include "platform/ui/image.h"
#include "tests/bonus/bonus_fixture.h"

namespace bonustest {
namespace {

// Draws of bonus1Pick: r = 0 finds 10, 1 finds 20, 2 finds 50, 3 finds 100, 7 the bad sun.
constexpr int k10 = 0, k20 = 1, k50 = 2, k100 = 3, kBad = 7;

class Bonus1Test : public BonusScreenTest {
protected:
    void SetUp() override {
        boot();
        enter(SlotState::BONUS1, 2, 3, 5000);
        panel = &open("Bonus1", bonus::buildBonus1);
        script = panel->get<bonus::Bonus1Script>();
    }
    std::string sunPath(int k) const { return "Bonus1/Board/Suns/" + std::to_string(k); }
    std::string valueText(int k) { return *d().text(sunPath(k) + "/Value"); }
    std::string face(int k) { return *d().sprite(sunPath(k)); }
    float coverAlpha(int k) { return *d().alpha(sunPath(k) + "/Cover"); }

    platform::GameObject* panel = nullptr;
    bonus::Bonus1Script* script = nullptr;
};

TEST_F(Bonus1Test, OpensWithMusicTheCreditAndNoPrize) {
    EXPECT_EQ(cues(), std::vector<Heard>{Cue::Bonus1BG});
    EXPECT_EQ(d().text("Bonus1/CreditBox/CreditPlate"), "5000");
    EXPECT_EQ(d().text("Bonus1/BonusPlate/BonusText"), "0");
    ASSERT_NE(script->sun(11), nullptr);
    EXPECT_EQ(script->sun(11)->name(), "12");
}

TEST_F(Bonus1Test, EachGoodSunShowsWhatTheEnginePaidAndTheBadSunEndsTheGame) {
    rig.random.push({k20, k100, kBad});
    ASSERT_TRUE(d().tap(sunPath(3)));  // position 2
    EXPECT_EQ(rig.slot.data.bonusValues[2], 20);
    EXPECT_EQ(valueText(3), "120");  // 20 x multiplier 2 x bet 3
    EXPECT_EQ(d().text("Bonus1/BonusPlate/BonusText"), "120");
    ASSERT_TRUE(d().tap(sunPath(8)));
    EXPECT_EQ(valueText(8), "600");
    EXPECT_EQ(d().text("Bonus1/BonusPlate/BonusText"), "720");
    EXPECT_EQ(rig.slot.data.credit, 5000u + 720u);

    ASSERT_TRUE(d().tap(sunPath(1)));
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
    EXPECT_TRUE(script->gameover);
    EXPECT_EQ(valueText(1), "");  // a bad sun's label keeps its text
    EXPECT_EQ(face(1), art::kSunBad);
    EXPECT_EQ(face(3), art::kSunGood);
    EXPECT_EQ(d().text("Bonus1/BonusPlate/BonusText"), "720");
    // One cue per pick, of what the pick found.
    EXPECT_EQ(cues(), (std::vector<Heard>{Cue::Bonus1BG, Cue::GoodSun, Cue::GoodSun, Cue::BadSun}));
    // The plate shows the credit from when the screen opened.
    EXPECT_EQ(d().text("Bonus1/CreditBox/CreditPlate"), "5000");
}

TEST_F(Bonus1Test, TheRevealFadesTheCoverOutAndTheValueIn) {
    rig.random.push({k50});
    ASSERT_TRUE(d().tap(sunPath(5)));
    EXPECT_EQ(valueText(5), "300");
    d().seconds(0.35);
    const float half = coverAlpha(5);
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.9f);
    d().seconds(0.5);
    EXPECT_FLOAT_EQ(coverAlpha(5), 0.f);
    EXPECT_NEAR(*d().alpha(sunPath(5) + "/Value"), 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(coverAlpha(6), 1.f);  // the others stay covered
}

TEST_F(Bonus1Test, RepeatedAndLateTapsAreIgnoredAndTheExitComesOnce) {
    rig.random.push({k10, kBad});
    ASSERT_TRUE(d().tap(sunPath(4)));
    ASSERT_TRUE(d().tap(sunPath(4)));  // the same sun again: no second pick
    EXPECT_EQ(rig.slot.countBonus1, 1);
    EXPECT_EQ(cues().size(), 2u);
    tapEmpty();  // the game goes on: no exit
    EXPECT_TRUE(panelOpen());

    ASSERT_TRUE(d().tap(sunPath(9)));  // the bad sun: the last tap of the game does not leave
    EXPECT_TRUE(panelOpen());
    const std::uint32_t credit = rig.slot.data.credit;
    ASSERT_TRUE(d().tap(sunPath(10)));  // after the end: no pick, and this tap leaves
    EXPECT_EQ(rig.slot.data.credit, credit);
    EXPECT_EQ(rig.slot.data.bonusValues[9], 0);
    EXPECT_EQ(host().endBonusCalls, 1);
    d().frames(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(cueCount(kMusicStopped), 1);
    EXPECT_EQ(reelsPresses, 0);  // no tap went through to the reels screen
}

TEST_F(Bonus1Test, TheEleventhGoodSunEndsTheGameAndTurnsTheLastSunOverAsBad) {
    for (int i = 0; i < 11; ++i) rig.random.push({k10});
    for (int k = 1; k <= 12; ++k) {
        if (k == 7) continue;
        ASSERT_TRUE(d().tap(sunPath(k)));
    }
    EXPECT_EQ(rig.slot.data.state, SlotState::BET);
    EXPECT_TRUE(script->gameover);
    EXPECT_EQ(valueText(12), "60");
    EXPECT_EQ(face(12), art::kSunGood);
    EXPECT_EQ(face(7), art::kSunBad);
    EXPECT_EQ(valueText(7), "");
    EXPECT_EQ(cueCount(Cue::GoodSun), 11);
    EXPECT_EQ(cueCount(Cue::BadSun), 0);
    d().seconds(1.0);
    EXPECT_FLOAT_EQ(coverAlpha(7), 0.f);
    tapEmpty();
    EXPECT_EQ(host().endBonusCalls, 1);
}

}  // namespace
}  // namespace bonustest
