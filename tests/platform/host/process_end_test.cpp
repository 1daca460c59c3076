// Ending the process with its memory left to a helper: the process's status is kept, the helper
// holds none of the process's files once the process has ended (a lock it held is free), and it
// ends because the process did, not on its own fallback.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/host/process_end.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// Runs `child` in a process of its own and answers its wait status.
template <class F>
int inChildProcess(F child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(100);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

TEST(ProcessEnd, EndsWithTheStatusAskedFor) {
    for (int asked : {0, 3}) {
        const int status = inChildProcess([&] { platform::host::endProcessNow(asked); });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), asked);
    }
}

TEST(ProcessEnd, TheHelperHoldsNoFileAndEndsWithTheProcess) {
    TempFolder folder("vm-end");
    ASSERT_FALSE(folder.path().empty());
    const std::string lockPath = (folder / "held.lock").string();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // The helper's parent ends before it: it comes to this process, which waits for it. An
    // emulator of another processor (qemu's user mode) cannot make this process adopt it.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) GTEST_SKIP() << "this process cannot adopt the helper here (an emulator)";
    const int status = inChildProcess([&] {
        const int lock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0600);
        if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) _exit(101);
        const pid_t helper = platform::host::handMemoryToHelper();
        (void)!write(report[1], &helper, sizeof helper);
        _exit(0);  // the lock's file is open until here
    });
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    close(report[1]);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    pid_t helper = 0;
    ASSERT_EQ(read(report[0], &helper, sizeof helper), ssize_t(sizeof helper));
    close(report[0]);
    if (helper == 0) GTEST_SKIP() << "no helper process can be made here (an emulator): the process frees its own memory";

    // The process has ended: its lock is free although the helper may still be there.
    const int again = open(lockPath.c_str(), O_RDWR);
    ASSERT_GE(again, 0);
    EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0) << "the helper kept the process's file open";
    close(again);

    // The helper ends because the process has ended (status 0), not because it gave up waiting
    // for that (status 1).
    int helperStatus = 0;
    ASSERT_EQ(waitpid(helper, &helperStatus, 0), helper);
    ASSERT_TRUE(WIFEXITED(helperStatus)) << helperStatus;
    EXPECT_EQ(WEXITSTATUS(helperStatus), 0) << "the helper did not see the process end";
}

}  // namespace
