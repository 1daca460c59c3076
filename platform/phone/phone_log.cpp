#include "platform/phone/phone_log.h"

#include <cstdio>
#include <mutex>

namespace phone {

void log(std::string_view line) {
    if (const LogTarget* target = LogTarget::current()) {
        target->log().line(line);
        return;
    }
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogTarget::LogTarget(engine::DebugLog& log) : log_(&log) { becomeCurrent(); }

// One made later and still alive keeps its place.
LogTarget::~LogTarget() { stopBeingCurrent(); }

}  // namespace phone
