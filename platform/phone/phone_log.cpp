#include "platform/phone/phone_log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace phone {
namespace {
std::atomic<engine::DebugLog*> gLog{nullptr};
}

void log(std::string_view line) {
    if (engine::DebugLog* target = gLog.load()) {
        target->line(line);
        return;
    }
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogTarget::LogTarget(engine::DebugLog& log) : previous_(gLog.exchange(&log)), target_(&log) {}

// Only while it is still the target: one made later and still alive keeps its place.
LogTarget::~LogTarget() {
    engine::DebugLog* self = target_;
    gLog.compare_exchange_strong(self, previous_);
}

}  // namespace phone
