#include "platform/host/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/host/logs.h"
#include "platform/host/sqlite_files.h"
#include "tests/support/faulty_vfs.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefEntry;
using testsupport::TempFolder;
using platform::host::MemoryLog;
using platform::host::SqlitePrefs;
using Opened = SqlitePrefs::Opened;

int movedAsideFiles(const fs::path& folder);
std::int64_t storedIn(const fs::path& file, const char* key);
// A database file with its write-ahead log and index, gone.
void removeAll(const fs::path& file) { platform::host::sqlite_files::removeWithItsLog(file); }

class SqlitePrefsTest : public ::testing::Test {
protected:
    fs::path db() const { return folder.path() / SqlitePrefs::FILE_NAME; }
    fs::path good() const { return folder.path() / SqlitePrefs::GOOD_COPY_NAME; }

    // A store that has been saved, closed, opened again (which makes the last good copy) and
    // closed: the state a player's folder is in after two sessions.
    void twoSessionsWith(std::int32_t credit) {
        {
            SqlitePrefs prefs(folder.path(), log);
            prefs.setInt("PFLAGS", 1);
            prefs.setInt("PCREDIT", credit);
        }
        SqlitePrefs prefs(folder.path(), log);
        ASSERT_EQ(prefs.opened(), Opened::Loaded);
    }

    TempFolder folder;
    MemoryLog log;
};

TEST_F(SqlitePrefsTest, AMissingFileStartsFreshAndValuesSurviveAReopen) {
    {
        SqlitePrefs prefs(folder.path(), log);
        EXPECT_EQ(prefs.opened(), Opened::Fresh);
        EXPECT_EQ(prefs.getInt("PCREDIT", 6000), 6000);
        const PrefEntry batch[] = {{prefs.key("PFLAGS"), 1},
                                   {prefs.key("PCREDIT"), -1294967296},
                                   {prefs.key("LOW"), INT32_MIN},
                                   {prefs.key("HIGH"), INT32_MAX},
                                   {prefs.key("it's \"quoted\"); DROP TABLE prefs; --"), 5},
                                   {prefs.key(""), 6}};
        prefs.setInts(batch);
        EXPECT_TRUE(prefs.lastSaveOk());
    }
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::Loaded);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), -1294967296);
    EXPECT_EQ(static_cast<std::uint32_t>(prefs.getInt("PCREDIT", 0)), 3'000'000'000u);
    EXPECT_EQ(prefs.getInt("LOW", 0), INT32_MIN);
    EXPECT_EQ(prefs.getInt("HIGH", 0), INT32_MAX);
    EXPECT_EQ(prefs.getInt("it's \"quoted\"); DROP TABLE prefs; --", 0), 5);
    EXPECT_EQ(prefs.getInt("", 0), 6);
    EXPECT_EQ(prefs.getInt("PFLAGS", 0), 1);
}

TEST_F(SqlitePrefsTest, ACommittedSaveSurvivesAKilledProcess) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MemoryLog childLog;
        SqlitePrefs prefs(folder.path(), childLog);
        prefs.setInt("PCREDIT", 4242);
        const PrefEntry batch[] = {{prefs.key("PFLAGS"), 1}, {prefs.key("PCREDIT"), 4343}};
        prefs.setInts(batch);
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::Loaded);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 4343);
    EXPECT_EQ(prefs.getInt("PFLAGS", 0), 1);
}

// Ways a preferences file can be damaged, each applied to a file that held a saved state.
struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
};

