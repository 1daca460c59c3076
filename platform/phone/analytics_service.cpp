/*
 * Stands in for an analytics service on the local machine: it answers a dependency check with a
 * configured status and appends accepted events to a file, one JSON object per line. The check
 * runs on a worker thread that sleeps until its time is up or it is released, and at destruction
 * it is released and joined. One mutex guards the release flag and another the file writes, while
 * the collection switch is read without either. Crash reporting is handed to the crash reporter
 * with the folder chosen at construction.
 */
#include "platform/phone/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/phone/crash_reporter.h"
#include "platform/phone/event_rules.h"
#include "platform/phone/folders.h"
#include "platform/phone/phone_log.h"
#include "platform/settings/env_settings.h"

namespace phone {
namespace {

struct StatusName {
    DependencyStatus status;
    const char* name;
};
// Read in both directions, by dependencyStatusName() and parseDependencyStatus(), so a new status
// needs only one row here.
constexpr StatusName kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};


}  // namespace

const char* dependencyStatusName(DependencyStatus s) {
    for (const auto& n : kStatusNames) {
        if (n.status == s) return n.name;
    }
    return "UnavailableOther";
}

// The match is exact, including case: "available" gives nullopt.
std::optional<DependencyStatus> parseDependencyStatus(std::string_view name) {
    for (const auto& n : kStatusNames) {
        if (name == n.name) return n.status;
    }
    return std::nullopt;
}

AnalyticsSettings AnalyticsSettings::fromEnvironment() {
    AnalyticsSettings s;
    // A variable that is set but empty counts as unset and leaves the default status.
    if (const char* v = std::getenv("VM_ANALYTICS_STATUS"); v && *v) {
        if (auto st = parseDependencyStatus(v)) {
            s.status = *st;
        } else {
            log(std::string("Analytics stand-in: unknown VM_ANALYTICS_STATUS '") + v + "', answering UnavailableOther");
            s.status = DependencyStatus::UnavailableOther;
        }
    }
    // A negative time means the check waits for releaseDependencyCheck().
    s.checkSeconds = platform::settings::number("VM_ANALYTICS_CHECK_SECONDS", s.checkSeconds,
                                                -platform::settings::kMaxSeconds, platform::settings::kMaxSeconds,
                                                [](const std::string& line) { log("Analytics stand-in: " + line); });
    return s;
}

// The user data folder is looked up only if the settings leave at least one of the two paths
// empty; a path given in the settings wins over it.
AnalyticsService::AnalyticsService(AnalyticsSettings settings) : settings_(std::move(settings)) {
    // Empty when there is no folder of ours: nothing is kept this session.
    const std::filesystem::path data =
        settings_.eventsFile.empty() || settings_.crashFolder.empty() ? userDataFolder() : std::filesystem::path();
    eventsFile_ = !settings_.eventsFile.empty() ? settings_.eventsFile
                  : data.empty()                ? std::filesystem::path()
                                                : data / "analytics_events.jsonl";
    crashFolder_ = !settings_.crashFolder.empty() ? settings_.crashFolder : data;
    // Each run has its own events file; the previous run's is kept beside it.
    std::error_code ec;
    // The error_code overload does not throw; an empty path or a failed query counts as no file,
    // and the step is skipped.
    if (std::filesystem::exists(eventsFile_, ec)) {
        auto previous = eventsFile_;
        // Only the last extension is replaced: analytics_events.jsonl becomes
        // analytics_events.previous.jsonl. The rename replaces a file already there, so just one
        // earlier run is kept.
        previous.replace_extension(".previous.jsonl");
        std::filesystem::rename(eventsFile_, previous, ec);
        // The earlier events are kept either way: this run's are added after them.
        if (ec) log("Analytics: could not set the previous events aside (" + ec.message() + "), adding to them");
    }
    // Done last, so whoever finds the service finds its paths settled.
    becomeCurrent();
}

AnalyticsService::~AnalyticsService() {
    // Found by no one from here on, while the check still running answers.
    stopBeingCurrent();
    // Must come before the join: with a negative checkSeconds the worker has no time limit and the
    // join would not end. The thread has to be joined because destroying a joinable std::thread
    // terminates the program.
    releaseDependencyCheck();
    waitForDependencyCheck();
}

// `done` is called on the worker thread, not on the caller's. If an earlier check is still
// waiting, this call blocks until that one has answered.
void AnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    waitForDependencyCheck();  // one check at a time
    {
        std::lock_guard lock(workerMutex_);
        // Cleared only after the earlier worker has finished; clearing it sooner could take back a
        // release that worker had not yet seen.
        released_ = false;
    }
    worker_ = std::thread([this, done = std::move(done)] {
        {
            std::unique_lock lock(workerMutex_);
            // The predicate makes both waits ignore spurious wake-ups and return at once if the
            // release came before the wait began.
            if (settings_.checkSeconds < 0) {
                release_.wait(lock, [this] { return released_; });
            } else {
                release_.wait_for(lock, std::chrono::duration<double>(settings_.checkSeconds),
                                  [this] { return released_; });
            }
        }
        // The lock is already given up here, so `done` can take its time without holding up
        // releaseDependencyCheck().
        if (done) done(settings_.status);
    });
}

void AnalyticsService::releaseDependencyCheck() {
    {
        // The flag changes under the mutex so that the worker cannot miss the notification between
        // testing the flag and going to sleep.
        std::lock_guard lock(workerMutex_);
        released_ = true;
    }
    release_.notify_all();
}

void AnalyticsService::waitForDependencyCheck() {
    // A thread cannot join itself, so a call made from inside `done` returns without waiting.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void AnalyticsService::setCollectionEnabled(bool on) { collection_.store(on); }

// Returns true only when the whole line was written. While collection is off the event is dropped
// without a log line; a bad name, parameter or value is logged with the first reason found.
bool AnalyticsService::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    if (!collection_.load()) return false;
    std::string why = checkName(name, kMaxEventNameLength);
    if (why.empty()) why = checkName(parameter, kMaxParameterNameLength);
    if (why.empty()) why = checkValue(value);
    if (!why.empty()) {
        log("Analytics: event '" + std::string(name) + "' dropped: " + why);
        return false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const nlohmann::json line = {
        {"name", std::string(name)},
        {"parameter", std::string(parameter)},
        {"value", std::string(value)},
        {"time", ms},
    };
    // Held from open to close, so lines logged by different threads do not mix.
    std::lock_guard lock(fileMutex_);
    // No-follow: a link planted in place of the file must not send the events elsewhere.
    const std::string text = line.dump() + '\n';
    const int fd = eventsFile_.empty()
                       ? -1
                       : ::open(eventsFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A short write counts as a failure. With no events file the descriptor is -1, and the event
    // ends in the same log line and false.
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!written) {
        log("Analytics: could not write the events file " + eventsFile_.string());
        return false;
    }
    return true;
}

// A failed install is only logged; the caller gets no result.
void AnalyticsService::setCrashReportingFatal(bool on) {
    if (!on) {
        uninstallCrashReporter();
    } else if (!installCrashReporter(crashFolder_)) {
        log("Analytics: crash reports cannot be written to " + crashFolder_.string());
    }
}

}  // namespace phone
