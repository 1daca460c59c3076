#include "platform/phone/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// A folder of ours inside base: made 0700 when missing, and used only when it is a real folder
// (not a link) owned by this user, then closed to others; else empty, with a log line.
std::filesystem::path privateFolderIn(const std::filesystem::path& base, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    const std::filesystem::path p = base / name;
    if (::mkdir(p.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        log("Phone services: cannot make the cache folder " + p.string() + " (" + std::strerror(errno) + ")");
        return {};
    }
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        log("Phone services: " + p.string() + " is not a folder of this user's (a link, a file or another's); no cache");
        return {};
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::chmod(p.c_str(), S_IRWXU);
    return p;
}

std::filesystem::path cacheFolder() {
    const std::filesystem::path xdg = fromEnv("XDG_CACHE_HOME");
    if (!xdg.empty()) return privateFolderIn(xdg, kAppFolder);
    const std::filesystem::path home = fromEnv("HOME");
    if (!home.empty()) return privateFolderIn(home / ".cache", kAppFolder);
    // The system's temporary folder is everyone's: only inside our own checked folder there.
    const std::filesystem::path own = privateTemporaryFolder();
    if (own.empty()) {
        log("Phone services: no cache folder and no private temporary folder; nothing is cached");
        return {};
    }
    return privateFolderIn(own, "cache");
}

}  // namespace phone