void makeEmpty(const fs::path& p) { std::ofstream(p, std::ios::trunc); }
void truncateHalf(const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }
void truncateToHeader(const fs::path& p) { fs::resize_file(p, 60); }
void garble(const fs::path& p) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    for (int i = 0; i < 8000; ++i) f.put(static_cast<char>((i * 7919) & 0xFF));
}
void notADatabase(const fs::path& p) { std::ofstream(p, std::ios::trunc) << "PCREDIT=999999999\n"; }
void foreignDatabase(const fs::path& p) {
    fs::remove(p);
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
void textValue(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "UPDATE prefs SET value = 'lots' WHERE key = 'PCREDIT';", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const Damage DAMAGES[] = {
    {"empty", makeEmpty},          {"truncated", truncateHalf},        {"truncated to the header", truncateToHeader},
    {"garbled", garble},           {"not a database", notADatabase},   {"a database without our table", foreignDatabase},
    {"a value that is text", textValue},
};

TEST_F(SqlitePrefsTest, ADamagedFileIsMovedAsideAndTheLastGoodCopyIsUsed) {
    for (const Damage& d : DAMAGES) {
        SCOPED_TRACE(d.name);
        TempFolder f;
        MemoryLog dlog;
        {
            { SqlitePrefs p(f.path(), dlog); p.setInt("PCREDIT", 777); }
            SqlitePrefs p(f.path(), dlog);  // passes its check: the good copy now holds 777
            p.setInt("PCREDIT", 888);       // a clean close refreshes it to 888
        }
        d.apply(f.path() / SqlitePrefs::FILE_NAME);
        dlog.clear();
        SqlitePrefs prefs(f.path(), dlog);
        EXPECT_EQ(prefs.opened(), Opened::RestoredGoodCopy);
        EXPECT_EQ(prefs.getInt("PCREDIT", 0), 888);
        EXPECT_TRUE(dlog.contains("failed its check"));
        EXPECT_TRUE(dlog.contains("restored the last good copy"));
        ASSERT_TRUE(prefs.movedAside().has_value());
        EXPECT_TRUE(fs::exists(*prefs.movedAside()));
        // The restored store works.
        prefs.setInt("PCREDIT", 999);
        EXPECT_TRUE(prefs.lastSaveOk());
    }
}

// A file that is gone while its last good copy is here is no first start: the state comes back
// from the copy, and the copy is not replaced by an empty store.
TEST_F(SqlitePrefsTest, AMissingFileIsPutBackFromItsGoodCopy) {
    twoSessionsWith(777);
    { SqlitePrefs prefs(folder.path(), log); prefs.setInt("PCREDIT", 888); }
    removeAll(db());
    {
        SqlitePrefs prefs(folder.path(), log);
        EXPECT_EQ(prefs.opened(), Opened::RestoredGoodCopy);
        EXPECT_EQ(prefs.getInt("PCREDIT", 0), 888);
        EXPECT_TRUE(log.contains("is missing; its last good copy is put back"));
    }
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::Loaded);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 888);
}

// A store made from nothing (a damaged file and a damaged good copy) keeps both aside and makes
// its own good copy only once something was saved in it.
TEST_F(SqlitePrefsTest, AStoreMadeFromNothingReplacesNoGoodCopyBeforeItsFirstSave) {
    twoSessionsWith(777);
    garble(db());
    garble(good());
    {
        SqlitePrefs prefs(folder.path(), log);
        EXPECT_EQ(prefs.opened(), Opened::DefaultsAfterDamage);
        EXPECT_FALSE(fs::exists(good()));
        EXPECT_EQ(movedAsideFiles(folder.path()), 2);
    }
    EXPECT_FALSE(fs::exists(good()));  // closed without a save: still nothing to copy
    {
        SqlitePrefs prefs(folder.path(), log);
        EXPECT_EQ(prefs.opened(), Opened::Loaded);  // its empty table
        prefs.setInt("PCREDIT", 5);
    }
    EXPECT_EQ(storedIn(good(), "PCREDIT"), 5);
}

// The repair is killed after each of its steps in turn: the next start always finds the state
// of the good copy, and the damaged file is kept.
int g_killAtStep = -1;
const char* const REPAIR_STEPS[] = {"kept aside", "log removed", "copy written", "copy in place"};

