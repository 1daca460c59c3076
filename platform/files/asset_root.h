// Where the game's assets are: env VM_ASSETS, else the folder the build copied them to.
#pragma once

#include <string>

namespace platform {

std::string assetRoot();
// `name` relative to the asset root; an absolute path is kept as it is.
std::string assetPath(const std::string& name);

}  // namespace platform
