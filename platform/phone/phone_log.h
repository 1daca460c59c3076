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

}  // namespace phone
