#include "platform/phone/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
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

// The system's temporary folder is shared by every user: a folder of ours there must be made
// by us, for us alone, or another user could plant purchases in it or read what we write.
std::filesystem::path privateTemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path p =
        std::filesystem::temp_directory_path(ec) / (std::string(kAppFolder) + "-" + std::to_string(::getuid()));
    if (ec) return {};
    if (::mkdir(p.c_str(), S_IRWXU) != 0 && errno != EEXIST) return {};
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return {};
    }
    return p;
}

std::filesystem::path userDataFolder() {
    std::filesystem::path p = platform::host::userDataFolder();
    if (!p.empty()) return p;
    p = privateTemporaryFolder();
    if (p.empty()) {
        log("Phone services: no per-user data folder and no private temporary folder; purchases, analytics events "
            "and crash reports are not kept this session");
        return {};
    }
    log("Phone services: no per-user data folder, using the private folder " + p.string());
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
