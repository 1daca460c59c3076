#include "platform/sdl/sdl_log.h"

#include "platform/base/toolkit_log.h"

#include <mutex>
#include <unordered_set>

namespace platform::sdl {

// The toolkit's log, so the window's lines land where the rest of the game's diagnostics go.
void logLine(const std::string& line) { platform::toolkitLog(line); }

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
