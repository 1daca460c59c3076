// PNG files of pictures, written by the platform core so that every layer and both backends can
// save one: the screenshot a player shares, the pictures of the screenshot tour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/picture.h"

namespace platform {

// The PNG file of an RGB picture, its image data in stored (uncompressed) deflate blocks, so no
// compression library is needed; false when the picture is empty or its data does not match its
// size.
bool encodePng(const Picture& picture, std::vector<std::uint8_t>* out);

// Writes `picture` as a PNG file; false with a reason in `error` (when given) on failure.
bool writePngFile(const Picture& picture, const std::string& path, std::string* error);

}  // namespace platform
