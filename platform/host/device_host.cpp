#include "platform/host/device_host.h"

#include "platform/host/user_data_folder.h"

namespace platform::host {

DeviceHost::DeviceHost(DeviceHostOptions options)
    : log_(StreamLog::Options{.toStderr = options.logToStderr, .file = options.logFile, .enabled = options.logEnabled}),
      random_(options.seed ? Prng(*options.seed) : Prng()),
      memoryOnly_(options.memoryOnly) {
    if (memoryOnly_) {
        log_.line("Preferences: this run keeps the saved state in memory only; the player's data is not touched");
        prefs_.emplace(std::filesystem::path(), log_);
        return;
    }
    folder_ = options.dataFolder.empty() ? userDataFolder(&log_) : options.dataFolder;
    if (!folder_.empty()) {
        lock_.emplace(folder_);
        if (lock_->heldElsewhere()) {
            alreadyRunning_ = true;
            log_.line("Preferences: " + lock_->why() + "; the saved game is not opened");
            prefs_.emplace(std::filesystem::path(), log_);
            return;
        }
        if (!lock_->held()) log_.line("Preferences: " + lock_->why() + "; going on without the instance lock");
    }
    // Without a folder the store still works, in memory; SqlitePrefs logs why.
    prefs_.emplace(folder_, log_);
}

}  // namespace platform::host
