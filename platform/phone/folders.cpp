#include "platform/phone/folders.h"

#include <cstdlib>
#include <system_error>

namespace phone {
namespace {

constexpr const char* kAppFolder = "VorlaMokel";

std::filesystem::path home() {
    const char* h = std::getenv("HOME");
    return (h && *h) ? std::filesystem::path(h) : std::filesystem::temp_directory_path();
}

std::filesystem::path ensure(std::filesystem::path p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);  // a failure shows up when a file is written there
    return p;
}

std::filesystem::path fromEnv(const char* var) {
    const char* v = std::getenv(var);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path userDataFolder() {
    if (auto p = fromEnv("VM_DATA_DIR"); !p.empty()) return ensure(p);
    if (auto p = fromEnv("XDG_DATA_HOME"); !p.empty()) return ensure(p / kAppFolder);
    return ensure(home() / ".local" / "share" / kAppFolder);
}

std::filesystem::path cacheFolder() {
    if (auto p = fromEnv("XDG_CACHE_HOME"); !p.empty()) return ensure(p / kAppFolder);
    return ensure(home() / ".cache" / kAppFolder);
}

}  // namespace phone
