// A whole run of the game on the headless backend: the host pieces on a SQLite store in a
// folder of the test's own, a clock the test moves, the phone stand-ins set to answer quickly,
// and the app's screens registered. restart() ends the run and starts a new one on the same
// store, as quitting and opening the app again would.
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
#include "platform/host/prng.h"
#include "platform/host/sqlite_prefs.h"

namespace apptest {

class TestClock final : public engine::Clock {
public:
    std::chrono::system_clock::time_point now() override { return t; }
    void advance(double seconds) {
        t += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    std::chrono::system_clock::time_point t = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
};

class AppRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a run: opens the start screen and runs one frame.
    void boot(platform::SizeI screen = {1600, 900});
    // Ends the run (the app goes away) and boots again on the same store and clock.
    void restart();
    // Ends the run: the app goes, the stand-ins forget it.
    void shutdown();
    // Boots and runs until the main menu is open.
    void bootToMenu();
    // Waits until every audio cue has reached the manager (the menus' cues are there at once).
    void waitForCues();

    platform::HeadlessDriver& d() { return *driver_; }
    app::GameManager& gm();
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
    platform::host::Prng random_{7};
    platform::host::MemoryLog log_{true};
    std::optional<platform::host::SqlitePrefs> prefs_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
};

}  // namespace apptest
