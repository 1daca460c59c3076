// The spin history in the preference store's file: it survives a restart, holds at most the
// newest 200 spins, and a row no spin can make is left out with a log line.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/slot.h"
#include "platform/host/logs.h"
#include "platform/host/prng.h"
#include "platform/host/sqlite_prefs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace {

using platform::host::MemoryLog;
using platform::host::SqlitePrefs;

// Plays real spins through a slot wired to a preference store on disk, so a test can end one
// session, read or alter the file with plain SQLite, then start another on the same folder.
// Construction opens the store and then runs the slot's init; the end of the scope destroys the
// store, which is how the tests stage a restart.
struct Session {
    explicit Session(const std::filesystem::path& folder, std::uint64_t seed = 7)
        : random(seed), prefs(folder, log), slot(engine::Host{random, clock, prefs, log}) {
        slot.init();
    }
    void spins(int n) {
        for (int i = 0; i < n; ++i) {
            // Refilled before each spin so that a long run cannot end for lack of credit. It also
            // makes the credit after a run depend on its last spin alone.
            slot.data.credit = 100000;
            ASSERT_EQ(slot.play(), 0);
            // A bonus game is played out as the player would, so every row is closed.
            while (slot.getState() != engine::SlotState::BET) {
                switch (slot.getState()) {
                    case engine::SlotState::BONUS1:
                        // Tries the twelve picks in order and stops as soon as the bonus ends,
                        // since a further pick would fall in another state.
                        for (std::uint32_t p = 0; p < 12 && slot.getState() == engine::SlotState::BONUS1; ++p) slot.bonus1Pick(p);
                        break;
                    case engine::SlotState::BONUS2: slot.bonus2Pick(2); break;
                    case engine::SlotState::BONUS3: slot.bonus3Pick(2); break;
                    case engine::SlotState::BONUS4: slot.bonus4Pick(); break;
                    case engine::SlotState::BONUS5: slot.bonus5Pick(); break;
                    case engine::SlotState::BONUS6: slot.bonus6Pick(); break;
                    default: break;
                }
            }
        }
    }
    // Members are built in this order and destroyed in reverse: the log must come before the store
    // that writes to it, and the slot last because its host refers to all four others.
    MemoryLog log;
    platform::host::Prng random;
    testsupport::TestClock clock{1'700'000'000};
    SqlitePrefs prefs;
    engine::Slot slot;
};

std::int64_t rowsInFile(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the table cannot be read, so a missing table is not mistaken for an empty one.
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(h, "SELECT count(*) FROM spin_history", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        n = sqlite3_column_int64(st, 0);
    }
    // The statement must be finalized before the close, or SQLite refuses to close the connection.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
}

void execIn(const std::filesystem::path& db, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

TEST(SpinHistoryStore, TheNewest200SpinsSurviveARestart) {
    testsupport::TempFolder folder;
    std::deque<engine::SpinHistoryRow> before;
    std::int64_t paidInSession = 0;
    {
        Session s(folder.path());
        s.spins(260);
        before = s.slot.spinHistory();
        for (const auto& r : before) paidInSession += static_cast<std::int64_t>(r.won());
        ASSERT_EQ(before.size(), 200u);
        EXPECT_EQ(before.back().id, 260u);
        EXPECT_EQ(before.back().creditAfter, s.slot.getCredit());
    }
    EXPECT_EQ(rowsInFile(folder / SqlitePrefs::FILE_NAME), 200);
    // Another seed, so the equal history below cannot come from replaying the same random numbers.
    Session again(folder.path(), 8);
    EXPECT_EQ(again.slot.spinHistory(), before);
    // Numbering goes on from the stored rows: 260 was the last, so this session starts at 261.
    EXPECT_EQ(again.slot.sessionFirstSpinId(), 261u);
    EXPECT_GT(paidInSession, 0);
    again.spins(1);
    EXPECT_EQ(again.slot.spinHistory().back().id, 261u);
    // Spin 261 pushes out the oldest row: ids 61 to 260 become 62 to 261, still 200.
    EXPECT_EQ(again.slot.spinHistory().front().id, 62u);
    EXPECT_EQ(rowsInFile(folder / SqlitePrefs::FILE_NAME), 200);
}

TEST(SpinHistoryStore, ARowNoSpinCanMakeIsLeftOutWithALogLineAndTheRestKept) {
    testsupport::TempFolder folder;
    {
        Session s(folder.path());
        s.spins(5);
    }
    execIn(folder / SqlitePrefs::FILE_NAME, "UPDATE spin_history SET lines = 99 WHERE id = 3");
    // SQLite keeps text that is no number as text even in an integer column, so this row fails by
    // type where row 3 fails by value.
    execIn(folder / SqlitePrefs::FILE_NAME, "UPDATE spin_history SET price = 'lots' WHERE id = 4");
    Session again(folder.path());
    // Five rows less ids 3 and 4 leaves 1, 2 and 5, so index 2 holds id 5.
    ASSERT_EQ(again.slot.spinHistory().size(), 3u);
    EXPECT_EQ(again.slot.spinHistory()[0].id, 1u);
    EXPECT_EQ(again.slot.spinHistory()[2].id, 5u);
    bool logged = false;
    for (const auto& l : again.log.lines()) logged = logged || l.find("2 row(s) of the spin history") != std::string::npos;
    EXPECT_TRUE(logged);
    // Row 5 began from the refilled 100000, so its price and win alone give the credit.
    EXPECT_EQ(again.slot.getCredit(), 100000u - again.slot.spinHistory().back().price + again.slot.spinHistory().back().won());
}

TEST(SpinHistoryStore, AFileFromBeforeTheHistoryGetsItsTableAndKeepsItsValues) {
    testsupport::TempFolder folder;
    {
        Session s(folder.path());
        s.spins(3);
    }
    execIn(folder / SqlitePrefs::FILE_NAME, "DROP TABLE spin_history");
    Session again(folder.path());
    // A missing history table does not count as damage: the store loads normally.
    EXPECT_EQ(again.prefs.opened(), SqlitePrefs::Opened::Loaded);
    EXPECT_TRUE(again.slot.spinHistory().empty());
    EXPECT_NE(again.slot.getCredit(), 6000u);
    again.spins(2);
    // The table exists again and holds just the two new spins; the three dropped rows do not
    // return.
    EXPECT_EQ(rowsInFile(folder / SqlitePrefs::FILE_NAME), 2);
}

}  // namespace
