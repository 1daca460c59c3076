// The backend's diagnostics: one line at a time, and a missing asset only once.
#pragma once

#include <string>

namespace platform::sdl {

void logLine(const std::string& line);
// Logs `line` the first time `key` is seen, so a missing sprite drawn every frame is one line.
void logOnce(const std::string& key, const std::string& line);

}  // namespace platform::sdl
