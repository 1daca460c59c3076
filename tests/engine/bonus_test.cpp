// The six bonus games: outcomes, payments, saves and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine_rig.h"
#include "platform/host/prng.h"

namespace enginetest {
namespace {

struct BonusRig : Rig {
    BonusRig(SlotState state, int multiplier, int bet) {
        start(25, bet);
        slot.data.state = state;
        slot.data.bonusMultiplier = static_cast<std::uint16_t>(multiplier);
    }
    // The draws that leave the arrangement 0, 1, 2, 3, 4 (every entry swapped with itself).
    void scriptIdentityArrangement() { random.push({0, 1, 2, 3, 4}); }
};

TEST(Bonus1, PicksPayUntilTheLosingPick) {
    BonusRig rig(SlotState::BONUS1, 2, 3);  // unit 6
    const auto credit = rig.slot.data.credit;
    const auto saves = rig.prefs.saves();
    rig.random.push({1});  // 20
    ASSERT_EQ(rig.slot.bonus1Pick(4), 0);
    rig.random.push({3});  // 100
    ASSERT_EQ(rig.slot.bonus1Pick(0), 0);
    EXPECT_EQ(rig.slot.data.credit, credit + 120 + 600);
    EXPECT_EQ(rig.slot.getState(), SlotState::BONUS1);
    rig.random.push({7});  // the losing pick
    ASSERT_EQ(rig.slot.bonus1Pick(11), 0);
    EXPECT_EQ(rig.slot.getState(), SlotState::BET);
    EXPECT_EQ(rig.slot.getBonusPrize(), 720u);
    EXPECT_EQ(rig.slot.data.credit, credit + 720);
    EXPECT_EQ(rig.slot.creditOutBonus1, 720);
    EXPECT_EQ(rig.slot.data.creditOut, 720);
    EXPECT_EQ(rig.slot.countBonus1, 1);
    EXPECT_EQ(rig.prefs.saves(), saves + 3);
    EXPECT_EQ(rig.slot.getBonusValues(), (std::array<std::int32_t, 12>{100, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, -1}));
    EXPECT_EQ(rig.prefs.find("PCREDIT"), static_cast<std::int32_t>(credit + 720));
}

TEST(Bonus1, TheEleventhPickEndsTheGameEvenWhenItWins) {
    BonusRig rig(SlotState::BONUS1, 1, 1);
    for (std::uint32_t pos = 0; pos < 11; ++pos) {
        rig.random.push({0});  // 10 every time
        ASSERT_EQ(rig.slot.bonus1Pick(pos), 0);
        EXPECT_EQ(rig.slot.getState(), pos < 10 ? SlotState::BONUS1 : SlotState::BET) << "pick " << pos + 1;
    }
    EXPECT_EQ(rig.slot.getBonusPrize(), 110u);
    EXPECT_EQ(rig.slot.bonus1Pick(11), -1);
    EXPECT_EQ(rig.slot.countBonus1, 1);
}

TEST(Bonus1, ValueTableOfTheEightDraws) {
    const std::int32_t expected[8] = {10, 20, 50, 100, 20, 50, 100, -1};
    for (int r = 0; r < 8; ++r) {
        BonusRig rig(SlotState::BONUS1, 1, 1);
        rig.random.push({r});
        ASSERT_EQ(rig.slot.bonus1Pick(3), 0);
        EXPECT_EQ(rig.slot.getBonusValues()[3], expected[r]) << "draw " << r;
    }
}

TEST(Bonus2, FindingTheFifthValueLeadsOnToBonusThree) {
    BonusRig rig(SlotState::BONUS2, 1, 2);  // unit 2
    const auto credit = rig.slot.data.credit;
    rig.scriptIdentityArrangement();
    ASSERT_EQ(rig.slot.bonus2Pick(4), 0);
    EXPECT_EQ(rig.slot.getState(), SlotState::BONUS3);
    EXPECT_EQ(rig.slot.getBonusPrize(), 0u);
    EXPECT_EQ(rig.slot.data.credit, credit);
    EXPECT_EQ(rig.slot.countBonus2, 1);
    rig.scriptIdentityArrangement();
    ASSERT_EQ(rig.slot.bonus3Pick(4), 0);
    EXPECT_EQ(rig.slot.getState(), SlotState::BET);
    EXPECT_EQ(rig.slot.getBonusPrize(), 2000u);
    EXPECT_EQ(rig.slot.data.credit, credit + 2000);
    EXPECT_EQ(rig.slot.creditOutBonus3, 2000);
    EXPECT_EQ(rig.slot.countBonus3, 1);
    EXPECT_TRUE(rig.random.script.empty());
}

TEST(Bonus2, PrizesOfTheFourValuesAndTheSecondChance) {
    struct Case { const char* name; std::uint32_t pos; std::vector<std::int32_t> extra; std::uint32_t prize; };
    const Case cases[] = {
        {"value 3 pays 150 units", 3, {}, 150},
        {"value 2 pays 100 units", 2, {}, 100},
        {"value 0 kept at r 60", 0, {60}, 50},
        {"value 1 kept at r 99", 1, {99}, 75},
        // r 59: the pick swaps with pos + 1, or pos + 2 when pos + 1 is also small.
        {"value 0 swapped past value 1 to value 2", 0, {59}, 100},
        {"value 1 swapped with value 2", 1, {0}, 100},
    };
    for (const auto& c : cases) {
        BonusRig rig(SlotState::BONUS2, 1, 10);  // unit 10
        rig.scriptIdentityArrangement();
        rig.random.script.insert(rig.random.script.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(rig.slot.bonus2Pick(c.pos), 0) << c.name;
        EXPECT_TRUE(rig.random.script.empty()) << c.name;
        EXPECT_EQ(rig.slot.getState(), SlotState::BET) << c.name;
        EXPECT_EQ(rig.slot.getBonusPrize(), c.prize * 10) << c.name;
        EXPECT_EQ(rig.slot.creditOutBonus2, c.prize * 10) << c.name;
    }
}

// What-if: each of the five picks tried on an engine of its own, given this one's data and a copy
// of its draws, settles the pick the real engine then makes; trying them spends none of the real
// draws and saves nothing to the real store.
TEST(Bonus2, APickTriedOnACopyOfTheDrawsSettlesAsThePickItselfThen) {
    for (std::uint32_t pos = 0; pos < 5; ++pos) {
        SCOPED_TRACE(pos);
        platform::host::Prng generator(2024 + pos);
        FakeClock clock;
        platform::host::MemoryPrefs prefs;
        platform::host::MemoryLog log{false};
        Slot slot{engine::Host{generator, clock, prefs, log}};
        slot.init();
        slot.data.state = SlotState::BONUS2;
        slot.data.bonusMultiplier = 1;
        const auto saves = prefs.saves();
        std::vector<engine::SlotData> tried;
        for (std::uint32_t k = 0; k < 5; ++k) {
            std::unique_ptr<engine::Random> draws = slot.copyOfDraws();
            ASSERT_NE(draws, nullptr);
            platform::host::MemoryPrefs scratch;
            Slot trial{engine::Host{*draws, clock, scratch, log}};
            trial.data = slot.data;
            ASSERT_EQ(trial.bonus2Pick(k), 0);
            tried.push_back(trial.data);
        }
        EXPECT_EQ(prefs.saves(), saves) << "the trials saved nothing to the real store";
        ASSERT_EQ(slot.bonus2Pick(pos), 0);
        EXPECT_EQ(slot.data.state, tried[pos].state);
        EXPECT_EQ(slot.data.bonusPrize, tried[pos].bonusPrize);
        EXPECT_EQ(slot.data.credit, tried[pos].credit);
        EXPECT_EQ(slot.data.bonusValues, tried[pos].bonusValues);
    }
    Rig scripted;
    EXPECT_EQ(scripted.slot.copyOfDraws(), nullptr) << "scripted draws cannot be repeated";
}

TEST(Bonus3, BasesOfTheFiveValues) {
    const std::uint32_t bases[5] = {150, 200, 250, 500, 1000};
    for (std::uint32_t pos = 0; pos < 5; ++pos) {
        BonusRig rig(SlotState::BONUS3, 2, 3);  // unit 6
        rig.scriptIdentityArrangement();
        ASSERT_EQ(rig.slot.bonus3Pick(pos), 0);
        EXPECT_EQ(rig.slot.getBonusPrize(), bases[pos] * 6);
    }
}

TEST(Bonus4, DrawsAMultiplierFromOneHundredToFourHundred) {
    for (const auto& [draw, prize] : {std::pair{0, 300u}, std::pair{300, 1200u}}) {
        BonusRig rig(SlotState::BONUS4, 3, 1);
        EXPECT_EQ(rig.slot.getBonus4Multiplier(), 3);
        rig.random.push({draw});
        ASSERT_EQ(rig.slot.bonus4Pick(), 0);
        EXPECT_EQ(rig.slot.getBonusValues()[0], 100 + draw);
        EXPECT_EQ(rig.slot.getBonusPrize(), prize);
        EXPECT_EQ(rig.slot.creditOutBonus4, prize);
        EXPECT_EQ(rig.slot.getState(), SlotState::BET);
    }
}

TEST(Bonus5, TheWheelMultipliesTheBase) {
    struct Case { std::int32_t r, wheel; std::uint32_t prize; };
    for (const Case c : {Case{70, 24, 2400}, Case{69, 3, 300}, Case{99, 1, 100}}) {
        BonusRig rig(SlotState::BONUS5, 1, 2);
        rig.random.push({c.r, c.wheel});
        ASSERT_EQ(rig.slot.bonus5Pick(), 0);
        EXPECT_EQ(rig.slot.getBonusValues()[0], 100);
        EXPECT_EQ(rig.slot.getBonusValues()[1], c.wheel);
        EXPECT_EQ(rig.slot.getBonusPrize(), c.prize);
        EXPECT_EQ(rig.slot.creditOutBonus5, c.prize);
    }
}

TEST(Bonus6, TheDieRepaysTheSpinsPrize) {
    struct Case { std::int32_t r, die; std::uint32_t more; };
    for (const Case c : {Case{40, 4, 900}, Case{40, 1, 0}, Case{39, 2, 300}}) {
        BonusRig rig(SlotState::BONUS6, 0, 1);
        rig.slot.data.slotPrize = 300;
        const auto credit = rig.slot.data.credit;
        rig.random.push({c.r, c.die});
        ASSERT_EQ(rig.slot.bonus6Pick(), 0);
        EXPECT_EQ(rig.slot.getBonusValues()[0], c.die);
        EXPECT_EQ(rig.slot.getBonusPrize(), c.more);
        EXPECT_EQ(rig.slot.data.credit, credit + c.more);
        EXPECT_EQ(rig.slot.countBonus6, 1);
    }
}

TEST(Bonus, EveryRefusalLeavesTheEngineAndTheStoreUnchanged) {
    struct Case {
        const char* name;
        SlotState state;
        int expected;
        int (*call)(Slot&);
        void (*prepare)(Slot&);
    };
    auto none = [](Slot&) {};
    const Case cases[] = {
        {"bonus1 outside BONUS1", SlotState::BET, -1, [](Slot& s) { return s.bonus1Pick(0); }, none},
        {"bonus1 position 12", SlotState::BONUS1, -2, [](Slot& s) { return s.bonus1Pick(12); }, none},
        {"bonus1 picked twice", SlotState::BONUS1, -3, [](Slot& s) { return s.bonus1Pick(5); },
         [](Slot& s) { s.data.bonusValues[5] = 50; }},
        {"bonus2 outside BONUS2", SlotState::BONUS3, -1, [](Slot& s) { return s.bonus2Pick(0); }, none},
        {"bonus2 position 5", SlotState::BONUS2, -2, [](Slot& s) { return s.bonus2Pick(5); }, none},
        {"bonus3 outside BONUS3", SlotState::BONUS2, -1, [](Slot& s) { return s.bonus3Pick(0); }, none},
        {"bonus3 position 5", SlotState::BONUS3, -2, [](Slot& s) { return s.bonus3Pick(5); }, none},
        {"bonus4 outside BONUS4", SlotState::BONUS5, -1, [](Slot& s) { return s.bonus4Pick(); }, none},
        {"bonus5 outside BONUS5", SlotState::BONUS6, -1, [](Slot& s) { return s.bonus5Pick(); }, none},
        {"bonus6 outside BONUS6", SlotState::BET, -1, [](Slot& s) { return s.bonus6Pick(); }, none},
    };
    for (const auto& c : cases) {
        BonusRig rig(c.state, 2, 3);
        c.prepare(rig.slot);
        const auto before = snapshot(rig.slot);
        const auto saves = rig.prefs.saves();
        const auto draws = rig.random.calls;
        EXPECT_EQ(c.call(rig.slot), c.expected) << c.name;
        EXPECT_EQ(snapshot(rig.slot), before) << c.name;
        EXPECT_EQ(rig.prefs.saves(), saves) << c.name;
        EXPECT_EQ(rig.random.calls, draws) << c.name;
    }
}

TEST(Bonus, ASpinThatStartsAGamePreparesItsValues) {
    {
        Rig rig;
        rig.start(25, 2);
        rig.slot.data.bonusValues.fill(7);
        ASSERT_EQ(rig.playGrid({"02120", "55512", "33020"}), 0);  // BONUS4, multiplier 1
        EXPECT_EQ(rig.slot.getState(), SlotState::BONUS4);
        EXPECT_EQ(rig.slot.getBonusValues(), (std::array<std::int32_t, 12>{}));
        EXPECT_EQ(rig.slot.getBonus4Multiplier(), 2);
    }
    {
        Rig rig;
        rig.start(25, 2);
        rig.slot.data.state = SlotState::BONUS5;
        rig.slot.data.bonusMultiplier = 3;
        rig.slot.initBonus();
        EXPECT_EQ(rig.slot.getBonusValues()[0], 300);
        rig.slot.data.state = SlotState::BONUS6;
        rig.slot.data.slotPrize = 420;
        rig.slot.initBonus();
        EXPECT_EQ(rig.slot.getBonusValues()[0], 420);
    }
}

TEST(Bonus, ASpinThatStartsAGameIsSavedWithoutTheBonusPrize) {
    Rig rig;
    rig.start(25, 1);
    ASSERT_EQ(rig.playGrid({"62033", "60003", "60122"}), 0);  // BONUS2 from reel 0
    ASSERT_EQ(rig.slot.getState(), SlotState::BONUS2);
    EXPECT_EQ(rig.prefs.find("PCREDIT"), 6000 - 25);
}

// The phone may end the app while a bonus game waits for the player. The open game is saved
// with each save and comes back at the next init, its picks still to be played and paid;
// when it ends, the cleared state is saved and the next start is in BET.
TEST(OpenGame, AGameLeftOpenResumesAfterARestartAndPaysItsRemainingPicks) {
    struct Case {
        const char* name;
        SlotState state;
        std::function<void(BonusRig&)> before;  // picks made before the app ends
        std::function<void(Slot&, ScriptedRandom&)> finish;
        std::uint32_t paid;  // by the picks after the restart
    };
    const Case cases[] = {
        {"bonus 1 after one pick", SlotState::BONUS1,
         [](BonusRig& r) {
             r.random.push({3});  // 100 at position 5
             ASSERT_EQ(r.slot.bonus1Pick(5), 0);
         },
         [](Slot& s, ScriptedRandom& random) {
             EXPECT_EQ(s.bonus1Pick(5), -3);  // already picked before the restart
             random.push({1, 7});             // 20, then the losing pick
             ASSERT_EQ(s.bonus1Pick(0), 0);
             ASSERT_EQ(s.bonus1Pick(1), 0);
             EXPECT_EQ(s.getBonusPrize(), 100u * 6 + 20 * 6);
         },
         20 * 6},
        {"bonus 2 led on to bonus 3", SlotState::BONUS2,
         [](BonusRig& r) {
             r.scriptIdentityArrangement();
             ASSERT_EQ(r.slot.bonus2Pick(4), 0);
             ASSERT_EQ(r.slot.getState(), SlotState::BONUS3);
         },
         [](Slot& s, ScriptedRandom& random) {
             random.push({0, 1, 2, 3, 4});
             ASSERT_EQ(s.bonus3Pick(4), 0);
         },
         1000 * 6},
        {"bonus 4 before its draw", SlotState::BONUS4, [](BonusRig&) {},
         [](Slot& s, ScriptedRandom& random) {
             random.push({100});
             ASSERT_EQ(s.bonus4Pick(), 0);
         },
         200 * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BonusRig rig(c.state, 2, 3);  // unit 6
        rig.slot.data.slotPrize = 300;
        rig.slot.initBonus();
        ASSERT_EQ(rig.slot.save(), 0);  // what the spin that started the game saved
        c.before(rig);
        const SlotState open = rig.slot.getState();
        const auto values = rig.slot.getBonusValues();
        const auto credit = rig.slot.getCredit();

        Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
        restarted.init();
        EXPECT_EQ(restarted.getState(), open);
        EXPECT_EQ(restarted.getBonusMultiplier(), 2u);
        EXPECT_EQ(restarted.getBet(), 3u);
        EXPECT_EQ(restarted.getSlotPrize(), 300u);
        EXPECT_EQ(restarted.getBonusValues(), values);
        EXPECT_EQ(restarted.getCredit(), credit);
        EXPECT_EQ(restarted.play(), -2);  // the open game comes first
        c.finish(restarted, rig.random);
        EXPECT_EQ(restarted.getState(), SlotState::BET);
        EXPECT_EQ(restarted.getCredit(), credit + c.paid);
        EXPECT_EQ(rig.prefs.find("PSTATE"), 0);

        Slot third(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
        third.init();
        EXPECT_EQ(third.getState(), SlotState::BET);
        EXPECT_EQ(third.getCredit(), credit + c.paid);
    }
}

// The dice rule opens bonus 6 with no multiplier: the die multiplies the spin's prize. A dice
// game open when the app ends comes back and pays the spin's prize times the die less one.
TEST(OpenGame, ADiceGameOpenedByASpinResumesAfterARestart) {
    Rig rig;
    rig.start(24, 2);
    rig.slot.USE_DICE = true;
    ASSERT_EQ(rig.playGrid({"20013", "99999", "32312"}), 0);  // line 20 pays 200 bets, five nines
    ASSERT_EQ(rig.slot.getState(), SlotState::BONUS6);
    ASSERT_EQ(rig.slot.getBonusMultiplier(), 0u);
    const std::uint32_t slotPrize = rig.slot.getSlotPrize();
    ASSERT_EQ(slotPrize, 400u);
    const std::uint32_t credit = rig.slot.getCredit();

    Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
    restarted.USE_DICE = true;
    restarted.init();
    ASSERT_EQ(restarted.getState(), SlotState::BONUS6);
    EXPECT_EQ(restarted.getSlotPrize(), slotPrize);
    EXPECT_EQ(restarted.getBonusValues()[0], std::int32_t(slotPrize));
    EXPECT_EQ(restarted.getBet(), 2u);
    rig.random.push({99, 4});  // a die of 4
    ASSERT_EQ(restarted.bonus6Pick(), 0);
    EXPECT_EQ(restarted.getCredit(), credit + slotPrize * 3);
    EXPECT_EQ(restarted.getState(), SlotState::BET);
}

TEST(OpenGame, AStoreWithoutTheKeysOrWithAGameNoSpinCanStartComesUpInBet) {
    const std::vector<std::pair<const char*, std::int32_t>> cases[] = {
        {},
        {{"PSTATE", 7}, {"PBONUSMULT", 1}, {"PBET", 1}},
        {{"PSTATE", 2}, {"PBONUSMULT", 0}, {"PBET", 1}},
        {{"PSTATE", 6}, {"PBONUSMULT", 2}, {"PBET", 1}},  // the dice rule gives no multiplier
        {{"PSTATE", 6}, {"PBONUSMULT", -1}, {"PBET", 1}},
        {{"PSTATE", 6}, {"PBONUSMULT", 0}, {"PBET", 0}},
        {{"PSTATE", 2}, {"PBONUSMULT", 1}, {"PBET", 11}},
        {{"PSTATE", -1}, {"PBONUSMULT", 1}, {"PBET", 1}},
    };
    for (const auto& stored : cases) {
        Rig rig;
        rig.log.setEnabled(true);
        rig.prefs.setInt("PFLAGS", 1);
        rig.prefs.setInt("PCREDIT", 777);
        for (const auto& [key, value] : stored) rig.prefs.setInt(key, value);
        rig.slot.init();
        EXPECT_EQ(rig.slot.getState(), SlotState::BET);
        EXPECT_EQ(rig.slot.getBet(), 1u);
        EXPECT_EQ(rig.slot.getCredit(), 777u);
        EXPECT_EQ(rig.logCount("is not one a spin can start"), stored.empty() ? 0 : 1);
    }
}

// An open game's values are checked as its state: what no pick can leave is put back to what
// the spin and the picks made so far left, each with a log line; a spin prize or a count of
// picks no spin can open with keeps the game from resuming.
TEST(OpenGame, StoredValuesOfAnOpenGameAreCheckedAndRepaired) {
    using Stored = std::vector<std::pair<const char*, std::int32_t>>;
    struct Case {
        const char* name;
        Stored stored;
        SlotState state;  // after init
        std::array<std::int32_t, 12> values;
        std::uint32_t bonusPrize;
        const char* logged;
    };
    const Stored bonus1 = {{"PSTATE", 1}, {"PBONUSMULT", 2}, {"PBET", 3}, {"PSLOTPRIZE", 0},
                           {"PBONUS5", 100}, {"PBONUSPRIZE", 600}};
    auto with = [](Stored base, Stored more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    std::array<std::int32_t, 12> picked5{};
    picked5[5] = 100;
    const Case cases[] = {
        {"bonus 1 as saved", bonus1, SlotState::BONUS1, picked5, 600, "BONUS1 resumes"},
        {"bonus 1 value no pick finds", with(bonus1, {{"PBONUS3", 77}}), SlotState::BONUS1, picked5, 600,
         "PBONUS3 77 is not a value BONUS1 can hold; set to 0"},
        {"bonus 1 with the losing pick", with(bonus1, {{"PBONUS0", -1}}), SlotState::BONUS1, picked5, 600,
         "PBONUS0 -1 is not a value BONUS1 can hold"},
        {"bonus 1 prize not its picks'", with(bonus1, {{"PBONUSPRIZE", 999999}}), SlotState::BONUS1, picked5, 600,
         "PBONUSPRIZE 999999 is not what the picks of BONUS1 paid; set to 600"},
        {"bonus 1 with eleven picks", with(bonus1, {{"PBONUS0", 10}, {"PBONUS1", 10}, {"PBONUS2", 10}, {"PBONUS3", 10},
                                                    {"PBONUS4", 10}, {"PBONUS6", 10}, {"PBONUS7", 10}, {"PBONUS8", 10},
                                                    {"PBONUS9", 10}, {"PBONUS10", 10}}),
         SlotState::BET, {}, 0, "is not one a spin can start"},
        {"bonus 5 base not its unit's", {{"PSTATE", 5}, {"PBONUSMULT", 1}, {"PBET", 2}, {"PBONUS0", 123456}},
         SlotState::BONUS5, {100}, 0, "PBONUS0 123456 is not a value BONUS5 can hold; set to 100"},
        {"bonus 4 with a prize before its draw",
         {{"PSTATE", 4}, {"PBONUSMULT", 1}, {"PBET", 1}, {"PBONUSPRIZE", 400}, {"PBONUS0", 400}}, SlotState::BONUS4,
         {}, 0, "PBONUSPRIZE 400 is not what the picks of BONUS4 paid"},
        {"bonus 3 after a bonus 2 pick", {{"PSTATE", 3}, {"PBONUSMULT", 1}, {"PBET", 1}, {"PBONUS0", 4},
                                           {"PBONUS1", 3}, {"PBONUS2", 2}, {"PBONUS3", 1}, {"PBONUS4", 0}},
         SlotState::BONUS3, {4, 3, 2, 1, 0}, 0, "BONUS3 resumes"},
        {"bonus 3 no arrangement", {{"PSTATE", 3}, {"PBONUSMULT", 1}, {"PBET", 1}, {"PBONUS0", 4}, {"PBONUS1", 4}},
         SlotState::BONUS3, {}, 0, "PBONUS0 4 is not a value BONUS3 can hold"},
        {"bonus 6 opened by the dice", {{"PSTATE", 6}, {"PBONUSMULT", 0}, {"PBET", 2}, {"PSLOTPRIZE", 300},
                                         {"PBONUS0", 300}},
         SlotState::BONUS6, {300}, 0, "BONUS6 resumes"},
        {"bonus 6 spin prize no spin pays", {{"PSTATE", 6}, {"PBONUSMULT", 0}, {"PBET", 2}, {"PSLOTPRIZE", -1},
                                              {"PBONUS0", -1}},
         SlotState::BET, {}, 0, "is not one a spin can start"},
        {"bonus 6 spin prize too small for the dice", {{"PSTATE", 6}, {"PBONUSMULT", 0}, {"PBET", 2},
                                                        {"PSLOTPRIZE", 39}, {"PBONUS0", 39}},
         SlotState::BET, {}, 0, "is not one a spin can start"},
        {"bonus 6 die shown before the throw", {{"PSTATE", 6}, {"PBONUSMULT", 0}, {"PBET", 2}, {"PSLOTPRIZE", 300},
                                                 {"PBONUS0", 5}},
         SlotState::BONUS6, {300}, 0, "PBONUS0 5 is not a value BONUS6 can hold; set to 300"},
        {"bonus 2 with a spin prize past any spin", {{"PSTATE", 2}, {"PBONUSMULT", 1}, {"PBET", 1},
                                                      {"PSLOTPRIZE", 41501}},
         SlotState::BET, {}, 0, "is not one a spin can start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.log.setEnabled(true);
        rig.prefs.setInt("PFLAGS", 1);
        rig.prefs.setInt("PCREDIT", 777);
        for (const auto& [key, value] : c.stored) rig.prefs.setInt(key, value);
        rig.slot.init();
        EXPECT_EQ(rig.slot.getState(), c.state);
        EXPECT_EQ(rig.slot.getCredit(), 777u);
        EXPECT_EQ(rig.logCount(c.logged), 1);
        if (c.state == SlotState::BET) continue;
        EXPECT_EQ(rig.slot.getBonusValues(), c.values);
        EXPECT_EQ(rig.slot.getBonusPrize(), c.bonusPrize);
    }
}

}  // namespace
}  // namespace enginetest
