// The other host pieces, and the engine on the real store across process restarts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/slot.h"
#include "platform/host/device_host.h"
#include "platform/host/user_data_folder.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;
using namespace platform::host;

TEST(UserDataFolder, FoundLikeThePlatformsPreferencePath) {
    EXPECT_EQ(userDataFolderFor("/x/data", "/home/p"), fs::path("/x/data/VorlaMokel"));
    EXPECT_EQ(userDataFolderFor("", "/home/p"), fs::path("/home/p/.local/share/VorlaMokel"));
    EXPECT_EQ(userDataFolderFor("relative/data", "/home/p"), fs::path("/home/p/.local/share/VorlaMokel"));
    EXPECT_EQ(userDataFolderFor("", ""), fs::path());
    EXPECT_EQ(userDataFolderFor("", "nohome"), fs::path());
}

TEST(UserDataFolder, IsCreatedFromTheEnvironment) {
    TempFolder tmp;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    const fs::path folder = userDataFolder();
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, tmp.path() / "VorlaMokel");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(Logs, StreamLogAppendsWholeLinesToItsFileAndNothingWhenOff) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "debug.log";
    {
        StreamLog log({.toStderr = false, .file = file});
        ASSERT_TRUE(log.fileOpen());
        log.line("HANDS 3");
        log.setEnabled(false);
        log.line("not written");
        log.setEnabled(true);
        log.line("IN 75");
    }
    std::ifstream in(file);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "HANDS 3");
    EXPECT_EQ(b, "IN 75");
    EXPECT_FALSE(std::getline(in, c));
    NullLog off;
    EXPECT_FALSE(off.enabled());
}

// Runs `body` in a child process that is killed as soon as it has written its answer.
template <class Body>
std::uint32_t inKilledChild(Body body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::uint32_t answer = body();
        if (write(pipeFds[1], &answer, sizeof answer) != sizeof answer) _exit(1);
        raise(SIGKILL);
        _exit(0);
    }
    close(pipeFds[1]);
    std::uint32_t answer = 0;
    if (read(pipeFds[0], &answer, sizeof answer) != sizeof answer) answer = 0;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

TEST(DeviceHost, ASavedStateSurvivesAKilledProcess) {
    TempFolder tmp;
    const std::uint32_t creditInChild = inKilledChild([&] {
        DeviceHost device({.dataFolder = tmp.path(), .seed = 5, .logEnabled = false});
        engine::Slot slot(device.host());
        slot.init();
        for (int i = 0; i < 20; ++i) {
            if (slot.play() != 0) break;
            slot.data.state = engine::SlotState::BET;  // leave any bonus game unplayed
        }
        slot.addCredit(1000);
        return slot.getCredit();
    });
    ASSERT_NE(creditInChild, 0u);
    DeviceHost device({.dataFolder = tmp.path(), .logEnabled = false});
    EXPECT_EQ(device.prefs().opened(), SqlitePrefs::Opened::Loaded);
    engine::Slot slot(device.host());
    slot.init();
    EXPECT_EQ(slot.getCredit(), creditInChild);
}

