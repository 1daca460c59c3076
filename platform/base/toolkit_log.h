// The toolkit's own diagnostics (a missing asset, an unknown screen): one line at a time to
// stderr, or to a sink a test installs.
#pragma once

#include <functional>
#include <string>

namespace platform {

void toolkitLog(const std::string& line);
// Replaces the sink; an empty function restores stderr. Answers the previous sink.
std::function<void(const std::string&)> setToolkitLogSink(std::function<void(const std::string&)> sink);

}  // namespace platform
