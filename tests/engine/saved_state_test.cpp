// Loading and saving the lasting state through the preference store.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

// Records every batch the engine writes.
class RecordingPrefs final : public engine::PreferenceStore {
public:
    // Answers from what earlier setInts calls kept, so an engine starting on an empty recorder
    // gets the caller's default for each key, as on a first start.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? defaultValue : it->second;
    }
    // Keeps each call twice: the keys in the order the engine passed them, and the latest value
    // per key for getInt. It returns true, so the engine sees a save that succeeded.
    bool setInts(std::span<const engine::PrefEntry> entries) override {
        std::vector<std::string> keys;
        for (const auto& e : entries) {
            keys.push_back(keyText(e.key));
            values[keyText(e.key)] = e.value;
        }
        // One element per call, even for an empty batch, so batches.size() is the number of writes
        // and a save split in two would show.
        batches.push_back(keys);
        return true;
    }
    std::map<std::string, std::int32_t> values;
    std::vector<std::vector<std::string>> batches;
};

TEST(SavedState, FirstStartHasTheDefaultsAndWritesNothing) {
    Rig rig;
    rig.slot.init();
    const auto& d = rig.slot.data;
    EXPECT_TRUE(rig.slot.initialized);
    EXPECT_EQ(d.credit, 6000u);
    EXPECT_EQ(d.jackpot1, 20000000u);
    EXPECT_EQ(d.jackpot2, 10000000u);
    EXPECT_EQ(d.lines, 25);
    EXPECT_EQ(d.bet, 1);
    EXPECT_EQ(d.senaMask, 0);
    EXPECT_EQ(d.badLuckCount, (std::array<std::uint8_t, 10>{}));
    EXPECT_EQ(d.state, SlotState::BET);
    EXPECT_EQ(d.lastDailyCredit, static_cast<std::uint32_t>(rig.clock.seconds));
    // Card number i comes from its own band of ten that starts at 1 + 12 * i: 1 to 10 for the
    // first, 61 to 70 for the last. The bands don't overlap, so a fresh card can't hold a number
    // twice.
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(d.sena[i], 1 + 12 * i);
        EXPECT_LT(d.sena[i], 11 + 12 * i);
    }
    EXPECT_TRUE(rig.prefs.empty());
    EXPECT_EQ(rig.random.calls, 6u + 15u);  // a Sena card and a first grid
}