TEST_F(SqlitePrefsTest, ARepairKilledAtAnyStepLosesNothing) {
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(REPAIR_STEPS[step]);
        TempFolder f;
        MemoryLog flog;
        {
            { SqlitePrefs p(f.path(), flog); p.setInt("PFLAGS", 1); p.setInt("PCREDIT", 777); }
            SqlitePrefs p(f.path(), flog);
            p.setInt("PCREDIT", 888);
        }
        garble(f.path() / SqlitePrefs::FILE_NAME);
        g_killAtStep = step;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::host::sqlite_files::afterRepairStep = [](const char* name) {
                if (std::string_view(name) == REPAIR_STEPS[g_killAtStep]) raise(SIGKILL);
            };
            MemoryLog childLog;
            SqlitePrefs prefs(f.path(), childLog);
            _exit(0);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the repair did not pass the step";
        SqlitePrefs prefs(f.path(), flog);
        EXPECT_TRUE(prefs.opened() == Opened::RestoredGoodCopy || prefs.opened() == Opened::Loaded);
        EXPECT_EQ(prefs.getInt("PCREDIT", 0), 888);
        EXPECT_GE(movedAsideFiles(f.path()), 1);
        EXPECT_EQ(storedIn(f.path() / SqlitePrefs::GOOD_COPY_NAME, "PCREDIT"), 888);
    }
}

TEST_F(SqlitePrefsTest, TheGoodCopyIsTheStateOfTheLastCleanSession) {
    twoSessionsWith(777);
    {
        SqlitePrefs prefs(folder.path(), log);
        prefs.setInt("PCREDIT", 1234);
    }  // closed cleanly: the good copy follows
    garble(db());
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::RestoredGoodCopy);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 1234);
}

TEST_F(SqlitePrefsTest, WithoutAUsableGoodCopyTheDefaultsAreUsed) {
    twoSessionsWith(555);
    garble(db());
    fs::remove(good());
    {
        SqlitePrefs prefs(folder.path(), log);
        EXPECT_EQ(prefs.opened(), Opened::DefaultsAfterDamage);
        EXPECT_EQ(prefs.getInt("PCREDIT", 6000), 6000);
        EXPECT_TRUE(log.contains("no usable last good copy"));
        prefs.setInt("PCREDIT", 42);
    }
    SqlitePrefs reopened(folder.path(), log);
    EXPECT_EQ(reopened.opened(), Opened::Loaded);
    EXPECT_EQ(reopened.getInt("PCREDIT", 0), 42);

    // A good copy that is itself damaged counts as none.
    TempFolder other;
    { SqlitePrefs p(other.path(), log); p.setInt("PCREDIT", 1); }
    { SqlitePrefs p(other.path(), log); }
    garble(other.path() / SqlitePrefs::FILE_NAME);
    garble(other.path() / SqlitePrefs::GOOD_COPY_NAME);
    log.clear();
    SqlitePrefs prefs(other.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::DefaultsAfterDamage);
    EXPECT_TRUE(log.contains("failed its check too"));
}

TEST_F(SqlitePrefsTest, AFolderThatCannotBeMadeKeepsValuesInMemory) {
    std::ofstream(folder.path() / "plain-file") << "x";
    SqlitePrefs prefs(folder.path() / "plain-file" / "sub", log);
    EXPECT_EQ(prefs.opened(), Opened::MemoryOnly);
    EXPECT_TRUE(log.contains("in memory only"));
    prefs.setInt("PCREDIT", 5);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 5);
    EXPECT_FALSE(prefs.lastSaveOk());

    SqlitePrefs none({}, log);
    EXPECT_EQ(none.opened(), Opened::MemoryOnly);
}

TEST(DamagedNames, AFolderWhoseNamesCannotBeLookedUpGetsNoNameInsteadOfAnEndlessSearch) {
    testsupport::TempFolder root("vm-damaged-name");
    EXPECT_EQ(platform::host::sqlite_files::freeDamagedName(root.path(), "preferences").parent_path(), root.path());
    // A folder so deep that every name in it is too long for the system to look up.
    fs::path deep = root.path();
    while (deep.native().size() < 4100) deep /= std::string(200, 'd');
    EXPECT_TRUE(platform::host::sqlite_files::freeDamagedName(deep, "preferences").empty());
}

