// Reading asset files by name under the asset root, with names kept inside that root.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/backend.h"

namespace platform::sdl {

// The full path of asset `name` under `root`; empty when the name could leave the root
// (absolute, or with a ".." part) so that no asset lookup reaches outside our own files.
std::string assetPath(const std::string& root, const std::string& name);

// The bytes of a file; false (and `bytes` empty) when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<unsigned char>* bytes);

// The value of attribute `name` inside one tag's text (`<svg width="10" ...`), or nothing.
std::optional<std::string_view> tagAttribute(std::string_view tag, std::string_view name);

// The width and height an SVG declares on its root element ("120", "120px"), which is the size
// it is rasterised at when no size is asked for; nothing when it declares none the rasteriser
// would read the same way (other units, percentages), so the caller rasterises to find out.
std::optional<SizeI> svgDeclaredSize(const std::vector<unsigned char>& bytes);

}  // namespace platform::sdl