// The first init stores nothing, so the second engine finds an empty store and starts the daily
// wait at its own clock. Had the first time been kept, 5000 of the 7200 seconds would be gone and
// 2200 would be left.
TEST(SavedState, AStartThatEndsBeforeAnySaveIsAFirstStartAgain) {
    Rig rig;
    rig.slot.init();
    rig.clock.seconds += 5000;
    Slot again(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
    again.init();
    EXPECT_EQ(again.data.lastDailyCredit, static_cast<std::uint32_t>(rig.clock.seconds));
    EXPECT_EQ(again.nextDailyCredit(), 7200u);
}

// PFLAGS 1 is what makes init take the store as an existing state. The card shows it: with no SENA
// keys it comes back as the fixed 1 to 6, not as the random card of a first start.
TEST(SavedState, AStoredStateIsRestoredAndStartsInBetWithTwentyFiveLinesAndBetOne) {
    Rig rig;
    rig.prefs.setInt("PFLAGS", 1);
    rig.prefs.setInt("PCREDIT", 123);
    rig.slot.init();
    EXPECT_EQ(rig.slot.getCredit(), 123u);
    EXPECT_EQ(rig.slot.getLines(), 25u);
    EXPECT_EQ(rig.slot.getBet(), 1u);
    EXPECT_EQ(rig.slot.data.jackpot1, 20000000u);  // missing keys take their defaults
    EXPECT_EQ(rig.slot.data.sena, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(SavedState, EverythingSavedComesBackAfterARestart) {
    Rig rig;
    rig.start(25, 3);
    // Above INT32_MAX (2147483647), so it is stored as 3000000000 - 4294967296 = -1294967296 and
    // must be read back by its bit pattern.
    rig.slot.data.credit = 3'000'000'000u;  // stored as a negative 32-bit number
    rig.slot.data.jackpot1 = 2'000'000'000u;  // jackpots grow from their minimum, stored as positive numbers
    rig.slot.data.jackpot2 = 12345678;
    rig.slot.data.lastDailyCredit = 3'500'000'000u;
    rig.slot.data.sena = {9, 22, 25, 46, 49, 70};
    rig.slot.data.senaMask = 0b100101;
    rig.slot.data.badLuckCount = {1, 2, 3, 4, 5, 6, 0, 1, 2, 3};
    rig.slot.data.state = SlotState::BONUS4;
    rig.slot.save();
    EXPECT_LT(*rig.prefs.find("PCREDIT"), 0);

    rig.clock.seconds = 3'600'000'000;  // a last daily credit ahead of the clock would be repaired
    Slot restarted(engine::Host{rig.random, rig.clock, rig.prefs, rig.log});
    restarted.init();
    EXPECT_EQ(restarted.data.credit, 3'000'000'000u);
    EXPECT_EQ(restarted.data.jackpot1, 2'000'000'000u);
    EXPECT_EQ(restarted.data.jackpot2, 12345678u);
    EXPECT_EQ(restarted.data.lastDailyCredit, 3'500'000'000u);
    EXPECT_EQ(restarted.data.sena, rig.slot.data.sena);
    EXPECT_EQ(restarted.data.senaMask, 0b100101);
    EXPECT_EQ(restarted.data.badLuckCount, rig.slot.data.badLuckCount);
    EXPECT_EQ(restarted.data.state, SlotState::BET);  // the state is never saved
    EXPECT_EQ(restarted.data.bet, 1);
}

// The flag is set before init because init chooses the credit: the stored 99 is passed over, while
// the stored jackpot is still loaded.
TEST(SavedState, SimulatorModeStartsFromSixThousandCredits) {
    Rig rig;
    rig.prefs.setInt("PFLAGS", 1);
    rig.prefs.setInt("PCREDIT", 99);
    rig.prefs.setInt("PJACKPOT1", 30000000);
    rig.slot.simulator = true;
    rig.slot.init();
    EXPECT_EQ(rig.slot.getCredit(), 6000u);
    EXPECT_EQ(rig.slot.data.jackpot1, 30000000u);
}

// 0x10001 has bit 0 and bit 16 set; only bit 0 fits the field, which leaves 1.
TEST(SavedState, FlagsAreCutToTheirWidthWhenRead) {
    Rig rig;
    rig.prefs.setInt("PFLAGS", 0x10001);
    rig.slot.init();
    EXPECT_EQ(rig.slot.data.flags, 1);
}

// Values no game can reach are put back in range, each with a log line: a card number of 0 or
// 250 would index the card's pictures out of range and a full mask would pay on the first
// losing spin.
TEST(SavedState, StoredValuesOutOfRangeArePutBackInRangeWithALogLine) {
    // The stored pairs are laid over a valid baseline, and logged is a fragment that exactly one
    // log line must contain.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> stored;
        const char* logged;
    };
    // Two cases depend on more than the single value. 256 + 3 would become an acceptable 3 once
    // cut to eight bits, so it has to be judged before the cut. SENA4 = 10 is in range by itself
    // but repeats the baseline's SENA1.
    const Case cases[] = {
        {"card number 0", {{"SENA3", 0}}, "Sena card"},
        {"card number 250", {{"SENA1", 250}}, "Sena card"},
        {"card number cut to 3", {{"SENA6", 256 + 3}}, "Sena card"},
        {"a number twice", {{"SENA4", 10}}, "Sena card"},
        {"full mask", {{"SENAMASK", 0x3F}}, "Sena card"},
        {"mask beyond six bits", {{"SENAMASK", 0x1FFFF}}, "Sena card"},
        {"jackpot 1 below its seed", {{"PJACKPOT1", 5}}, "PJACKPOT1 5 is below its minimum"},
        {"jackpot 2 low", {{"PJACKPOT2", 1000}}, "PJACKPOT2 1000 is below its minimum"},
        {"jackpot 1 negative", {{"PJACKPOT1", -5}}, "PJACKPOT1 -5 is below its minimum; raised to 20000000"},
        {"jackpot 2 negative", {{"PJACKPOT2", INT32_MIN}}, "PJACKPOT2 -2147483648 is below its minimum"},
        {"last daily credit ahead", {{"PLASTDAILY", 2'000'000'000}}, "PLASTDAILY 2000000000 is later than now"},
        {"run of 200", {{"BADLUCK4", 200}}, "BADLUCK4 200 is out of range"},
        {"run of -1", {{"BADLUCK9", -1}}, "BADLUCK9 -1 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // The rig's log starts disabled, and the repairs are logged during init, so it must be
        // switched on before that call.
        rig.log.setEnabled(true);
        rig.prefs.setInt("PFLAGS", 1);
        // The baseline card is 10 to 15, distinct and in range, so a case fails only through its
        // own entry. The case's values are written last to replace these.
        for (int i = 0; i < 6; ++i) rig.prefs.setInt("SENA" + std::to_string(i + 1), 10 + i);
        rig.prefs.setInt("SENAMASK", 0x5);
        rig.prefs.setInt("BADLUCK4", 3);
        for (const auto& [key, value] : c.stored) rig.prefs.setInt(key, value);
        rig.slot.init();
        const auto& d = rig.slot.data;
        EXPECT_GE(d.jackpot1, 20000000u);
        EXPECT_GE(d.jackpot2, 10000000u);
        // Guards the negative cases: -5 read as unsigned is 4294967291, which would pass the
        // minimum check above.
        EXPECT_LE(d.jackpot1, static_cast<std::uint32_t>(INT32_MAX));
        EXPECT_LE(d.jackpot2, static_cast<std::uint32_t>(INT32_MAX));
        EXPECT_LE(d.lastDailyCredit, 1'700'000'000u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_GE(d.sena[i], 1);
            EXPECT_LE(d.sena[i], 90);
        }
        EXPECT_LT(d.senaMask, 0x3F);
        for (const auto run : d.badLuckCount) EXPECT_LT(run, 7);
        EXPECT_EQ(rig.logCount(c.logged), 1);
        const bool cardCase = std::string(c.logged) == "Sena card";
        // A bad card is replaced by a fresh one; a good card, jackpot or run is kept.
        EXPECT_EQ(d.senaMask, cardCase ? 0 : 0x5);
        if (!cardCase) {
            EXPECT_EQ(d.sena[0], 10);
        }
        // Matches names that begin with "run", the cases that store a bad run themselves. In the
        // others BADLUCK4 must keep its 3, so a new run case needs that prefix.
        if (std::string(c.name).rfind("run", 0) != 0) {
            EXPECT_EQ(d.badLuckCount[4], 3);
        }
    }
}

TEST(SavedState, ASaveIsOneBatchOfTheTwentyTwoKeysInOrderThenTheOpenGame) {
    ScriptedRandom random;
    FakeClock clock;
    RecordingPrefs prefs;
    platform::host::MemoryLog log(false);
    Slot slot(engine::Host{random, clock, prefs, log});
    slot.init();
    ASSERT_EQ(slot.play(), 0);
    // Init writes nothing on a first start, so the single batch is the one from play().
    ASSERT_EQ(prefs.batches.size(), 1u);
    const std::vector<std::string> expected = {
        "PFLAGS", "PCREDIT", "PLASTDAILY", "PJACKPOT1", "PJACKPOT2", "SENA1", "SENA2", "SENA3",
        "SENA4", "SENA5", "SENA6", "SENAMASK", "BADLUCK0", "BADLUCK1", "BADLUCK2", "BADLUCK3",
        "BADLUCK4", "BADLUCK5", "BADLUCK6", "BADLUCK7", "BADLUCK8", "BADLUCK9", "PSTATE"};
    // The spin may have started a bonus game; then that game's keys follow its state.
    const std::size_t open = slot.getState() == SlotState::BET ? 0 : 16;
    // 23 keys when the spin ends in BET, 39 when it opened a bonus game. Only the first 23 are
    // compared by name and order; the open game's 16 are just counted.
    ASSERT_EQ(prefs.batches[0].size(), expected.size() + open);
    EXPECT_EQ(std::vector<std::string>(prefs.batches[0].begin(), prefs.batches[0].begin() + 23), expected);
    EXPECT_EQ(prefs.values["PFLAGS"], 1);
}

// These calls change the engine in memory only. The clock stands still here, so the daily query
// has no backward step to correct.
TEST(SavedState, ControlsAndTheDailyQueryDoNotSave) {
    Rig rig;
    rig.start();
    rig.slot.betUp();
    rig.slot.lineUp();
    rig.slot.setBet(3);
    rig.slot.debugCredit(5);
    rig.slot.nextDailyCredit();
    EXPECT_EQ(rig.prefs.saves(), 0u);
}

}  // namespace
}  // namespace enginetest
