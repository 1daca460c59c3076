/*
 * Builds asset paths by putting the root folder in front of relative names; the environment is
 * read anew on each call.
 */
#include "platform/files/asset_root.h"

#include <cstdlib>

#ifndef VM_DEFAULT_ASSET_ROOT
#define VM_DEFAULT_ASSET_ROOT "assets"
#endif

namespace platform {

std::string assetRoot() {
    const char* env = std::getenv("VM_ASSETS");
    // A variable set to nothing counts as unset.
    if (env && *env) return env;
    return VM_DEFAULT_ASSET_ROOT;
}

std::string assetPath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    std::string root = assetRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    return root + name;
}

}  // namespace platform
