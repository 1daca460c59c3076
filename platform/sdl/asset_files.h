// Reading asset files by name under the asset root, with names kept inside that root.
#pragma once

#include <string>
#include <vector>

namespace platform::sdl {

// The full path of asset `name` under `root`; empty when the name could leave the root
// (absolute, or with a ".." part) so that no asset lookup reaches outside our own files.
std::string assetPath(const std::string& root, const std::string& name);

// The bytes of a file; false (and `bytes` empty) when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes);

}  // namespace platform::sdl
