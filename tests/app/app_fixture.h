// A whole run of the game on the headless backend: the host pieces on a SQLite store in a
// folder of the test's own, a clock the test moves, the phone's services set to answer quickly,
// and the app's screens registered. restart() ends the run and starts a new one on the same
// store, as quitting and opening the app again would: the phone's services go with the run and
// come anew, from `phoneSettings`, with the next.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_manager.h"
#include "engine/host.h"
#include "platform/headless/driver.h"
#include "platform/host/logs.h"
#include "platform/host/sqlite_prefs.h"
#include "platform/phone/phone_services.h"
#include "tests/support/scripted_random.h"
#include "tests/support/test_clock.h"

namespace apptest {

using testsupport::TestClock;

class AppRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a run: opens the start screen and runs one frame.
    void boot(platform::SizeI screen = {1600, 900});
    // Ends the run (the app goes away) and boots again on the same store and clock.
    void restart();
    // Ends the run: the app goes, then the phone's services.
    void shutdown();
    // Boots and runs until the main menu is open.
    void bootToMenu();
    // Hands every audio cue to the manager now (the menus' cues are there at once; the others
    // are rendered on demand in tests, on this thread).
    void waitForCues();
    // Queues the draws that make the engine's next spin show this grid (three rows of five icon
    // digits, top row first), at the engine's current bet.
    void scriptGrid(const std::array<const char*, 3>& rows);

    platform::HeadlessDriver& d() { return *driver_; }
    app::GameManager& gm();
    // The phone's services of the run (from boot() to shutdown()).
    phone::PhoneServices& phone();
    // Frames until `done` or `seconds` of virtual time; the device clock moves with them.
    bool runFor(double seconds, const std::function<bool()>& done = {});
    void seconds(double s);

    // Runs until the analytics service is ready and its first event, app-init, is on file.
    void waitForAppInit();
    // Every analytics event sent so far, as "name=value".
    std::vector<std::string> events() const;
    bool logged(const std::string& fragment) const;

    std::filesystem::path folder_;
    TestClock clock_;
    // The engine's draws: scripted values first, then a seeded generator. A test may hand the
    // run another generator by pointing `random` at it before boot().
    testsupport::ScriptedRandom scripted_{7};
    engine::Random* random = &scripted_;
    // The seed of the bonus screens' own draws in the next boot(); none: from the system.
    std::optional<std::uint32_t> panelSeed;
    // The next boot() is a run that saves and sells nothing (no instance lock).
    bool savesOff = false;
    platform::host::MemoryLog log_{true};
    std::optional<platform::host::SqlitePrefs> prefs_;
    // What the next boot() gives the phone's services; a test may change it before.
    phone::PhoneSettings phoneSettings;
    std::optional<phone::PhoneServices> phone_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
};

}  // namespace apptest
