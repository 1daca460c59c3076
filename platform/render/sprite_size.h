// The natural size of a picture file without decoding it: an SVG's width/height (or its
// viewBox), a PNG's header. Shared by both backends.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/backend.h"

namespace platform {

// {0,0} when the file is missing or is neither a readable SVG nor PNG.
SizeI readSpriteSize(const std::string& path);
SizeI svgSize(std::string_view svgText);
SizeI pngSize(std::string_view bytes);

}  // namespace platform