TEST_F(SqlitePrefsTest, FlushAndCloseFoldTheLogIntoTheFile) {
    SqlitePrefs prefs(folder.path(), log);
    prefs.setInt("PCREDIT", 31);
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(fs::file_size(fs::path(db().string() + "-wal")), 0u);
    prefs.close();
    EXPECT_FALSE(prefs.isOpen());
    EXPECT_FALSE(fs::exists(fs::path(db().string() + "-wal")));
    // After close the values stay readable and later saves are kept in memory with a log line.
    prefs.setInt("PCREDIT", 32);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 32);
    SqlitePrefs again(folder.path(), log);
    EXPECT_EQ(again.getInt("PCREDIT", 0), 31);
}

// The names of the files in a folder that a damaged store was moved aside to.
int movedAsideFiles(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().find("damaged") != std::string::npos;
    return n;
}

// The value a database file holds under key, read without the store.
std::int64_t storedIn(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::int64_t v = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// A full disk at start is no damage: the intact file is read, nothing is moved aside, saves
// fail with a log line, and once there is room again everything is where it was.
TEST_F(SqlitePrefsTest, AFullDiskAtStartMovesNothingAsideAndLosesNothing) {
    twoSessionsWith(111111);
    {
        testsupport::FaultyVfs vfs;
        vfs.set(testsupport::FaultyVfs::Fault::DiskFull);
        SqlitePrefs prefs(folder.path(), log, {.reopenEvery = std::chrono::seconds(0)});
        EXPECT_EQ(prefs.opened(), Opened::ReadOnly);  // read as it is, nothing created beside it
        EXPECT_EQ(prefs.getInt("PCREDIT", 6000), 111111);
        EXPECT_FALSE(prefs.setInt("PCREDIT", 111112));
        EXPECT_FALSE(prefs.lastSaveOk());
        EXPECT_TRUE(log.contains("save failed"));
        EXPECT_EQ(prefs.getInt("PCREDIT", 0), 111112);  // kept in memory
        EXPECT_GT(vfs.refusedWrites(), 0);
        EXPECT_EQ(movedAsideFiles(folder.path()), 0);
        // Room again: the good copy is as it was, and the next save opens the file for writing
        // and gets through.
        vfs.set(testsupport::FaultyVfs::Fault::None);
        EXPECT_EQ(storedIn(good(), "PCREDIT"), 111111);
        EXPECT_TRUE(prefs.setInt("PCREDIT", 111113));
        EXPECT_TRUE(log.contains("can be written again"));
    }
    EXPECT_EQ(movedAsideFiles(folder.path()), 0);
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::Loaded);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 111113);
}

// The disk fills up during a session: saves say they failed, and the first save after room
// was made writes everything.
TEST_F(SqlitePrefsTest, SavesThatFailOnAFullOrReadOnlyDiskAreReportedAndTheNextOneCatchesUp) {
    for (const auto fault : {testsupport::FaultyVfs::Fault::DiskFull, testsupport::FaultyVfs::Fault::ReadOnly}) {
        TempFolder f;
        testsupport::FaultyVfs vfs;
        {
            SqlitePrefs prefs(f.path(), log, {.reopenEvery = std::chrono::seconds(0)});
            ASSERT_TRUE(prefs.setInt("PCREDIT", 1));
            vfs.set(fault);
            EXPECT_FALSE(prefs.setInt("PCREDIT", 2));
            vfs.set(testsupport::FaultyVfs::Fault::None);
            const PrefEntry batch[] = {{prefs.key("PCREDIT"), 3}, {prefs.key("PFLAGS"), 1}};
            EXPECT_TRUE(prefs.setInts(batch));
        }
        SqlitePrefs prefs(f.path(), log);
        EXPECT_EQ(prefs.getInt("PCREDIT", 0), 3);
    }
}

