// PNG files of pictures: the screenshot a player shares, and frames saved by tests.
#pragma once

#include "platform/render/backend.h"

#include <string>

namespace platform::sdl {

// Writes `picture` as an RGB PNG; false with a reason in `error` (when given) on failure.
bool writePng(const Picture& picture, const std::string& path, std::string* error);

// Reads a PNG (or any image SDL_image knows) into an RGB picture, rows from the top down.
bool readPng(const std::string& path, Picture* picture, std::string* error);

}  // namespace platform::sdl
