#include "platform/sdl/sdl_log.h"

#include <SDL.h>

#include <mutex>
#include <unordered_set>

namespace platform::sdl {

void logLine(const std::string& line) { SDL_Log("%s", line.c_str()); }

void logOnce(const std::string& key, const std::string& line) {
    // Audio callbacks never log, but a lock keeps this safe should a worker ever do so.
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!seen.insert(key).second) return;
    }
    logLine(line);
}

}  // namespace platform::sdl
