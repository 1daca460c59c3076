// Ready-made hosts for the slot engine.
//
// DeviceHost is what the game runs on: the seedable generator, the system clock, the SQLite
// store in the per-user data folder and a stderr/file debug log. MemoryHost serves tests and
// tools: the same generator and clock, a store in memory and a log kept in memory.
//
//     platform::host::DeviceHost device;            // or DeviceHost({.dataFolder = dir})
//     engine::Slot slot(device.host());
//     slot.init();
//     ...
//     device.close();                               // at exit; saves are on disk already
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/host.h"
#include "platform/host/instance_lock.h"
#include "platform/host/logs.h"
#include "platform/host/memory_prefs.h"
#include "platform/host/prng.h"
#include "platform/host/sqlite_prefs.h"
#include "platform/host/system_clock.h"

namespace platform::host {

struct DeviceHostOptions {
    std::filesystem::path dataFolder{};  // empty: userDataFolder()
    std::optional<std::uint64_t> seed{};  // empty: a seed from the system's entropy
    bool logEnabled = true;
    bool logToStderr = true;
    std::filesystem::path logFile{};  // empty: no file
    // Keep the saved state in memory only and never touch the data folder (a simulator build:
    // its runs start from the start-up credit and must not save over the player's).
    bool memoryOnly = false;
};

class DeviceHost {
public:
    explicit DeviceHost(DeviceHostOptions options = {});
    DeviceHost(const DeviceHost&) = delete;
    DeviceHost& operator=(const DeviceHost&) = delete;

    engine::Host host() {
        if (memoryOnly_) return {random_, clock_, memory_, log_};
        return {random_, clock_, *prefs_, log_};
    }
    // Another instance of the game holds the data folder: this one opened no saved game and
    // must not run (its saves would overwrite the other's credit).
    bool alreadyRunning() const { return alreadyRunning_; }
    const std::filesystem::path& dataFolder() const { return folder_; }
    // The instance lock could not be taken (instance.lock is a folder or a dangling link, no
    // inodes are left, flock fails): this run reads the saved game but saves nothing and must
    // sell nothing, and tells the player so.
    bool savesOff() const { return savesOff_; }

    Prng& random() { return random_; }
    SystemClock& clock() { return clock_; }
    SqlitePrefs& prefs() { return *prefs_; }
    StreamLog& log() { return log_; }

    // Saves are durable when the engine call returns; flush only folds the write-ahead log
    // into the main file, close also refreshes the last good copy.
    bool flush() { return prefs_->flush(); }
    void close() { prefs_->close(); }

private:
    StreamLog log_;
    Prng random_;
    SystemClock clock_;
    std::optional<InstanceLock> lock_;
    std::optional<SqlitePrefs> prefs_;
    MemoryPrefs memory_;
    std::filesystem::path folder_;
    bool memoryOnly_ = false;
    bool alreadyRunning_ = false;
    bool savesOff_ = false;
};

class MemoryHost {
public:
    explicit MemoryHost(std::uint64_t seed, bool logEnabled = false) : random_(seed), log_(logEnabled) {}
    MemoryHost() : log_(false) {}

    engine::Host host() { return {random_, clock_, prefs_, log_}; }

    Prng& random() { return random_; }
    SystemClock& clock() { return clock_; }
    MemoryPrefs& prefs() { return prefs_; }
    MemoryLog& log() { return log_; }

private:
    Prng random_;
    SystemClock clock_;
    MemoryPrefs prefs_;
    MemoryLog log_;
};

}  // namespace platform::host
