/*
 * Posting threads append to incoming_ under the mutex, and drain takes that whole list in one
 * swap, so tasks run with the lock released and may themselves post. Delayed items move on to
 * timed_ with a due time on the frame clock. Each drain runs the immediate tasks first, then the
 * delayed ones that are due.
 */
#include "platform/base/main_thread_queue.h"

#include <algorithm>
#include <exception>

#include "platform/base/toolkit_log.h"

namespace platform {

void MainThreadQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Item{std::move(task), 0.0, false});
}

void MainThreadQueue::postAfter(double seconds, Task task) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(Item{std::move(task), seconds, true});
}

namespace {
void runGuarded(const std::function<void()>& task) {
    // An empty task is skipped here, though drain still counts it as run.
    if (!task) return;
    try {
        task();
    } catch (const std::exception& e) {
        toolkitLog(std::string("a main-thread task failed: ") + e.what());
    } catch (...) {
        toolkitLog("a main-thread task failed");
    }
}
}  // namespace

std::size_t MainThreadQueue::drain(double now) {
    std::vector<Item> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(incoming_);
    }
    std::vector<Task> immediate;
    for (auto& item : batch) {
        // The delay counts from this drain, not from the post: 0.5 seconds first seen at now = 2.0
        // is due at 2.5. order_ settles equal due times.
        if (item.delayed) timed_.push_back(Timed{now + item.delay, order_++, std::move(item.task)});
        else immediate.push_back(std::move(item.task));
    }
    std::size_t ran = 0;
    for (auto& t : immediate) {
        runGuarded(t);
        ++ran;
    }
    // Due delayed tasks, earliest first; a task may post more (they wait for the next drain).
    std::vector<Timed> due;
    // Tasks still waiting stay in front; the 1e-9 keeps rounding from holding a task back one more
    // frame.
    auto split = std::stable_partition(timed_.begin(), timed_.end(), [&](const Timed& t) { return t.due > now + 1e-9; });
    std::move(split, timed_.end(), std::back_inserter(due));
    timed_.erase(split, timed_.end());
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& t : due) {
        runGuarded(t.task);
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return incoming_.size() + timed_.size();
}

void MainThreadQueue::clear() {
    // Declared outside the lock's scope, so the dropped tasks are destroyed after the mutex is
    // released.
    std::vector<Item> dropped;
    std::vector<Timed> droppedTimed;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(incoming_);
        droppedTimed.swap(timed_);
    }
}

}  // namespace platform
