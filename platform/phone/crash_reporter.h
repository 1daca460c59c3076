// Crash reporting: an uncaught exception (on any thread) or a call of std::terminate writes a
// crash report file "crash-<unix seconds>-<pid>.txt" into a folder before the process ends.
#pragma once

#include <filesystem>

namespace phone {

// Installs the terminate handler that writes reports into `folder`; a second call only moves the
// folder. Answers false when the folder cannot be created.
bool installCrashReporter(const std::filesystem::path& folder);
// Restores the handler that was in place before installCrashReporter.
void uninstallCrashReporter();

}  // namespace phone
