// Work handed to the main thread: any thread may post; the frame loop drains the queue once a
// frame, on the main thread, so the callbacks of services run between frames like everything
// else. Hold it by shared_ptr in a worker so a late post after shutdown is harmless.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Runs `task` on the main thread in the next drain.
    void post(Task task);
    // Runs `task` on the main thread in the first drain whose frame time is at least the frame
    // time of the drain that first saw it plus `seconds` (the frame clock, virtual in tests).
    void postAfter(double seconds, Task task);

    // Main thread only: runs every task that is due at frame time `now`, in the order posted.
    // Tasks posted while draining wait for the next drain. Answers how many ran.
    std::size_t drain(double now);

    // Posted and not yet run (immediate and delayed).
    std::size_t pending() const;
    // Drops everything pending (shutdown).
    void clear();

private:
    struct Item {
        Task task;
        double delay = 0.0;
        bool delayed = false;
    };
    struct Timed {
        double due;
        std::uint64_t order;
        Task task;
    };
    mutable std::mutex mutex_;
    std::vector<Item> incoming_;
    std::vector<Timed> timed_;  // main thread only
    std::uint64_t order_ = 0;
};

}  // namespace platform
