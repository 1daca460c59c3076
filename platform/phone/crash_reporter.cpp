/*
 * Installs a std::terminate handler that writes what ended the process to a text file and to
 * stderr, then aborts. Installing sets the folder before the handler, because the handler builds
 * the report's path from it. The mutex covers installing and uninstalling.
 */
#include "platform/phone/crash_reporter.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <typeinfo>

namespace phone {
namespace {

std::mutex gMutex;
std::string gFolder;  // read by the handler; set before the handler is installed
std::terminate_handler gPrevious = nullptr;
bool gInstalled = false;

std::string exceptionDescription() {
    std::exception_ptr current = std::current_exception();
    if (!current) return "std::terminate called without an active exception";
    std::string type = "unknown type";
#ifndef __EMSCRIPTEN__  // the browser build's exception support cannot name the type
    if (const std::type_info* t = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
        // The demangled name is a malloc'd buffer, or null on failure; its text is copied into
        // `type` before the buffer is freed.
        type = (status == 0 && demangled) ? demangled : t->name();
        std::free(demangled);
    }
#endif
    // An exception_ptr gives no access to the object it holds, so it is thrown again here to reach
    // what(). Something not derived from std::exception is described by its type alone.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return "uncaught exception " + type + ": " + e.what();
    } catch (...) {
        return "uncaught exception " + type;
    }
}

[[noreturn]] void onTerminate() {
    const std::string what = exceptionDescription();
    const std::time_t now = std::time(nullptr);
    const std::string path =
        gFolder + "/crash-" + std::to_string(static_cast<long long>(now)) + "-" + std::to_string(getpid()) + ".txt";
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        char when[64] = {};
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
        std::fprintf(f, "fatal: %s\ntime: %s\npid: %d\n", what.c_str(), when, static_cast<int>(getpid()));
        // fsync only covers what the kernel already has, so the stdio buffer is flushed first.
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
    std::fprintf(stderr, "Crash report: %s (%s)\n", what.c_str(), path.c_str());
    std::abort();
}

}  // namespace

bool installCrashReporter(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder's presence decides, not the error from creating it. On failure the earlier folder
    // and handler stay as they were.
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::lock_guard lock(gMutex);
    gFolder = folder.string();
    // Done once: a second set_terminate would return onTerminate itself, and uninstalling would
    // then put that back instead of the earlier handler.
    if (!gInstalled) {
        gPrevious = std::set_terminate(onTerminate);
        gInstalled = true;
    }
    return true;
}

void uninstallCrashReporter() {
    std::lock_guard lock(gMutex);
    if (!gInstalled) return;
    std::set_terminate(gPrevious);
    gInstalled = false;
}

}  // namespace phone
