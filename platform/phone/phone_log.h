// The debug log the phone services and their glue write to, one line at a time. The app points
// it at its own debug log at start (tests at a MemoryLog); until then lines go to stderr.
#pragma once

#include <string_view>

#include "engine/host.h"
#include "platform/base/current_instance.h"

namespace phone {

void log(std::string_view line);

// Points log() at a log for as long as it lives, then back at the one before: the owner of the
// log (the game manager, a test's fixture) holds one beside it. The log must outlive it. Until
// one is made, and after the last has gone, lines go to stderr. Safe from any thread.
class LogTarget : public platform::SharedCurrentInstance<LogTarget> {
public:
    explicit LogTarget(engine::DebugLog& log);
    ~LogTarget();

    engine::DebugLog& log() const { return *log_; }

private:
    engine::DebugLog* log_;
};

}  // namespace phone
