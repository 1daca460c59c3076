#include "platform/host/process_end.h"

#include <cerrno>
#include <cstdlib>
#include <cstddef>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <atomic>
#include <csignal>
#include <ctime>

#include <linux/futex.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform::host {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

constexpr std::size_t kHelperMemory = 64 << 10;  // its stack, with the hand-over at the bottom

enum : int { kStarting = 0, kHolding = 1, kOrphaned = 2 };

struct HandOver {
    std::atomic<int> state{kStarting};
    pid_t parent = 0;
};

long wake(std::atomic<int>* word) {
    return syscall(SYS_futex, reinterpret_cast<int*>(word), FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

// The helper. It runs on the process's memory beside the process's threads, in no thread the C
// library or a sanitizer knows of, so it makes system calls only, and touches nothing of the
// process's but the hand-over.
__attribute__((no_sanitize("address", "undefined"))) int holdMemory(void* arg) {
    auto* hand = static_cast<HandOver*>(arg);
    // No signal handler of the process's runs here (only SIGKILL, which ends the helper, comes).
    unsigned long all[2] = {~0ul, ~0ul};
    syscall(SYS_rt_sigprocmask, SIG_BLOCK, all, nullptr, 8);
    // Its copy of the process's file table goes at once: an open file (the instance lock) is
    // released when the process ends, not when the helper does.
    if (syscall(SYS_close_range, 0u, ~0u, 0u) != 0)
        for (int fd = 0; fd < 65536; ++fd) syscall(SYS_close, fd);
    // The helper waits for the whole process to end (every thread has let go of the memory by
    // then), which a process file descriptor tells; without one, for the thread that made it.
    const long process = syscall(SYS_pidfd_open, hand->parent, 0u);
    if (process < 0) syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    // A parent already gone sent no signal: the helper ends now, freeing the memory itself.
    const bool orphaned = syscall(SYS_getppid) != hand->parent;
    hand->state.store(orphaned ? kOrphaned : kHolding);
    wake(&hand->state);
    // Its status: 0 when it ended because the process had, 1 when it gave up waiting.
    long ended = 1;
    if (!orphaned) {
        timespec second{1, 0};
        if (process >= 0) {
            pollfd end{int(process), POLLIN, 0};
            ended = syscall(SYS_ppoll, &end, 1ul, &second, nullptr, 0ul);
        } else {
            syscall(SYS_nanosleep, &second, nullptr);
        }
    }
    syscall(SYS_exit, ended == 1 ? 0 : 1);
    return 0;
}

}  // namespace

pid_t handMemoryToHelper() {
    void* memory = mmap(nullptr, kHelperMemory, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return 0;
    auto* hand = new (memory) HandOver;
    hand->parent = getpid();
    const int savedErrno = errno;
    // Its own process (the exit signal tells its parent, whoever that is by then), on this memory.
    const pid_t helper = clone(holdMemory, static_cast<char*>(memory) + kHelperMemory, CLONE_VM | SIGCHLD, hand);
    if (helper <= 0) {
        errno = savedErrno;
        munmap(memory, kHelperMemory);
        return 0;
    }
    // Until the helper has closed its files: microseconds; a helper that has not in 50 ms is ended.
    timespec limit{0, 50'000'000};
    while (hand->state.load() == kStarting) {
        if (syscall(SYS_futex, reinterpret_cast<int*>(&hand->state), FUTEX_WAIT, kStarting, &limit, nullptr, 0) != 0 &&
            errno == ETIMEDOUT)
            break;
    }
    errno = savedErrno;
    if (hand->state.load() != kHolding) {
        kill(helper, SIGKILL);  // a slow or orphaned helper: the process frees its own memory
        return 0;
    }
    return helper;
}

#else

pid_t handMemoryToHelper() { return 0; }

#endif

void endProcessNow(int status) {
    handMemoryToHelper();
    std::_Exit(status);
}

}  // namespace platform::host