// A start on a read-only file leaves the log's index ("-shm") read-only behind it. Once the file
// can be written again, the first save that fails as read-only makes the index writable again,
// reopens and gets through; so do the later ones, and a restart finds them. File modes bind only
// a user without root's rights: as root the scenario runs in a child that has become "nobody".
TEST_F(SqlitePrefsTest, AnIndexLeftReadOnlyByAReadOnlyStartDoesNotStopSavingForGood) {
    enum Outcome { SAVED = 0, NO_READ_ONLY_INDEX = 2, SAVE_FAILED = 3, LOST = 4, NOT_REPORTED = 5, NO_USER = 6 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
            if (::chown(folder.path().c_str(), uid, gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
                _exit(NO_USER);
            }
        }
        MemoryLog childLog;
        { SqlitePrefs p(folder.path(), childLog); p.setInt("PFLAGS", 1); p.setInt("PCREDIT", 2000); }
        ::chmod(db().c_str(), 0444);
        { SqlitePrefs p(folder.path(), childLog); (void)p.getInt("PCREDIT", 0); }
        ::chmod(db().c_str(), 0644);
        const fs::path shm = db().string() + "-shm";
        struct stat st {};
        if (::stat(shm.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) != 0) _exit(NO_READ_ONLY_INDEX);
        {
            SqlitePrefs p(folder.path(), childLog);
            if (p.getInt("PCREDIT", 0) != 2000) _exit(LOST);
            if (!p.setInt("PCREDIT", 2001) || !p.setInt("PCREDIT", 2002)) _exit(SAVE_FAILED);
            if (!childLog.contains("a save failed as read-only; reopening") ||
                !childLog.contains("made preferences.sqlite-shm writable again")) {
                _exit(NOT_REPORTED);
            }
        }
        SqlitePrefs p(folder.path(), childLog);
        _exit(p.getInt("PCREDIT", 0) == 2002 ? SAVED : LOST);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NO_USER) GTEST_SKIP() << "no user without root's rights to run as";
    EXPECT_EQ(WEXITSTATUS(status), SAVED) << "2 no read-only index left, 3 a save failed, 4 lost, 5 not logged";
}

// Another connection holds the database (a second program, a backup tool): the save waits its
// busy time, then says it failed; it does not pretend.
TEST_F(SqlitePrefsTest, ASaveWhileAnotherConnectionHoldsTheDatabaseFailsAndSaysSo) {
    SqlitePrefs prefs(folder.path(), log, {.busyTimeout = std::chrono::milliseconds(50)});
    ASSERT_TRUE(prefs.setInt("PCREDIT", 6000));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('X', 1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(prefs.setInt("PCREDIT", 156000));
    EXPECT_TRUE(log.contains("save failed (database is locked"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.setInt("PCREDIT", 156000));
    EXPECT_EQ(storedIn(db(), "PCREDIT"), 156000);
}

// A first start killed before its table was made leaves an empty file, or a database with no
// table: a new store, not a damaged one (there is no good copy, so nothing was ever stored).
TEST_F(SqlitePrefsTest, AFirstStartKilledBeforeItsTableIsANewStore) {
    const std::function<void(const fs::path&)> leftovers[] = {
        [](const fs::path& p) { std::ofstream(p, std::ios::trunc); },
        [](const fs::path& p) {
            sqlite3* raw = nullptr;
            sqlite3_open(p.c_str(), &raw);
            sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        },
    };
    for (const auto& leave : leftovers) {
        TempFolder f;
        MemoryLog flog;
        leave(f.path() / SqlitePrefs::FILE_NAME);
        SqlitePrefs prefs(f.path(), flog);
        EXPECT_EQ(prefs.opened(), Opened::Fresh);
        EXPECT_TRUE(flog.contains("holds no table yet"));
        EXPECT_FALSE(prefs.movedAside().has_value());
        EXPECT_EQ(movedAsideFiles(f.path()), 0);
        EXPECT_TRUE(prefs.setInt("PCREDIT", 5));
    }
}

// The last good copy follows the play: every few minutes of saves, and at once when asked after
// a credit from outside a spin. A file damaged after a killed session then loses at most that.
TEST_F(SqlitePrefsTest, TheGoodCopyIsRefreshedDuringTheSessionNotOnlyAtOpenAndClose) {
    {
        SqlitePrefs prefs(folder.path(), log, {.goodCopyEvery = std::chrono::hours(1)});
        prefs.setInt("PCREDIT", 100);
        EXPECT_EQ(storedIn(good(), "PCREDIT"), 100);  // a new store's first save is its first copy
        prefs.setInt("PCREDIT", 156000);
        EXPECT_EQ(storedIn(good(), "PCREDIT"), 100);  // not yet an hour later
        prefs.refreshSafetyCopy();
        EXPECT_EQ(storedIn(good(), "PCREDIT"), 156000);
    }
    {
        SqlitePrefs prefs(folder.path(), log, {.goodCopyEvery = std::chrono::seconds(0)});
        prefs.setInt("PCREDIT", 157000);
        EXPECT_EQ(storedIn(good(), "PCREDIT"), 157000);
    }
    // A session ended by a kill, then the file is damaged.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MemoryLog childLog;
        SqlitePrefs prefs(folder.path(), childLog, {.goodCopyEvery = std::chrono::seconds(0)});
        prefs.setInt("PCREDIT", 158000);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    garble(db());
    fs::remove(fs::path(db().string() + "-wal"));
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::RestoredGoodCopy);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 158000);
}

