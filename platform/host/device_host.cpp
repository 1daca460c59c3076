#include "platform/host/device_host.h"

#include "platform/host/user_data_folder.h"

namespace platform::host {

DeviceHost::DeviceHost(DeviceHostOptions options)
    : log_(StreamLog::Options{.toStderr = options.logToStderr, .file = options.logFile, .enabled = options.logEnabled}),
      random_(options.seed ? Prng(*options.seed) : Prng()) {
    std::filesystem::path folder = options.dataFolder.empty() ? userDataFolder(&log_) : options.dataFolder;
    // Without a folder the store still works, in memory; SqlitePrefs logs why.
    prefs_.emplace(folder, log_);
}

}  // namespace platform::host
