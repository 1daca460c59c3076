/*
 * Turns the environment into a per-user folder on disk: userDataFolder gathers the values and
 * creates the folder, while userDataFolderFor only picks the path and never touches the disk. An
 * empty path means no base was found or creation failed.
 */
#include "platform/host/user_data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::host {

namespace fs = std::filesystem;

fs::path userDataFolderFor(std::string_view xdgDataHome, std::string_view home) {
    // "/data" gives /data/VorlaMokel; a relative "data" is passed over and home is tried.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return fs::path(xdgDataHome) / APP_DATA_FOLDER;
    if (!home.empty() && home.front() == '/') return fs::path(home) / ".local" / "share" / APP_DATA_FOLDER;
    return {};
}

fs::path userDataFolder(engine::DebugLog* log) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeFromPasswd;
    if (home == nullptr || *home == '\0') {
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            // Copied because a later getpwuid call may overwrite the record; home points into this
            // string, so it must outlive the use below.
            homeFromPasswd = pw->pw_dir;
            home = homeFromPasswd.c_str();
        }
    }
    fs::path folder = userDataFolderFor(xdg != nullptr ? xdg : "", home != nullptr ? home : "");
    if (folder.empty()) {
        if (log != nullptr) log->line("User data folder: neither XDG_DATA_HOME nor HOME names a folder");
        return {};
    }
    std::error_code ec;
    // A folder that already exists leaves ec clear.
    fs::create_directories(folder, ec);
    if (ec) {
        if (log != nullptr) log->line("User data folder: cannot create " + folder.string() + " (" + ec.message() + ")");
        return {};
    }
    // The player's data is nobody else's business.
    ::chmod(folder.c_str(), S_IRWXU);
    return folder;
}

}  // namespace platform::host