// Closing makes the last good copy again only when something was saved since it was made: a
// session that saved nothing closes without a copy (and its syncs), and one that saved leaves
// the copy holding its last save.
TEST_F(SqlitePrefsTest, ClosingCopiesTheFileOnlyWhenSomethingWasSavedSinceTheLastGoodCopy) {
    twoSessionsWith(7);
    struct Case {
        const char* what;
        std::optional<std::int32_t> save;
        bool copied;
    };
    for (const Case& c : {Case{"nothing saved", std::nullopt, false}, Case{"a save", 4242, true}}) {
        {
            SqlitePrefs prefs(folder.path(), log, {.goodCopyEvery = std::chrono::hours(1)});
            const auto copiedAtOpen = fs::last_write_time(good());
            // A copy made at close is a new file renamed over the old one.
            fs::last_write_time(good(), copiedAtOpen - std::chrono::hours(2));
            if (c.save) ASSERT_TRUE(prefs.setInt("PCREDIT", *c.save));
            prefs.close();
            EXPECT_EQ(fs::last_write_time(good()) != copiedAtOpen - std::chrono::hours(2), c.copied) << c.what;
        }
        if (c.save) {
            EXPECT_EQ(storedIn(good(), "PCREDIT"), *c.save) << c.what;
        }
    }
}

// A file of many unknown keys and one huge key costs neither the time nor the memory of reading
// them: only the keys asked for are read, and the file is not copied as the good copy.
TEST_F(SqlitePrefsTest, AHugeFileIsReadByKeyAndNeverCopiedAsTheGoodCopy) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
        sqlite3_exec(raw,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)"
                     " INSERT INTO prefs SELECT 'UNKNOWN' || i, i FROM n;"
                     "INSERT INTO prefs VALUES(hex(zeroblob(3000000)), 1);"
                     "INSERT INTO prefs VALUES('PCREDIT', 424242);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_GT(fs::file_size(db()), SqlitePrefs::MAX_GOOD_COPY_BYTES);
    SqlitePrefs prefs(folder.path(), log);
    EXPECT_EQ(prefs.opened(), Opened::Loaded);
    EXPECT_EQ(prefs.getInt("PCREDIT", 0), 424242);
    EXPECT_EQ(prefs.getInt("UNKNOWN7", 0), 7);  // kept, readable when asked
    EXPECT_EQ(prefs.getInt(std::string(6000000, '0'), -5), -5);
    EXPECT_LT(prefs.keyCount(), 5u);
    EXPECT_TRUE(log.contains("far more than the game stores"));
    EXPECT_TRUE(prefs.setInt("PCREDIT", 1));
    prefs.refreshSafetyCopy();
    EXPECT_FALSE(fs::exists(good()));
}

}  // namespace