TEST(DeviceHost, ADamagedFileStartsTheGameWithTheLastGoodCopyAndALogLine) {
    TempFolder tmp;
    const fs::path logFile = tmp.path() / "debug.log";
    {
        DeviceHost device({.dataFolder = tmp.path(), .seed = 1, .logToStderr = false, .logFile = logFile});
        engine::Slot slot(device.host());
        slot.init();
        slot.addCredit(994000);  // 1000000, saved at once
    }
    std::uint32_t lastGood = 0;
    {
        DeviceHost device({.dataFolder = tmp.path(), .seed = 2, .logToStderr = false, .logFile = logFile});
        engine::Slot slot(device.host());
        slot.init();
        lastGood = slot.getCredit();
        slot.play();
        device.flush();
    }
    {
        std::fstream f(tmp.path() / SqlitePrefs::FILE_NAME, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(0);
        f << "this is no longer a database";
    }
    DeviceHost device({.dataFolder = tmp.path(), .seed = 3, .logToStderr = false, .logFile = logFile});
    engine::Slot slot(device.host());
    slot.init();
    EXPECT_EQ(device.prefs().opened(), SqlitePrefs::Opened::RestoredGoodCopy);
    EXPECT_EQ(lastGood, 1'000'000u);
    // The good copy is the last clean close: the session that played one spin.
    EXPECT_NE(slot.getCredit(), 6000u);
    EXPECT_GE(slot.getCredit(), 1'000'000u - 25);
    std::ifstream in(logFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("failed its check"), std::string::npos);
    EXPECT_NE(text.find("restored the last good copy"), std::string::npos);
}

TEST(MemoryHost, PlaysWithoutTouchingTheDisk) {
    MemoryHost host(11);
    engine::Slot slot(host.host());
    slot.init();
    ASSERT_EQ(slot.play(), 0);
    EXPECT_EQ(host.prefs().find("PFLAGS"), 1);
    EXPECT_TRUE(host.log().lines().empty());
}

// Two games on one data folder would each load the same credit and save over each other: the
// second is refused while the first runs, and opens nothing of the folder.
TEST(DeviceHost, ASecondInstanceOnTheSameFolderIsRefusedAndTouchesNothing) {
    TempFolder tmp;
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DeviceHost device({.dataFolder = tmp.path(), .seed = 5, .logEnabled = false});
        engine::Slot slot(device.host());
        slot.init();
        slot.addCredit(150000);
        char c = 'r';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        _exit(device.alreadyRunning() ? 3 : 0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        DeviceHost second({.dataFolder = tmp.path(), .seed = 6, .logToStderr = false});
        EXPECT_TRUE(second.alreadyRunning());
        EXPECT_FALSE(second.prefs().isOpen());
        engine::Slot slot(second.host());
        slot.init();
        EXPECT_EQ(slot.addCredit(1), -2);  // nothing of this instance reaches the folder
    }
    (void)!write(done[1], &c, 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    DeviceHost after({.dataFolder = tmp.path(), .logEnabled = false});
    EXPECT_FALSE(after.alreadyRunning());  // the lock ended with the first process
    engine::Slot slot(after.host());
    slot.init();
    EXPECT_EQ(slot.getCredit(), 156000u);
}

TEST(DeviceHost, AMemoryOnlyHostLeavesTheDataFolderAlone) {
    TempFolder tmp;
    {
        DeviceHost device({.dataFolder = tmp.path(), .seed = 5, .logEnabled = false});
        engine::Slot slot(device.host());
        slot.init();
        slot.addCredit(94000);
    }
    const auto before = fs::last_write_time(tmp.path() / SqlitePrefs::FILE_NAME);
    {
        DeviceHost device({.dataFolder = tmp.path(), .logEnabled = false, .memoryOnly = true});
        engine::Slot slot(device.host());
        slot.simulator = true;
        slot.init();
        EXPECT_EQ(slot.getCredit(), 6000u);
        ASSERT_EQ(slot.play(), 0);
        EXPECT_TRUE(slot.lastSaveOk());
    }
    EXPECT_EQ(fs::last_write_time(tmp.path() / SqlitePrefs::FILE_NAME), before);
    DeviceHost device({.dataFolder = tmp.path(), .logEnabled = false});
    engine::Slot slot(device.host());
    slot.init();
    EXPECT_EQ(slot.getCredit(), 100000u);
}

// An instance lock that cannot be taken (instance.lock a folder, a dangling link) no longer lets
// the game go on writing: the saved game is read, every save answers that it did not reach the
// disk, and the folder is as it was afterwards.
TEST(DeviceHost, WithoutTheInstanceLockTheSavedGameIsReadAndNothingIsWritten) {
    const std::pair<const char*, void (*)(const fs::path&)> blocks[] = {
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
        {"a dangling link", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "nowhere", lock); }},
    };
    for (const auto& [name, block] : blocks) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        TempFolder logFile;
        {
            DeviceHost device({.dataFolder = tmp.path(), .seed = 5, .logEnabled = false});
            engine::Slot slot(device.host());
            slot.init();
            slot.addCredit(94000);
        }
        fs::remove(tmp.path() / InstanceLock::FILE_NAME);
        block(tmp.path() / InstanceLock::FILE_NAME);
        const auto before = fs::last_write_time(tmp.path() / SqlitePrefs::FILE_NAME);
        const auto goodBefore = fs::last_write_time(tmp.path() / SqlitePrefs::GOOD_COPY_NAME);
        {
            DeviceHost device({.dataFolder = tmp.path(), .seed = 6, .logToStderr = false, .logFile = logFile.path() / "log"});
            EXPECT_TRUE(device.savesOff());
            EXPECT_FALSE(device.alreadyRunning());
            engine::Slot slot(device.host());
            slot.init();
            EXPECT_EQ(slot.getCredit(), 100000u);
            EXPECT_EQ(slot.addCredit(1), -2);  // kept in memory, never reported saved
            EXPECT_NE(slot.play(), -1);
            EXPECT_FALSE(slot.lastSaveOk());
            device.close();
        }
        std::ifstream in(logFile.path() / "log");
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(logged.find("this run does not write the player's data"), std::string::npos);
        EXPECT_EQ(logged.find("going on without the instance lock"), std::string::npos);
        EXPECT_EQ(fs::last_write_time(tmp.path() / SqlitePrefs::FILE_NAME), before);
        EXPECT_EQ(fs::last_write_time(tmp.path() / SqlitePrefs::GOOD_COPY_NAME), goodBefore);
        fs::remove(tmp.path() / InstanceLock::FILE_NAME);
        DeviceHost device({.dataFolder = tmp.path(), .logEnabled = false});
        EXPECT_FALSE(device.savesOff());
        engine::Slot slot(device.host());
        slot.init();
        EXPECT_EQ(slot.getCredit(), 100000u);
    }
}

}  // namespace
