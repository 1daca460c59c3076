#include "platform/phone/folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/host/user_data_folder.h"
#include "platform/phone/phone_log.h"

namespace phone {
namespace {

constexpr const char* kAppFolder = "VorlaMokel";

std::filesystem::path fromEnv(const char* var) {
    const char* v = std::getenv(var);
    // The base-directory convention ignores relative values.
    return (v && *v && v[0] == '/') ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path userDataFolder() {
    std::filesystem::path p = platform::host::userDataFolder();
    if (p.empty()) {
        p = std::filesystem::temp_directory_path() / kAppFolder;
        std::error_code ec;
        std::filesystem::create_directories(p, ec);
        log("Phone services: no per-user data folder, using " + p.string());
    }
    return p;
}

std::filesystem::path cacheFolder() {
    std::filesystem::path base = fromEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const auto home = fromEnv("HOME");
        base = home.empty() ? std::filesystem::temp_directory_path() : home / ".cache";
    }
    std::filesystem::path p = base / kAppFolder;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);  // a failure shows when the picture is written
    return p;
}

}  // namespace phone
