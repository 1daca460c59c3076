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
        if (!lock_->held()) {
            // Without the lock another game may be running on this folder unseen: this one writes
            // nothing of the player's, so neither can overwrite or lose what the other saved.
            savesOff_ = true;
            log_.line("Preferences: " + lock_->why() +
                      "; without the instance lock this run does not write the player's data: the saved game is "
                      "read but not saved, and nothing is sold");
            prefs_.emplace(folder_, log_, SqlitePrefs::Options{.neverWrite = true});
            return;
        }
    }
    // Without a folder the store still works, in memory; SqlitePrefs logs why.
    prefs_.emplace(folder_, log_);
}

}  // namespace platform::host
