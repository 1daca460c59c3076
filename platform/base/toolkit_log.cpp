/*
 * Sends each line to the installed sink or, without one, to stderr; one mutex guards both the sink
 * and its use.
 */
#include "platform/base/toolkit_log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void toolkitLog(const std::string& line) {
    std::lock_guard lock(sinkMutex());
    // The sink runs with the mutex held, so it must not call toolkitLog or setToolkitLogSink
    // itself.
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "[platform] %s\n", line.c_str());
}

std::function<void(const std::string&)> setToolkitLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard lock(sinkMutex());
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace platform
