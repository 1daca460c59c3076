/*
 * Crashes child processes on purpose and reads the reports they leave behind. crashInChild forks,
 * installs the reporter in the child and returns how the child ended; onlyReport then fetches the
 * report from the folder, which parent and child both see.
 */
#include "platform/phone/crash_reporter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

// Gives the text only when there is exactly one report. Otherwise it returns a phrase such as
// \"reports found: 0\", which fails the caller's search and, where the text is printed, tells why.
std::string onlyReport(const std::filesystem::path& dir) {
    std::string found;
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("crash-", 0) == 0) {
            ++count;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            found = ss.str();
        }
    }
    return count == 1 ? found : std::string("reports found: ") + std::to_string(count);
}

// Runs `crash` in a child process that has the reporter installed; answers the child's status.
template <class F>
int crashInChild(const std::filesystem::path& dir, F crash) {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers and destructors copied from the parent, so the child
        // cannot delete the test's folder. Codes 3 and 0 are both normal exits, which the
        // WIFSIGNALED checks reject.
        if (!phone::installCrashReporter(dir)) _exit(3);
        crash();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(CrashReporter, UncaughtExceptionWritesAReportBeforeTheProcessEnds) {
    testsupport::TempFolder dir("vm-crash");
    // Thrown on a thread of its own: nothing (not even the test runner) catches it there.
    const int status = crashInChild(dir.path(), [] {
        std::thread([] { throw std::runtime_error("reels jammed"); }).join();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    // The reporter must still let the process die by abort after writing its report.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const std::string report = onlyReport(dir.path());
    EXPECT_NE(report.find("fatal: uncaught exception std::runtime_error: reels jammed"), std::string::npos) << report;
}

TEST(CrashReporter, TerminateWithoutAnExceptionIsReportedToo) {
    testsupport::TempFolder dir("vm-crash");
    const int status = crashInChild(dir.path(), [] { std::terminate(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_NE(onlyReport(dir.path()).find("std::terminate called without an active exception"), std::string::npos);
}

}  // namespace
