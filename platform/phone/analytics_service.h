// Local stand-in for the phone's analytics service: a dependency check that answers on a worker
// thread, events validated the way the real service validates them and appended as JSON lines to
// an events file in the per-user data folder.
//
// Settings (environment, read by AnalyticsSettings::fromEnvironment):
//   VM_ANALYTICS_STATUS          answer of the dependency check: "Available" (default) or one of
//                                the failure statuses below, e.g. "UnavailableMissing"
//   VM_ANALYTICS_CHECK_SECONDS   how long the check takes on its worker thread (default 0.2);
//                                negative: it answers only when releaseDependencyCheck() is called
// The events file and crash reports go to the per-user data folder (see folders.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/current_instance.h"

namespace phone {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus s);
std::optional<DependencyStatus> parseDependencyStatus(std::string_view name);

struct AnalyticsSettings {
    DependencyStatus status = DependencyStatus::Available;
    double checkSeconds = 0.2;
    std::filesystem::path eventsFile;   // empty: <data folder>/analytics_events.jsonl
    std::filesystem::path crashFolder;  // empty: the data folder

    static AnalyticsSettings fromEnvironment();
};

// The service for as long as this object lives: the one alive now is what the game's glue reaches,
// from the frame loop and from the readiness check's worker, so current() is safe from any thread.
class AnalyticsService : public platform::SharedCurrentInstance<AnalyticsService> {
public:
    explicit AnalyticsService(AnalyticsSettings settings = AnalyticsSettings::fromEnvironment());
    ~AnalyticsService();  // waits for a running dependency check
    // Checks what the service needs on the device; `done` is called on a worker thread.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    // Lets a held check answer now (tests).
    void releaseDependencyCheck();
    // Blocks until a started check has answered (tests; shutting down).
    void waitForDependencyCheck();

    // Nothing is recorded while collection is off (it is off until the app switches it on).
    void setCollectionEnabled(bool on);
    bool collectionEnabled() const { return collection_.load(); }

    // Records one event with one string parameter. Answers false when it was dropped: collection
    // off, an invalid name or value (logged), or the events file could not be written (logged).
    // Safe from any thread.
    bool logEvent(std::string_view name, std::string_view parameter, std::string_view value);

    // Uncaught exceptions and std::terminate write a crash report file before the process ends.
    void setCrashReportingFatal(bool on);

    const std::filesystem::path& eventsFile() const { return eventsFile_; }
    const std::filesystem::path& crashFolder() const { return crashFolder_; }

private:
    AnalyticsSettings settings_;
    std::filesystem::path eventsFile_;
    std::filesystem::path crashFolder_;
    std::atomic<bool> collection_{false};
    std::mutex fileMutex_;
    std::mutex workerMutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::thread worker_;
};

}  // namespace phone
