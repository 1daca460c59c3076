// The debug log the phone services and their glue write to, one line at a time. The app points
// it at its own debug log at start (tests at a MemoryLog); until then lines go to stderr.
#pragma once

#include <string_view>

#include "engine/host.h"

namespace phone {

void log(std::string_view line);

// Where log() writes from now on; nullptr for stderr. The log must outlive its use. Answers the
// previous one. Safe from any thread.
engine::DebugLog* setLog(engine::DebugLog* log);

// Points log() at a log for as long as it lives, then back at the one before: the owner of the
// log (the game manager, a test's fixture) holds one beside it.
class LogTarget {
public:
    explicit LogTarget(engine::DebugLog& log) : previous_(setLog(&log)) {}
    ~LogTarget() { setLog(previous_); }
    LogTarget(const LogTarget&) = delete;
    LogTarget& operator=(const LogTarget&) = delete;

private:
    engine::DebugLog* previous_;
};

}  // namespace phone
